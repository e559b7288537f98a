#pragma once
// RunHud: the run's head-up display and the owner of the run's flow around play: the get-ready countdown,
// the pause and its resume countdown, the end-of-run panel and leaving the run through the black screen.

#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/draw/canvas_layer.hpp"

namespace engine {
class AnimationPlayer;
class BaseButton;
class BoxContainer;
class Control;
class Label;
class LineEdit;
class Node2D;
class TextureProgress;
class Timer;
class TouchScreenButton;
}  // namespace engine

namespace quorvel {

class BlackScreen;
class JoystickRing;
class JoystickVisibility;
class LevelCash;
class RunHudHost;
class RunHudTint;
class QuickSettingsMenu;
class QuickSettingsPanel;
class ReadyTimer;

/// The HUD "Main/GUI": top bar (health, points, doubler ring), bonus buttons, joystick, pause button, the
/// darkening layer, the panel holder, the black screen and the layers the remarks and the dialog fill.
class RunHud : public engine::CanvasLayer {
  public:
    /// A HUD named "GUI" on draw layer 1.
    explicit RunHud(std::string name = "GUI");

    /// Raised when the get-ready countdown ends: play begins.
    engine::Signal<> game_started;
    /// Raised when the fade to black has finished, just before the scene changes.
    engine::Signal<> free_all;
    /// Raised when the leaderboard panel should fetch the board again.
    engine::Signal<> leaderboard_refresh_requested;

    // --- layout values set in the scene ---
    /// Shows the frame-rate label.
    bool enable_debug_texts = false;
    /// Gap between the pause button and the screen's edges, in reference pixels.
    float pause_margin = 25.0f;
    /// Size of the pause button, in reference pixels.
    float pause_size = 112.0f;
    /// Share of the screen's width between the bonus box and the side edge.
    float bonus_side_share = 0.03f;
    /// Share of the screen's height where the bonus box's bottom edge sits.
    float bonus_bottom_share = 0.98f;
    /// Brightness step of the flex tints per frame at 60 frames per second.
    float flex_color_step = 0.05f;

    // --- state ---
    /// Health at the start of the run; the reference of the bar's colour.
    double MAX_HP = 0.0;
    /// The get-ready countdown has ended.
    bool is_game_started = false;
    /// The score doubler runs.
    bool is_x2_on = false;
    /// The factor the doubler's end divides the score multiplier by.
    int mult_for_reset = 1;
    /// Brightness of the three tints during the flex effect.
    double total_color = 1.0;
    /// The tints are fading down.
    bool should_enable_flex_effect_colors = false;
    /// The tints are fading back up.
    bool should_disable_flex_effect_colors = false;
    /// The darkening layer is on.
    bool dark_screen_state = false;
    /// Where the fade to black leads: "Self", "StartScene" or "Credits".
    std::string scene_to_go;
    /// The high score when the run began, to tell a new one.
    int old_highscore = 0;
    /// The total score when the run began.
    int start_points = 0;

    /// Posts a score to the online board (board, name, score); the run fills it in when a client exists.
    std::function<void(const std::string&, const std::string&, int)> post_score;

    // --- operations called by the run ---
    /// The doubler ring's maximum and the doubler timer's period.
    void X2_set(double time);
    /// The health bar's value and maximum at the start of the run.
    void set_hp_timer(double value);
    /// The health bar's value (every frame while playing).
    void set_healthbar_value(double value);
    /// The health bar's maximum after a level-up: the player's new maximum health.
    void set_hp_max_value();
    /// The magnet stock label; a rise during play plays "magnet_added".
    void set_magnet_quantity_label(int value);
    /// The shield stock label; a rise during play plays "shield_added".
    void set_shield_quantity_label(int value);
    /// Starts the get-ready countdown.
    void set_start_countdown(bool is_pause);
    /// Starts or restarts the doubler display; `mult` is the run's accumulated doubler factor.
    void X2_on(int mult);
    /// Pauses the doubler timer.
    void pause_X2_timer();
    /// Resumes the doubler timer.
    void play_X2_timer();
    /// Shows the new score and a popup of the added points.
    void add_points(int value);
    /// Starts fading the HUD's tints down for the flex effect.
    void flex_effect_on();
    /// Starts fading the HUD's tints back up.
    void flex_effect_off();
    /// Leaves the run for a new one.
    void restart();
    /// Leaves the run for the menu.
    void go_to_main_menu();
    /// Leaves the run for the credits.
    void go_to_credits();
    /// Pauses or resumes; after death it brings the end panel back (or takes it away).
    void pause_control();
    /// Fills and shows the end-of-run panel.
    void set_highscore_label();
    /// Hides the health bar, the doubler ring and the multiplier label.
    void hide_elements();
    /// The health bar's value.
    double health_bar_value() const;
    /// The health bar's maximum.
    double health_bar_max() const;
    /// Animates the end panel's level-and-cash display to the run's result.
    void show_level_progress();
    /// Asks the leaderboard panel to fetch the board again.
    void refresh_leaderboard_panel();
    /// The fade layer.
    BlackScreen* get_black_screen() const { return black_screen_; }
    /// Darkens the screen towards the credits after the first victory over the Van.
    void _on_Main_endgame();

    // --- interface side and the dark screen ---
    /// Places the joystick and puts the interface on the side away from it.
    void set_GUI_pos();
    /// Puts the pause button, the bonus box and the notifications on the left.
    void interface_to_left();
    /// Puts the pause button, the bonus box and the notifications on the right.
    void interface_to_right();
    /// Darkens the screen behind the panels, or clears it.
    void set_dark_screen(bool should_show);
    /// Plays the settings button's "showing" forward (true) or backward.
    void settings_button_showing(bool forward);

