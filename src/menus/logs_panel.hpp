#pragma once
// LogsPanel: a development panel that lists the game's log files (the current one and the archived ones)
// and shows one of them.

#include <string>
#include <vector>

#include "engine/ui/panel.hpp"
#include "hud/quick_settings_panel_base.hpp"

namespace engine {
class Label;
}  // namespace engine

namespace quorvel {

/// The panel "Logs": buttons "Current", "Log1", "Log2", "Log3" and the view "LogView".
class LogsPanel : public engine::Panel, public QuickSettingsPanelBase {
  public:
    /// A hidden panel named "Logs".
    explicit LogsPanel(std::string name = "Logs");

    /// The folder the logs are read from; empty means "logs/" in the user data directory.
    std::string logs_dir;
    /// At most this many bytes of the end of a file are shown, so a huge log cannot stall the panel.
    std::size_t max_shown_bytes = 24000;
    /// Room at the top of the screen, and as much at its foot, that the shown panel keeps clear for the main
    /// menu's top row (screen units); the panel shrinks to keep it, as the sliding panels do.
    float clear_top = 0.0f;

    /// The archived logs found, newest first, with their full paths.
    const std::vector<std::string>& archived() const { return archived_; }
    /// The current log, or empty when there is none.
    const std::string& current() const { return current_; }
    /// Shows archived log `num` (0 is the newest) in the view: its path, a blank line and its text.
    void show_log(int num);
    /// Shows the current log in the view.
    void show_current();
    /// Lists the folder again and refreshes the buttons.
    void refresh();
    /// Shows the panel when hidden, hides it when shown; keeps `G.IS_LOGS_PANEL_VISIBLE` in step.
    void toggle();
    /// Shows the panel with the folder listed afresh.
    void showing() override;
    /// Hides the panel.
    void hiding() override;
    bool panel_is_showed() const override { return is_visible(); }

    void ready() override;

  private:
    void place_in_frame();
    void show_file(const std::string& path);
    void refresh_buttons();

    std::vector<std::string> archived_;
    std::string current_;
    engine::Label* view_ = nullptr;
};

}  // namespace quorvel
