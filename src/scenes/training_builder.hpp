#pragma once
// Builds the scene "Scenes&Scripts/Training": the first-run tutorial the run adds to its "TrainingLayer".

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"

/// Values of the training set in the scene, in units of the logical frame (1080 high; the reference frame is
/// 1920 wide, and the centred parts keep their place to the frame's centre at other widths).
struct TrainingLayout {
    /// When true the mock-ups keep the positions below instead of following the real HUD.
    bool test_mode = false;
    /// Picture of the health-bar mock-up and its top-left corner.
    std::string hp_texture = "Custom/Images/Training/hp_mockup.png";
    engine::Vec2 hp_position{656.0f, 6.0f};
    /// Picture of the joystick ring inside the joystick mock-up, and the mock-up's centre.
    std::string ring_texture = "Custom/Images/GUI/Joystick/ring.png";
    engine::Vec2 joystick_position{1560.0f, 720.0f};
    /// The dragging hand over the ring; its fingertip sits on the ring's centre.
    std::string drag_hand_texture = "Custom/Images/Training/hand_drag.png";
    engine::Vec2 drag_hand_fingertip{150.0f, 68.0f};
    /// Picture of the bonus-buttons mock-up and its top-left corner.
    std::string bonuses_texture = "Custom/Images/Training/bonuses_mockup.png";
    engine::Vec2 bonuses_position{34.0f, 660.0f};
    /// Picture of the pause-button mock-up and its top-left corner.
    std::string pause_texture = "Custom/Images/Training/pause_mockup.png";
    engine::Vec2 pause_position{1.0f, 1.0f};
    /// The tapping hand shown with the last line, and its top-left corner's offset from the frame's centre.
    std::string tap_hand_texture = "Custom/Images/Training/hand_tap.png";
    engine::Vec2 tap_hand_offset{-90.0f, 20.0f};
    /// Widest the instruction box gets; it is centred across the frame.
    float instructions_width = 1500.0f;
    /// Least room between the instruction box and the frame's sides.
    float instructions_side_margin = 80.0f;
    /// Top of the instruction box: below the HUD's top bar.
    float instructions_top = 160.0f;
    /// Height of the instruction box: its bottom stays above the get-ready label in the middle.
    float instructions_height = 200.0f;
    /// Height of the last line's box.
    float last_line_y = 200.0f;
    /// Pixel size of the instruction text.
    int font_size = 54;
    /// Outline of the instruction text, pixels.
    int outline_size = 5;
    /// Colour of the instruction text.
    engine::Color font_color{1.0f, 1.0f, 1.0f};
    /// Colour of its outline.
    engine::Color outline_color = engine::Color::from_rgba8(0x1d, 0x1b, 0x2e);
    /// Colour the screen darkens to for the last line.
    engine::Color dim_color{0.0f, 0.0f, 0.0f};
};

/// The training with the default layout, ready to add to the run's "TrainingLayer".
std::unique_ptr<engine::Node> build_training();
/// The training with a given layout.
std::unique_ptr<engine::Node> build_training(const TrainingLayout& layout);
