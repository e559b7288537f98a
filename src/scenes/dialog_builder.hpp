#pragma once
// Builds the run's Van dialog "DialogSystem": the full-screen tap area, the line panel with its text, speaker
// name, portrait, buttons and tap hint, and the value animator.

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "hud/dialog_system.hpp"

/// Values of the dialog set in the scene (reference pixels, scaled by the screen's width ratio).
struct DialogLayout {
    /// Picture names under "Custom/Images/" of the panel, the name plate and the tap hint.
    std::string panel_picture = "Dialog/line_panel";
    std::string name_plate_picture = "Dialog/name_plate";
    std::string tap_hint_picture = "Dialog/tap_hint";
    /// Button pictures; the pressed face adds "_pressed" to the name.
    std::string next_picture = "Dialog/next_button";
    std::string back_picture = "Dialog/back_button";
    /// Round portraits of the Van, Velantro and the voices in the Van's back.
    std::string van_portrait = "Dialog/portrait_van";
    std::string velantro_portrait = "Dialog/portrait_velantro";
    std::string slaves_portrait = "Dialog/portrait_slaves";

    /// Size of the line panel; it rests just below the screen's bottom edge and rises onto it.
    engine::Vec2 panel_size{1920.0f, 300.0f};
    /// Where the line's text wraps inside the panel.
    engine::Rect2 text_area{{60.0f, 70.0f}, {1800.0f, 200.0f}};
    /// The speaker's portrait, standing up from the panel's top-left corner.
    engine::Rect2 portrait_rect{{40.0f, -150.0f}, {220.0f, 220.0f}};
    /// The name plate, astride the panel's top edge beside the portrait.
    engine::Rect2 name_plate_rect{{270.0f, -42.0f}, {440.0f, 84.0f}};
    /// The previous-line and next-line buttons, astride the top edge at the right.
    engine::Rect2 back_rect{{1620.0f, -60.0f}, {120.0f, 120.0f}};
    engine::Rect2 next_rect{{1760.0f, -60.0f}, {120.0f, 120.0f}};
    /// The hint that a tap goes on, at the panel's bottom right.
    engine::Rect2 tap_hint_rect{{1810.0f, 232.0f}, {64.0f, 48.0f}};
    /// How far the tap hint bobs up, pixels.
    float tap_hint_rise = 10.0f;
    /// Seconds of one bob of the tap hint.
    double tap_hint_period = 0.8;

    /// Font size of the line.
    int line_font = 46;
    /// Font size of the speaker's name.
    int name_font = 38;
    /// Colour of the line on the light panel.
    engine::Color line_color = engine::Color::from_rgba8(0x1d, 0x1b, 0x2e);
    /// Colour of the name on the dark plate.
    engine::Color name_color = engine::Color::from_rgba8(0xf6, 0xf3, 0xff);
};

/// The dialog, filling its layer and hidden, ready to add to "DialogSystemLayer".
std::unique_ptr<quorvel::DialogSystem> build_dialog_system(const DialogLayout& layout = {});
