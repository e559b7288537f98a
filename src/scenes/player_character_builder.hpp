#pragma once
// Builds the layered figure of the flexing man and the two-frame blinker.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "player/blinking_sprite.hpp"
#include "player/character.hpp"

namespace engine {
class SpriteFrames;
}

/// Values of the figure set in the scene.
struct CharacterLayout {
    /// Gaze pictures of each eye set, frames 0 to 3: ahead, towards +x (the heading), up, towards -x.
    std::vector<std::pair<std::string, std::array<std::string, 4>>> eye_sets = {
        {"standard",
         {"Custom/Images/Player/Eyes/standard_0.png", "Custom/Images/Player/Eyes/standard_1.png",
          "Custom/Images/Player/Eyes/standard_2.png", "Custom/Images/Player/Eyes/standard_3.png"}},
        {"velantra",
         {"Custom/Images/Player/Eyes/Velantra/velantra_0.png",
          "Custom/Images/Player/Eyes/Velantra/velantra_1.png",
          "Custom/Images/Player/Eyes/Velantra/velantra_2.png",
          "Custom/Images/Player/Eyes/Velantra/velantra_3.png"}},
        {"bizantro",
         {"Custom/Images/Player/Eyes/Bizantro/bizantro_0.png",
          "Custom/Images/Player/Eyes/Bizantro/bizantro_1.png",
          "Custom/Images/Player/Eyes/Bizantro/bizantro_2.png",
          "Custom/Images/Player/Eyes/Bizantro/bizantro_3.png"}},
        {"flex_effect",
         {"Custom/Images/Player/Eyes/flex_effect_0.png", "Custom/Images/Player/Eyes/flex_effect_1.png",
          "Custom/Images/Player/Eyes/flex_effect_2.png", "Custom/Images/Player/Eyes/flex_effect_3.png"}},
    };
    /// Draw order of the eyes, body and eyelids; the eyes sit under the body's sockets by tree order.
    int body_layer = 1;
    /// Draw order of the glow above the eyes, relative to them, so it shines over glasses and body.
    int glow_layer = 4;
    /// Seconds between the shop preview's idle glances.
    double eyes_moving_period = 1.2;
    /// Gaze frames of the watching animation in the Van dialog, with their start times in seconds.
    std::vector<std::pair<double, int>> watch_keys = {{0.0, 2}, {0.45, 3}, {0.9, 2}, {1.35, 1}, {1.8, 1}};
    /// Length of the watching animation, seconds.
    double watch_length = 1.8;
    /// Shortest open spell of the eyelids, seconds.
    double blink_open_min = 0.5;
    /// Longest open spell of the eyelids, seconds.
    double blink_open_max = 5.0;
    /// Shortest blink of the eyelids, seconds.
    double blink_closed_min = 0.05;
    /// Longest blink of the eyelids, seconds.
    double blink_closed_max = 0.2;
};

/// The figure with its eyes, eyelids and image layers; it dresses itself from the chosen cosmetics when
/// ready.
std::unique_ptr<quorvel::Character> build_character(const CharacterLayout& layout = {});

/// Values of a two-frame blinker set in the scene.
struct BlinkingSpriteLayout {
    /// Node name.
    std::string name = "BlinkingSprite";
    /// Shortest spell on frame 0, seconds.
    double open_min = 1.0;
    /// Longest spell on frame 0, seconds.
    double open_max = 4.0;
    /// Shortest spell on frame 1, seconds.
    double closed_min = 0.05;
    /// Longest spell on frame 1, seconds.
    double closed_max = 0.15;
};

/// A blinker over the given two-frame animation (its "default" animation), with its "BlinkTimer".
std::unique_ptr<quorvel::BlinkingSprite> build_blinking_sprite(std::shared_ptr<engine::SpriteFrames> frames,
                                                               const BlinkingSpriteLayout& layout = {});
