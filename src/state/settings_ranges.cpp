/*
 * Brings out-of-range settings already stored in the game state back to usable values, naming each
 * changed one in the log and leaving good ones untouched and unlogged.
 */
#include "state/settings_ranges.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

template <class T>
void clamp_field(const char* name, T& value, T low, T high) {
    // T is deduced from the field and both bounds, so all three need the same type. A UI_OFFSET of
    // 7 becomes 2, the nearer end of 0 to 2.
    const T fitted = std::clamp(value, low, high);
    if (fitted == value) return;
    engine::log_line(std::string("The saved ") + name + " " + std::to_string(value) +
                     " is out of range; using " + std::to_string(fitted));
    value = fitted;
}

}  // namespace

void clamp_loaded_settings(GlobalState& g) {
    using R = SettingsRanges;
    clamp_field("MUSIC_VOLUME", g.MUSIC_VOLUME, R::k_volume_min, R::k_volume_max);
    clamp_field("EFFECTS_VOLUME", g.EFFECTS_VOLUME, R::k_volume_min, R::k_volume_max);
    clamp_field("JOYSTICK_SCALE", g.JOYSTICK_SCALE, R::k_joystick_scale_min, R::k_joystick_scale_max);
    clamp_field("GRAPHICS_LEVEL", g.GRAPHICS_LEVEL, R::k_graphics_min, R::k_graphics_max);
    // The count is one past the last index, hence the minus one.
    clamp_field("UI_OFFSET", g.UI_OFFSET, 0, R::k_ui_offset_count - 1);
    if (g.LANGUAGE != "en" && g.LANGUAGE != "ru") {
        engine::log_line("The saved LANGUAGE \"" + g.LANGUAGE + "\" is not known; using \"ru\"");
        g.LANGUAGE = "ru";
    }
}

}  // namespace quorvel
