#pragma once
// A look-and-feel arena: the space background, the joystick, the player and one item of every kind.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class SceneTree;
}

/// The arena's scene name.
inline constexpr const char* k_test_arena_scene = "Scenes&Scripts/TestArena";

/// Values of the arena set in the scene.
struct TestArenaLayout {
    /// The items shown, as (type, name) requests to the catalogue.
    std::vector<std::pair<std::string, std::string>> items = {
        {"Underpants", "Standard_Underpants"},
        {"Underpants", "Charged_Underpants"},
        {"Bonuses", "X2"},
        {"Bonuses", "Shield"},
        {"Bonuses", "Magnet"},
        {"Bombs", "Standard_Bomb"},
        {"Bombs", "Chasing_Bomb"},
        {"Bombs", "Invasion_Bomb"},
        {"Bombs", "Rush_Rocket"},
    };
    /// Radius of the ring the items stand on around the player, as a share of the screen's height.
    float item_ring_share = 0.27f;
    /// Where the player starts, as a share of the screen.
    engine::Vec2 player_share{0.5f, 0.5f};
};

/// Registers the arena scene, whose root "Main" holds a steerable, invulnerable player among the items.
void register_test_arena(engine::SceneTree& tree, const TestArenaLayout& layout = {});
