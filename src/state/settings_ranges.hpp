#pragma once
// The ranges the player's settings live in: the settings panels' sliders use them, and a loaded save is
// brought into them, so a hand-edited or damaged file cannot push a volume or a size out of bounds.

namespace quorvel {

class GlobalState;

/// Limits of the settings the panels edit.
struct SettingsRanges {
    /// Lowest and highest volume setting.
    static constexpr double k_volume_min = 0.0;
    static constexpr double k_volume_max = 100.0;
    /// Smallest and largest joystick scale, and the slider's step.
    static constexpr double k_joystick_scale_min = 0.3;
    static constexpr double k_joystick_scale_max = 1.2;
    static constexpr double k_joystick_scale_step = 0.05;
    /// Lowest and highest graphics level the particle tables cover.
    static constexpr int k_graphics_min = 0;
    static constexpr int k_graphics_max = 2;
    /// Interface sides: 0 automatic, 1 right, 2 left.
    static constexpr int k_ui_offset_count = 3;
};

/// Brings the loaded settings of `g` into their ranges (and the language to "en" or "ru"), logging each
/// value it had to change.
void clamp_loaded_settings(GlobalState& g);

}  // namespace quorvel
