#pragma once
// LeaderboardPanel: the run's leaderboard panel in the pause and end-of-run menus: the record and its place,
// the nickname, publish or refresh, and the top ten, with the last list received shown when the board is out
// of reach.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/score_store.hpp"
#include "engine/ui/panel.hpp"
#include "hud/quick_settings_panel_base.hpp"

namespace engine {
class BaseButton;
class Control;
class Label;
class LeaderboardClient;
class LineEdit;
class Timer;
class Tween;
}  // namespace engine

namespace quorvel {

class RunHud;

/// The panel "LeaderBoard" of "SettingsWindows/QuickSettingsMenu".
class LeaderboardPanel : public engine::Panel, public QuickSettingsPanelBase {
  public:
    /// A hidden panel named "LeaderBoard".
    explicit LeaderboardPanel(std::string name = "LeaderBoard");

    /// Rows of the top list.
    static constexpr int MAX_TOPS = 10;
    /// Colour of the player's own row ("00ffed").
    static constexpr engine::Color k_own_row{0.0f, 1.0f, 237.0f / 255.0f, 1.0f};

    // --- state ---
    /// A request round is running.
    bool is_updating = false;
    /// Seconds since the round began.
    double update_time = 0.0;
    /// The record has been posted again in this panel's life, because the board had forgotten it.
    bool was_attempted_to_publish = false;
    /// True while the panel is on the screen.
    bool is_showed = false;

    // --- layout values set in the scene ---
    /// Seconds a round may take before the last list received is shown instead.
    double update_time_limit = 12.0;
    /// Seconds a slide lasts.
    double slide_time = 0.35;
    /// Height the panel hides at.
    float hidden_y = -1000.0f;
    /// Turns a second the loading indicator makes.
    float loading_turns_per_second = 0.8f;

    /// The client the panel talks to; found at start (the "Leaderboard" autoload) unless set before.
    engine::LeaderboardClient* client = nullptr;

    /// Slides to the screen's centre and hides the other pause-menu panels.
    void showing() override;
    /// Slides out upwards.
    void hiding() override;
    bool panel_is_showed() const override { return is_showed; }
    /// The record label shows the high score.
    void set_record();
    /// The place label shows the last known place when it belongs to the current record, else "???".
    void set_player_place();
    /// The button offers publish for an unposted record with a nickname, refresh otherwise.
    void set_publish_controls();
    /// Posts the record when it is new and there is a nickname; otherwise fetches the board.
    void publish_and_get();
    /// Shows the loading state and asks for the place of the last post and for the top ten.
    void set_all_stats(bool use_cash);
    /// Fills the list (from the last list saved when `use_cash`), unless it already holds rows.
    void show_tops(bool use_cash);
    /// The shown rows, top first: (place text, name, score text).
    std::vector<std::vector<std::string>> shown_rows() const;
    /// The text of the action caption under the nickname.
    std::string action_caption() const;

    void ready() override;
    void process(double dt) override;

  private:
    void connect_client();
    RunHud* find_gui() const;
    void show_loading();
    void end_loading();
    void clear_rows();
    bool has_rows() const;
    void add_row(int place, const engine::ScoreRecord& record);
    void approximate_place(std::int64_t pos);
    void post_record();
    void time_out();
    void slide_to(engine::Vec2 global_target);
    void _on_PublishButton_pressed();
    void _on_score_posted(const std::string& id);
    void _on_scores_received(const std::string& board, const std::vector<engine::ScoreRecord>& scores);
    void _on_position_received(std::int64_t pos);
    void _on_AutoUpdateTimer_timeout();
    bool can_watch() const;
    void watch_run(const std::string& score_id);
    void _on_run_received(const std::string& score_id, const std::string& log);
    void _on_run_failed(const std::string& score_id, const std::string& why);
    void _on_NicknameField_text_changed(const std::string& text);
    void _on_NicknameField_text_entered(const std::string& text);
    void _on_KeyboardDismissArea_pressed();
    void _on_CloseButton_pressed();
    void show_dismiss_area(bool on);
    void sync_nickname();

    bool awaiting_tops_ = false;
    bool awaited_use_cash_ = false;
    bool asked_by_score_ = false;
    // The entry whose run is on its way to be watched; "" when none is.
    std::string watched_id_;
    engine::Tween* tween_ = nullptr;
    engine::Label* record_label_ = nullptr;
    engine::Label* place_label_ = nullptr;
    engine::LineEdit* nickname_ = nullptr;
    engine::BaseButton* publish_button_ = nullptr;
    engine::Label* publish_caption_ = nullptr;
    engine::Label* action_caption_ = nullptr;
    engine::Control* tops_list_ = nullptr;
    engine::Control* example_row_ = nullptr;
    engine::Control* loading_ = nullptr;
    engine::Control* close_button_ = nullptr;
    engine::Control* dismiss_area_ = nullptr;
    engine::Timer* auto_update_ = nullptr;
};

}  // namespace quorvel
