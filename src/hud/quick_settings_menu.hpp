#pragma once
// QuickSettingsMenu: the run's holder of sliding panels (the pause/end panel, and the settings and
// leaderboard panels once they are added).

#include <string>

#include "engine/ui/control.hpp"

namespace quorvel {

class QuickSettingsPanelBase;

/// A screen-sized holder one screen height above the screen; its children are sliding panels.
class QuickSettingsMenu : public engine::Control {
    QV_DUPLICABLE(QuickSettingsMenu)
  public:
    /// A holder named "QuickSettingsMenu" that lets touches through.
    explicit QuickSettingsMenu(std::string name = "QuickSettingsMenu");

    /// Slides out every shown child panel not named `active_name` (an empty name hides them all).
    void hide_inactives(const std::string& active_name = {});
    /// The child panel of that name, or null when there is none.
    QuickSettingsPanelBase* get_panel(const std::string& name) const;
    /// True when the named child panel exists and is shown.
    bool is_panel_showed(const std::string& name) const;
    /// True when any child panel is shown.
    bool is_any_panel_showed() const;
    /// The settings panel asked for the joystick settings.
    void _on_Settings_show_joystick_settings() { show_panel("JoystickSettings"); }
    /// The pause/end panel asked for the leaderboard.
    void _on_Panel_show_leaderboard() { show_panel("LeaderBoard"); }

    void ready() override;

  private:
    void show_panel(const std::string& name) const;
};

}  // namespace quorvel
