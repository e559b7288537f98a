#pragma once
// QuickSettingsPanel: the pause panel of a run, which becomes the end-of-run panel at death.

#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/ui/panel.hpp"
#include "hud/quick_settings_panel_base.hpp"

namespace engine {
class AnimationPlayer;
class BaseButton;
class Label;
class Tween;
}  // namespace engine

namespace quorvel {

class RunHud;
class QuickSettingsMenu;

/// The panel "Panel" of "SettingsWindows/QuickSettingsMenu": close, retry, menu and settings buttons while
/// paused; the scores, the level-and-cash display, the publishing row, a tip and retry / menu at death.
class QuickSettingsPanel : public engine::Panel, public QuickSettingsPanelBase {
  public:
    /// A hidden panel named "Panel".
    explicit QuickSettingsPanel(std::string name = "Panel");

    /// Raised by the close button: the run should resume.
    engine::Signal<> continue_game;
    /// Raised by the settings button: the settings panel should show.
    engine::Signal<> show_settings;
    /// Raised when the panel shows: the screen behind it should darken.
    engine::Signal<> show_dark_screen;
    /// Raised when the leaderboard panel should show.
    engine::Signal<> show_leaderboard;

    /// True while the panel is on the screen.
    bool is_showed = false;
    /// Number of tips there are.
    int tips_q = 10;
    /// Tip numbers the last draw chose from.
    std::vector<int> tips;
    /// Height of the pause layout (the buttons only), in reference pixels.
    float player_alive_height = 300.0f;
    /// Height of the end-of-run layout, in reference pixels.
    float player_dead_height = 900.0f;
    /// A tip has been shown in this run.
    bool was_tip_shown = false;
    /// Width of the panel, in reference pixels.
    float panel_width = 1000.0f;
    /// Seconds a slide lasts.
    double slide_time = 0.35;
    /// Height the panel hides at, in reference pixels above the screen's top edge.
    float hidden_y = -900.0f;

    /// Slides in: the end layout with a tip when the player is dead, the pause layout otherwise.
    void showing() override;
    /// Slides out upwards.
    void hiding() override;
    /// Marks a new high score: the leaderboard button asks to be pressed.
    void new_highscore();
    /// Draws a tip not shown since the list was last emptied and shows it.
    void show_tip();
    /// The number of tips a player of the current level may see.
    int tips_count() const;
    bool panel_is_showed() const override { return is_showed; }

    void ready() override;

  private:
    void slide_to(engine::Vec2 global_target);
    void set_layout_height(float height);
    RunHud* find_gui() const;
    QuickSettingsMenu* holder() const;
    void _on_Retry_pressed();
    void _on_Menu_pressed();
    void _on_Settings_pressed();
    void _on_CloseButton_pressed();
    /// A game controller's Start (or the keyboard's P) on the open pause panel resumes, as its close button
    /// does.
    void unhandled_input(const engine::InputEvent& event) override;
    void _on_ToLeaderBoard_pressed();

    engine::Tween* tween_ = nullptr;
    engine::BaseButton* close_button_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* tips_label_ = nullptr;
    engine::Node* tips_row_ = nullptr;
    engine::AnimationPlayer* press_me_ = nullptr;
};

}  // namespace quorvel
