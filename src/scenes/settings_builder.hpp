#pragma once
// Builds the settings panel "Settings" (the same panel for the main menu and a run's pause menu) and the
// run's joystick settings band "JoystickSettings", and wires the band to the HUD.

#include <memory>

#include "menus/joystick_settings.hpp"
#include "menus/settings.hpp"
#include "scenes/panel_parts.hpp"

namespace quorvel {
class RunHud;
}  // namespace quorvel

/// Values of the settings panel set in the scene (reference units).
struct SettingsLayout {
    /// Size of the plate.
    engine::Vec2 size{1500.0f, 930.0f};
    /// Room between the plate's edges and its content.
    float margin = 70.0f;
    /// Gap between the two columns.
    float column_gap = 90.0f;
    /// Gap between the rows of a column.
    float row_gap = 10.0f;
    /// Width of the volume sliders.
    float slider_width = 600.0f;
    /// Width of the graphics slider (the level's name stands beside it).
    float graphics_slider_width = 330.0f;
    /// Width of the buttons of the right column.
    float button_width = 560.0f;
    /// Width of each of the two save transfer buttons (export, import) side by side.
    float transfer_button_width = 270.0f;
    /// Gap between the two save transfer buttons.
    float transfer_gap = 20.0f;
    /// Width of the Back button.
    float back_width = 360.0f;
    /// Height of a heading row.
    float heading_height = 54.0f;
    /// Height of a caption row above a slider.
    float caption_height = 40.0f;
    /// Height of a note under a disabled button.
    float note_height = 30.0f;
    /// Where the panel hides and how long it slides.
    panel_parts::SlideLayout slide;
};

/// Values of the joystick settings band set in the scene (reference units).
struct JoystickSettingsLayout {
    /// Size of the band across the top of the screen.
    engine::Vec2 size{1920.0f, 330.0f};
    /// Room between the band's edges and its content.
    float margin = 44.0f;
    /// Width of the scale slider.
    float slider_width = 480.0f;
    /// Width of the mode and side buttons.
    float button_width = 480.0f;
    /// Width of the confirm and reset buttons.
    float action_width = 300.0f;
    /// Extra room below the band that still counts as the band, so a finger leaving a button does not
    /// drag the ring.
    float touch_margin_below = 50.0f;
    /// Seconds of a slide.
    double slide_time = 0.35;
};

/// The settings panel, hidden above the screen.
std::unique_ptr<quorvel::Settings> build_settings_panel(const SettingsLayout& layout = {});
/// The joystick settings band, hidden above the screen.
std::unique_ptr<quorvel::JoystickSettings> build_joystick_settings(const JoystickSettingsLayout& layout = {});
/// Connects the band's events to the HUD that hosts it, and tells the HUD's joystick where the band is.
void connect_joystick_settings(quorvel::RunHud& gui, quorvel::JoystickSettings& band);
