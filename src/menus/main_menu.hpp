#pragma once
// MainMenu: the centre screen of the menu scene: start, shop, missions and notes buttons, the level-and-cash
// display, the top row of small buttons, the sliding-panel layer, the first-launch gate, the hand-off to the
// run through the black screen, the rewarded-advert flow and the rate-us offer.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/services/ad_provider.hpp"
#include "menus/menu_screen.hpp"

namespace engine {
class AnimationPlayer;
class BaseButton;
class Timer;
class Tween;
}  // namespace engine

namespace quorvel {

class BlackScreen;
class LevelCash;
class MainMenuButtons;
class Panels;
class RewardPanelBase;
class StartScene;

/// The screen "MainMenu" at the centre of the menu scene.
class MainMenu : public MenuScreen {
  public:
    /// A main menu named "MainMenu".
    explicit MainMenu(std::string name = "MainMenu");

    /// Raised by a tap on the start button.
    engine::Signal<> StartButton_pressed;
    /// Raised by the shop button.
    engine::Signal<> move_to_shop;
    /// Raised by the missions button.
    engine::Signal<> move_to_missions;
    /// Raised by the notes button.
    engine::Signal<> move_to_notes;
    /// Raised after the settings button toggled its panel.
    engine::Signal<engine::Object*, std::string> settings_moving;
    /// Raised after the statistics button toggled its panel.
    engine::Signal<engine::Object*, std::string> stats_moving;
    /// Raised when the main-menu screen starts a slide.
    engine::Signal<engine::Object*, std::string> main_menu_moving_started;
    /// Raised when the main-menu screen finishes a slide.
    engine::Signal<engine::Object*, std::string> main_menu_moving_ended;
    /// Raised after an advert reward added experience: the notes list should be rebuilt.
    engine::Signal<> update_notes;

    /// Games to be played between two offers of the rate-us panel.
    int rate_show_frequency = 5;
    /// Where the black screen leads when it is fully black: "Main" or "StartScene".
    std::string scene_to_go;
    /// Largest finger movement on each axis for which a release on the start button is still a tap.
    float max_touch_diff = 100.0f;
    /// The player left the reward panel while an advert was loading.
    bool ad_loading_cancelled = false;
    /// The current advert has paid its reward.
    bool reward_given = false;
    /// The last screen move was from the notes back to the main menu.
    bool came_from_notes = false;
    /// Seconds the top row of small buttons takes to slide in after the first-launch gate.
    double top_row_slide_time = 0.35;

    /// Makes the graphics-settings scene shown on the first launch (set by the scene's builder); it
    /// calls `graphics_was_set()` when the player is done. A null result lets the gate pass.
    std::function<std::unique_ptr<engine::Node>(MainMenu&)> make_graphics_settings;

    /// Fades to black and then goes to `destination` ("Main" starts a run, "StartScene" reloads the menu).
    void go_to(const std::string& destination);
    /// The graphics level has been chosen on the first launch: the buttons come in.
    void graphics_was_set();
    /// The language was chosen: save, reload the state and the menu scene in the new language.
    void change_language();
    /// Resets the save (after the reset panel's "yes"); the application ends.
    void reset_save();
    /// Opens the rewarded-advert panel in its description state.
    void show_reward_panel();
    /// Hides (or shows) the button group and the top row, for the mode chooser's zoom.
    void set_menu_parts_visible(bool on);
    /// Plays the level-and-cash progress if the button group is showing (the cash-change handler).
    void _on_CashChangeTimer_timeout();
    /// Shows or hides the new-note badge on the notes button (the notes screen's `has_new_note` and
    /// `no_new_notes`).
    void show_new_note_badge(bool on);

    /// The button group.
    MainMenuButtons* buttons() const { return buttons_; }
    /// The sliding-panel layer.
    Panels* panels() const { return panels_; }
    /// The black screen of the menu.
    BlackScreen* black_screen() const { return black_screen_; }
    /// The level-and-cash display of the button group.
    LevelCash* level_cash() const { return level_cash_; }

    void ready() override;
    void input(const engine::InputEvent& event) override;

  protected:
    void slide_started(engine::Object* object, const std::string& key) override;
    void slide_ended(engine::Object* object, const std::string& key) override;

  private:
    void first_launch_gate();
    void hook_buttons();
    void hook_ads();
    void connect_notifiers(StartScene& scene);
    void hide_for_gate();
    void slide_top_row_in();
    void check_rate_us();
    void _on_BlackScreen_enabled();
    void _on_StartButton_down();
    void _on_StartButton_up();
    void _on_SettingsButton_pressed();
    void _on_StatisticsButton_pressed();
    void _on_PolicyButton_pressed();
    void _on_CustomFlexButton_pressed();
    void _on_ExitButton_pressed();
    void _on_CheckLogs_pressed();
    void _on_Panels_panel_closed(const std::string& name);
    void _on_start_ad_loading();
    void _on_stop_ad_loading();
    void _on_ad_loaded(engine::AdKind kind);
    void _on_ad_rewarded();
    void _on_ad_left_application(engine::AdKind kind);
    void _on_ad_failed(engine::AdKind kind, int code);
    void _on_ad_closed(engine::AdKind kind);
    RewardPanelBase* reward_panel() const;

    MainMenuButtons* buttons_ = nullptr;
    Panels* panels_ = nullptr;
    BlackScreen* black_screen_ = nullptr;
    LevelCash* level_cash_ = nullptr;
    engine::Control* top_row_ = nullptr;
    engine::Tween* top_row_move_ = nullptr;
    engine::BaseButton* start_button_ = nullptr;
    engine::AdProvider* ads_ = nullptr;
    engine::Vec2 start_touch_;
    bool start_touch_down_ = false;
};

}  // namespace quorvel
