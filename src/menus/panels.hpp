#pragma once
// Panels: the main menu's layer of sliding panels, which opens and closes them by name and reports it.

#include <map>
#include <string>

#include "engine/core/signal.hpp"
#include "hud/quick_settings_menu.hpp"

namespace quorvel {

/// The holder "MainMenu/Panels": a screen-sized layer one screen height above the view whose children are
/// sliding panels named as the menu names them ("Settings", "Statistics", "Policy", "ResetSave", "Reward",
/// "RateUs", "CustomFlex", "Language" ...).
class Panels : public QuickSettingsMenu {
  public:
    /// A holder named "Panels".
    explicit Panels(std::string name = "Panels");

    /// Raised when a panel has come on (its node name); polled once a frame.
    engine::Signal<std::string> panel_opened;
    /// Raised when a panel has gone (its node name); polled once a frame.
    engine::Signal<std::string> panel_closed;

    /// Shows the named panel; false, with a log line, when there is no such panel.
    bool open_panel(const std::string& name);
    /// Hides the named panel; false, with a log line, when there is no such panel.
    bool close_panel(const std::string& name);
    /// Shows the named panel if it is hidden, hides it if it is shown; false, with a log line, when absent.
    bool toggle_panel(const std::string& name);
    /// True when a panel of that name exists (an optional lookup: nothing is logged).
    bool has_panel(const std::string& name) const { return get_panel(name) != nullptr; }

    void ready() override;
    void process(double dt) override;

  private:
    QuickSettingsPanelBase* require(const std::string& name) const;
    void watch_panels();

    std::map<std::string, bool> shown_;
};

}  // namespace quorvel