    // --- handlers other modules connect to ---
    /// The joystick settings moved the ring or changed the interface side.
    void _on_JoystickSettings_change_joystick_align() { set_GUI_pos(); }
    /// The joystick settings changed the ring's scale.
    void _on_JoystickSettings_change_joystick_scale();
    /// The joystick settings showed or hid the ring.
    void _on_JoystickSettings_set_joystick_visibility(bool is_visible);
    /// The joystick settings opened: the joystick and the bonus buttons draw over them.
    void _on_JoystickSettings_showing();
    /// The joystick settings closed: the joystick and the bonus buttons go back below the panels.
    void _on_JoystickSettings_hiding();
    /// A dialog began: the top bar, the bonus box and the joystick ring hide.
    void _on_DialogSystem_hide_gui();
    /// A dialog ended: they show again.
    void _on_DialogSystem_show_gui();
    /// The dialog switches the compliments on or off.
    void compliments_visibility(bool should_be_visible);

    // --- parts ---
    /// The layer the notifications field goes into ("NotifyLayer").
    engine::CanvasLayer* notify_layer() const;
    /// The layer the compliments go into ("ComplimentsLayer").
    engine::CanvasLayer* compliments_layer() const;
    /// The layer the dialog goes into ("DialogSystemLayer").
    engine::CanvasLayer* dialog_layer() const;
    /// The doubler ring, whose transparency the run sets around the boss fight.
    engine::TextureProgress* X2Icon() const { return x2_ring_; }
    /// The pause/end panel.
    QuickSettingsPanel* get_panel() const { return panel_; }
    /// The panel holder.
    QuickSettingsMenu* get_quick_settings_menu() const { return menu_; }
    /// The end panel's level-and-cash display.
    LevelCash* get_level_cash() const { return level_cash_; }
    /// The countdown module.
    ReadyTimer* get_ready_timer() const { return ready_timer_; }

    void ready() override;
    void process(double dt) override;

    /// The pause button: pauses or resumes (after the training), as a game controller's Start does too.
    void _on_PauseButton_pressed();
    /// The shield button: switches a held shield on during play.
    void _on_ShieldButton_pressed();
    /// The magnet button: switches a held magnet on during play.
    void _on_MagnetButton_pressed();

  private:
    void start_game();
    void continue_game();
    void X2_off();
    void hide_added_points();
    void hide_added_big_points();
    void leave_run();
    void change_scene_or_quit(const char* scene, const char* what);
    void set_tints(float value) const;
    void refresh_multiplier_label() const;
    void set_bonus_box_side(bool left);
    void place_joystick_layers(int layer) const;
    void apply_pause_button_side(bool left) const;
    void start_fade(const std::string& destination);
    void _on_SettingsButton_pressed();
    void _on_Panel_continue_game();
    void _on_Panel_show_settings();
    void _on_ScreenDarker_animation_finished(const std::string& name);
    void _on_Publish_pressed();
    RunHudHost* host() const;

    ReadyTimer* ready_timer_ = nullptr;
    engine::Timer* start_countdown_ = nullptr;
    engine::Timer* pause_countdown_ = nullptr;
    engine::TextureProgress* start_bar_ = nullptr;
    engine::Label* get_ready_ = nullptr;
    engine::Control* countdown_value_ = nullptr;
    engine::Control* top_bar_ = nullptr;
    engine::TextureProgress* health_bar_ = nullptr;
    engine::Label* points_label_ = nullptr;
    engine::Label* added_points_ = nullptr;
    engine::Label* big_points_ = nullptr;
    engine::TextureProgress* x2_ring_ = nullptr;
    engine::Label* multiplier_label_ = nullptr;
    engine::Timer* x2_timer_ = nullptr;
    engine::Timer* added_points_timer_ = nullptr;
    engine::Timer* added_big_points_timer_ = nullptr;
    engine::CanvasLayer* bonuses_layer_ = nullptr;
    engine::Control* bonus_box_ = nullptr;
    engine::BoxContainer* shield_row_ = nullptr;
    engine::BoxContainer* magnet_row_ = nullptr;
    engine::Label* shield_quantity_ = nullptr;
    engine::Label* magnet_quantity_ = nullptr;
    engine::AnimationPlayer* shield_animation_ = nullptr;
    engine::AnimationPlayer* magnet_animation_ = nullptr;
    JoystickVisibility* joystick_ = nullptr;
    RunHudTint* total_color_ = nullptr;
    RunHudTint* bonuses_color_ = nullptr;
    RunHudTint* joystick_color_ = nullptr;
    engine::TouchScreenButton* pause_button_ = nullptr;
    engine::AnimationPlayer* darker_animation_ = nullptr;
    engine::TouchScreenButton* settings_button_ = nullptr;
    engine::AnimationPlayer* settings_button_animation_ = nullptr;
    QuickSettingsMenu* menu_ = nullptr;
    QuickSettingsPanel* panel_ = nullptr;
    engine::Label* highscore_label_ = nullptr;
    engine::Control* new_label_ = nullptr;
    engine::Label* curr_score_label_ = nullptr;
    engine::Control* publishing_panel_ = nullptr;
    engine::LineEdit* name_field_ = nullptr;
    engine::BaseButton* publish_button_ = nullptr;
    engine::Label* publish_caption_ = nullptr;
    LevelCash* level_cash_ = nullptr;
    BlackScreen* black_screen_ = nullptr;
    engine::Label* fps_label_ = nullptr;
};

}  // namespace quorvel
