/*
 * Assembles a small playable scene with the player in the middle of a ring of catalogue items. The
 * builder places the items and records them in the root node, which then recolours them every
 * frame from the global background colours. On entering the tree the root also puts the global
 * state into a running game, so no menu or run scene is needed first. Registration wraps the
 * builder in a factory.
 */
#include "scenes/test_arena_builder.hpp"

#include <cmath>
#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/viewport.hpp"
#include "hud/joystick_ring.hpp"
#include "player/player.hpp"
#include "scenes/background_builder.hpp"
#include "scenes/items_builder.hpp"
#include "scenes/joystick_builder.hpp"
#include "scenes/player_builder.hpp"
#include "scenes/run_camera_builder.hpp"
#include "state/global_state.hpp"

namespace {

// The arena's root: it starts play at once and tints the items the way their spawners would.
class TestArena : public engine::Node {
  public:
    TestArena() : engine::Node("Main") { set_process(true); }

    // The global state outlives a scene, so flags left by an earlier run are cleared here before
    // play is marked as started.
    void enter_tree() override {
        quorvel::GlobalState& g = quorvel::G();
        g.SCREEN_SIZE = engine::screen_size();
        g.IS_PLAYER_DEAD = false;
        g.VAN_DIALOG_STARTED = false;
        g.FLEX_EFFECT_STARTED = false;
        g.FLEX_EFFECT_COLORED_WHITE = false;
        g.IS_GAME_STARTED = true;
    }

    void process(double) override {
        const quorvel::GlobalState& g = quorvel::G();
        // While colour changes are off the items keep the last tint they were given.
        if (!g.SHOULD_COLORS_CHANGE) return;
        const engine::Color tint{static_cast<float>(g.BACKGROUND_COLORS[0]),
                                 static_cast<float>(g.BACKGROUND_COLORS[1]),
                                 static_cast<float>(g.BACKGROUND_COLORS[2])};
        for (engine::Node2D* item : items) item->modulate = tint;
    }

    // Borrowed pointers: the arena owns the items as its children, and the builder fills this list
    // as it adds them.
    std::vector<engine::Node2D*> items;
};

std::unique_ptr<engine::Node> build_test_arena(const TestArenaLayout& layout) {
    auto arena = std::make_unique<TestArena>();
    arena->add(build_background());

    auto* catalogue = arena->add(build_item_catalogue());
    const engine::Vec2 screen = engine::screen_size();
    // Both factors are multiplied per axis: a 1920 x 1080 screen with shares of 0.5 gives (960,
    // 540), and the ring's radius is 1080 * 0.27 = 291.6.
    const engine::Vec2 centre = screen * layout.player_share;
    const float radius = screen.y * layout.item_ring_share;
    const auto count = static_cast<float>(layout.items.size());
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        std::unique_ptr<engine::Node2D> item =
            catalogue->get_item(layout.items[i].first, layout.items[i].second);
        // A request the catalogue cannot meet leaves a gap in the ring, since the angles still
        // count by its index.
        if (!item) continue;
        // The first item stands straight above the player, as y grows downwards, and the rest
        // follow clockwise; nine items are 40 degrees apart.
        const float angle = -engine::k_pi / 2 + 2 * engine::k_pi * static_cast<float>(i) / count;
        item->position = centre + engine::Vec2::from_angle(angle) * radius;
        item->visible = true;
        // Shown as a live item: grown to its size, with the materialising cloud settled.
        const auto s =
            static_cast<float>(catalogue->get_dict(layout.items[i].first, layout.items[i].second).Scale);
        item->scale = {s, s};
        // Only direct children are visited, so an emitter nested deeper would keep running.
        for (const auto& child : item->get_children())
            if (auto* emitter = dynamic_cast<engine::Particles2D*>(child.get())) emitter->emitting = false;
        arena->items.push_back(arena->add(std::move(item)));
    }

    auto* player = arena->add(build_player());
    player->position = centre;
    player->invulnerable = true;
    // As a child of the player, the camera moves along with it.
    player->add(build_run_camera());

    auto* joystick = arena->add(build_joystick());
    joystick->get_ring()->set_joystick_pos_and_scale();
    return arena;
}

}  // namespace

void register_test_arena(engine::SceneTree& tree, const TestArenaLayout& layout) {
    // The layout is copied into the factory, which may run after the caller's own object is gone.
    tree.register_scene(k_test_arena_scene, [layout] { return build_test_arena(layout); });
}
