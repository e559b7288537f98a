/*
 * Looks up the parts of the HUD once, keeps them as plain pointers and connects their signals to
 * the handlers here. Any part may be null, so the methods test a pointer before using it and a
 * scene without that part still runs. The run pushes scores, health and effects in through the
 * public methods, while process redraws what changes with time: popup fading, the health tint, the
 * doubler ring and the flex tints. Scores, multipliers and the joystick's placement are read from
 * the global state, so the caller must update them before asking for a redraw.
 */
#include "hud/run_hud.hpp"

#include <algorithm>
#include <cstdlib>

#include "audio/sounds.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/texture_progress.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "hud/black_screen.hpp"
#include "hud/joystick_ring.hpp"
#include "hud/joystick_visibility.hpp"
#include "hud/level_cash.hpp"
#include "hud/quick_settings_menu.hpp"
#include "hud/quick_settings_panel.hpp"
#include "hud/ready_timer.hpp"
#include "hud/run_hud_host.hpp"
#include "hud/run_hud_tint.hpp"
#include "player/player.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
// The saved joystick coordinate that means "never placed".
constexpr double k_unplaced = -100.0;
// Popups of this many points or more are big ones (outside the flex effect, which multiplies every catch).
constexpr int k_big_points = 10;
// The flex effect multiplies the score by this factor; the multiplier label shows the doubler's part only.
constexpr int k_flex_factor = 5;
// Draw layers of the joystick and the bonus buttons: below the panels, or above them while being placed.
constexpr int k_controls_layer = 0;
constexpr int k_controls_over_panels_layer = 3;

const engine::Color k_small_popup_tint{0.07f, 1.0f, 0.0f};
const engine::Color k_big_popup_tint{1.0f, 0.9f, 0.0f};

// Gives null for a null root or for a child of another type, so lookups can be chained: if the top
// bar is missing, the points label and the popups under it become null too.
template <class T>
T* find_as(const engine::Node* root, const char* name) {
    return root ? dynamic_cast<T*>(root->find_child(name)) : nullptr;
}

void set_shown(engine::CanvasItem* item, bool on) {
    if (item) item->set_visible(on);
}

// The share of the period still left, used as an opacity: 0.5 s left of 2 s gives 0.25. A missing
// timer or a period of zero gives 0 and avoids the division.
float ratio_of(const engine::Timer* t) {
    return t && t->wait_time > 0.0 ? static_cast<float>(t->time_left() / t->wait_time) : 0.0f;
}
}  // namespace

RunHud::RunHud(std::string name) : engine::CanvasLayer(std::move(name)) {
    layer = 1;
}

// Null when the parent is not a RunHudHost, so callers must test the result.
RunHudHost* RunHud::host() const {
    return dynamic_cast<RunHudHost*>(get_parent());
}

engine::CanvasLayer* RunHud::notify_layer() const {
    return get_node<engine::CanvasLayer>("NotifyLayer");
}
engine::CanvasLayer* RunHud::compliments_layer() const {
    return get_node<engine::CanvasLayer>("ComplimentsLayer");
}
engine::CanvasLayer* RunHud::dialog_layer() const {
    return get_node<engine::CanvasLayer>("DialogSystemLayer");
}

// Fills the cached pointers, connects the signals, then sets the starting look. The order matters:
// a parent part is looked up before the children searched for under it, and every lookup comes
// before the connections and before set_GUI_pos, which already use the pointers.
void RunHud::ready() {
    ready_timer_ = get_node<ReadyTimer>("ReadyTimer");
    if (ready_timer_) {
        start_countdown_ = ready_timer_->start_countdown();
        pause_countdown_ = ready_timer_->pause_countdown();
        start_bar_ = ready_timer_->start_bar();
        countdown_value_ = ready_timer_->countdown_value();
        get_ready_ = ready_timer_->get_node<engine::Label>("StartBar/GetReady");
    }
    top_bar_ = get_node<engine::Control>("TopBar");
    health_bar_ = find_as<engine::TextureProgress>(top_bar_, "HealthBar");
    points_label_ = find_as<engine::Label>(top_bar_, "PointsLabel");
    added_points_ = find_as<engine::Label>(points_label_, "AddedPointsLabel");
    big_points_ = find_as<engine::Label>(points_label_, "BigPointsLabel");
    x2_ring_ = find_as<engine::TextureProgress>(top_bar_, "X2Ring");
    multiplier_label_ = find_as<engine::Label>(x2_ring_, "MultiplierLabel");
    x2_timer_ = get_node<engine::Timer>("X2ActiveTimer");
    added_points_timer_ = get_node<engine::Timer>("AddedPointsTimer");
    added_big_points_timer_ = get_node<engine::Timer>("AddedBigPointsTimer");
    bonuses_layer_ = get_node<engine::CanvasLayer>("Bonuses");
    bonus_box_ = find_as<engine::Control>(bonuses_layer_, "BonusBox");
    shield_row_ = find_as<engine::BoxContainer>(bonus_box_, "ShieldRow");
    magnet_row_ = find_as<engine::BoxContainer>(bonus_box_, "MagnetRow");
    shield_quantity_ = find_as<engine::Label>(bonus_box_, "ShieldQuantity");
    magnet_quantity_ = find_as<engine::Label>(bonus_box_, "MagnetQuantity");
    shield_animation_ = find_as<engine::AnimationPlayer>(bonuses_layer_, "ShieldAnimation");
    magnet_animation_ = find_as<engine::AnimationPlayer>(bonuses_layer_, "MagnetAnimation");
    joystick_ = get_node<JoystickVisibility>("Joystick");
    total_color_ = get_node<RunHudTint>("TotalColor");
    bonuses_color_ = bonuses_layer_ ? bonuses_layer_->get_node<RunHudTint>("TotalColor") : nullptr;
    joystick_color_ = joystick_ ? joystick_->get_node<RunHudTint>("TotalColor") : nullptr;
    pause_button_ = get_node<engine::TouchScreenButton>("PauseButton");
    darker_animation_ = get_node<engine::AnimationPlayer>("ScreenDarkerLayer/AnimationPlayer");
    settings_button_ = get_node<engine::TouchScreenButton>("ScreenDarkerLayer/SettingsButton");
    if (settings_button_)
        settings_button_animation_ = settings_button_->get_node<engine::AnimationPlayer>("AnimationPlayer");
    menu_ = get_node<QuickSettingsMenu>("SettingsWindows/QuickSettingsMenu");
    panel_ = menu_ ? menu_->get_node<QuickSettingsPanel>("Panel") : nullptr;
    highscore_label_ = find_as<engine::Label>(panel_, "HighScoreLabel");
    new_label_ = find_as<engine::Control>(highscore_label_, "NewLabel");
    curr_score_label_ = find_as<engine::Label>(panel_, "CurrScoreLabel");
    publishing_panel_ = find_as<engine::Control>(panel_, "PublishingPanel");
    name_field_ = find_as<engine::LineEdit>(publishing_panel_, "NameField");
    publish_button_ = find_as<engine::BaseButton>(publishing_panel_, "Publish");
    publish_caption_ = find_as<engine::Label>(publishing_panel_, "PublishCaption");
    level_cash_ = find_as<LevelCash>(panel_, "Level_Cash");
    black_screen_ = get_node<BlackScreen>("BlackScreen");
    fps_label_ = get_node<engine::Label>("FPS/FPSLabel");

    if (start_countdown_) start_countdown_->timeout.connect(this, &RunHud::start_game);
    if (pause_countdown_) pause_countdown_->timeout.connect(this, &RunHud::continue_game);
    if (x2_timer_) x2_timer_->timeout.connect(this, &RunHud::X2_off);
    if (added_points_timer_) added_points_timer_->timeout.connect(this, &RunHud::hide_added_points);
    if (added_big_points_timer_)
        added_big_points_timer_->timeout.connect(this, &RunHud::hide_added_big_points);
    if (pause_button_) pause_button_->pressed.connect(this, &RunHud::_on_PauseButton_pressed);
    if (settings_button_) settings_button_->pressed.connect(this, &RunHud::_on_SettingsButton_pressed);
    if (darker_animation_)
        darker_animation_->animation_finished.connect(this, &RunHud::_on_ScreenDarker_animation_finished);
    if (black_screen_) black_screen_->enabled.connect(this, &RunHud::leave_run);
    if (panel_) {
        panel_->continue_game.connect(this, &RunHud::_on_Panel_continue_game);
        panel_->show_settings.connect(this, &RunHud::_on_Panel_show_settings);
        // A lambda is needed here because the signal carries no argument and set_dark_screen
        // expects one.
        panel_->show_dark_screen.connect([this] { set_dark_screen(true); });
    }
    if (publish_button_) publish_button_->pressed.connect(this, &RunHud::_on_Publish_pressed);
    // Connects one bonus button by name. The press reaches the HUD even without a joystick; with
    // one, the joystick is also told when the button goes down and up.
    auto hook_bonus = [this](const char* name, void (RunHud::*handler)()) {
        auto* button = find_as<engine::BaseButton>(bonus_box_, name);
        if (!button) return;
        button->pressed.connect(this, handler);
        if (joystick_) {
            button->button_down.connect(joystick_, &JoystickVisibility::_on_bonus_button_pressed);
            button->button_up.connect(joystick_, &JoystickVisibility::_on_bonus_button_released);
        }
    };
    hook_bonus("ShieldButton", &RunHud::_on_ShieldButton_pressed);
    hook_bonus("MagnetButton", &RunHud::_on_MagnetButton_pressed);
    if (joystick_) {
        // The joystick calls back into the HUD through these two functions. They capture this, so
        // they must not be called once the HUD is gone.
        joystick_->set_GUI_pos = [this] { set_GUI_pos(); };
        joystick_->are_panels_shown = [this] { return menu_ && menu_->is_any_panel_showed(); };
    }

    // Start of a run.
    GlobalState& g = G();
    if (get_ready_) get_ready_->set_text("gui_get_ready");
    set_GUI_pos();
    set_shown(countdown_value_, false);
    set_shown(x2_ring_, false);
    set_shown(added_points_, false);
    set_shown(big_points_, false);
    set_shown(level_cash_, false);
    set_shown(highscore_label_, false);
    set_shown(curr_score_label_, false);
    set_shown(publishing_panel_, false);
    if (points_label_) points_label_->set_text("0");
    // Both values are taken before any points of this run are shown, as the baseline for its
    // result.
    old_highscore = g.HIGH_SCORE;
    start_points = g.TOTAL_SCORE;
    set_shown(fps_label_, enable_debug_texts);
    // The settings button opens the settings panel, so it shows only in a run that has one.
    set_shown(settings_button_, menu_ && menu_->get_panel("Settings"));
    set_process(true);
}

void RunHud::process(double dt) {
    if (fps_label_ && fps_label_->is_visible()) {
        // Without a running App the rate is derived from the frame time, with a floor that
        // prevents a division by zero. Adding 0.5 before the cast rounds to the nearest whole
        // number, so 59.6 shows as 60.
        const double fps = engine::App::current() ? engine::App::current()->fps() : 1.0 / std::max(dt, 1e-6);
        fps_label_->set_text("FPS: " + std::to_string(static_cast<int>(fps + 0.5)));
    }
    // The frame-rate label above works during the countdown as well; everything below waits for
    // play to begin.
    if (!G().IS_GAME_STARTED) return;
    // The opacity follows the time left on the popup's own timer, so the text has faded out by the
    // time the timeout hides it.
    if (added_points_) {
        engine::Color c = k_small_popup_tint;
        c.a = ratio_of(added_points_timer_);
        added_points_->modulate = c;
    }
    if (big_points_) {
        engine::Color c = k_big_popup_tint;
        c.a = ratio_of(added_big_points_timer_);
        big_points_->modulate = c;
    }
    if (health_bar_) {
        // The share of the starting health that is lost. With 75 left of 100 it is 0.25, and the
        // tint becomes {1, 0.75, 0.75}; an empty bar is pure red. The clamp keeps the tint white
        // when a level-up has lifted health above MAX_HP, and a MAX_HP of zero also gives white.
        const double h =
            MAX_HP > 0.0 ? std::clamp((MAX_HP - health_bar_->get_value()) / MAX_HP, 0.0, 1.0) : 0.0;
        const auto rest = static_cast<float>(1.0 - h);
        health_bar_->tint_progress = {1.0f, rest, rest};
    }
    if (is_x2_on && x2_ring_ && x2_timer_) x2_ring_->set_value(x2_timer_->time_left());
    // The tints step by a fixed amount per frame at 60 frames per second, whatever the frame rate.
    const double step = flex_color_step * dt * 60.0;
    // At most one fade runs at a time. With a step of 0.05 a full fade takes about 20 frames at 60
    // frames per second, or a third of a second. Clamping to 0 or 1 lets the end test succeed even
    // when the last step goes too far.
    if (should_enable_flex_effect_colors) {
        total_color = std::max(0.0, total_color - step);
        set_tints(static_cast<float>(total_color));
        if (total_color <= 0.0) should_enable_flex_effect_colors = false;
    } else if (should_disable_flex_effect_colors) {
        total_color = std::min(1.0, total_color + step);
        set_tints(static_cast<float>(total_color));
        if (total_color >= 1.0) should_disable_flex_effect_colors = false;
    }
}

void RunHud::set_tints(float value) const {
    // Equal channels change only the brightness. The three tints cover separate layers and must
    // get the same value to fade together.
    const engine::Color grey{value, value, value};
    for (RunHudTint* tint : {total_color_, bonuses_color_, joystick_color_})
        if (tint) tint->set_color(grey);
}

// --- health ---

void RunHud::set_hp_timer(double value) {
    if (health_bar_) {
        health_bar_->set_max(value);
        health_bar_->set_value(value);
    }
    // Kept apart from the bar's own maximum, because process measures the health tint against it.
    MAX_HP = value;
}

void RunHud::set_healthbar_value(double value) {
    if (health_bar_) health_bar_->set_value(value);
}

void RunHud::set_hp_max_value() {
    // Only the bar's range changes here. MAX_HP stays at the starting health, so the tint keeps
    // its old reference after a level-up.
    if (health_bar_) health_bar_->set_max(G().PLAYER_LIVETIME * G().get_screen_square_diff());
}

double RunHud::health_bar_value() const {
    return health_bar_ ? health_bar_->get_value() : 0.0;
}

double RunHud::health_bar_max() const {
    return health_bar_ ? health_bar_->get_max() : 0.0;
}

// --- points ---

void RunHud::add_points(int value) {
    // The label shows the global score and does not add the value itself, so the caller must have
    // raised CURRENT_SCORE first.
    if (points_label_) points_label_->set_text(std::to_string(G().CURRENT_SCORE));
    const std::string text = "+" + std::to_string(value);
    // Normally 9 points give the small green popup and 10 the big yellow one. During the flex
    // effect 10 still counts as small and big popups begin at 11.
    const bool small = value < k_big_points || (G().FLEX_EFFECT_STARTED && value <= k_big_points);
    engine::Label* popup = small ? added_points_ : big_points_;
    engine::Timer* timer = small ? added_points_timer_ : added_big_points_timer_;
    if (popup) {
        // A new catch replaces the text of a popup that is still showing; the amounts are not
        // summed.
        popup->set_text(text);
        popup->show();
    }
    if (timer) timer->start();
}

void RunHud::hide_added_points() {
    set_shown(added_points_, false);
}

void RunHud::hide_added_big_points() {
    set_shown(big_points_, false);
}

// --- score doubler ---

void RunHud::X2_set(double time) {
    // The ring's range and the timer's period must be equal, since the ring displays the seconds
    // left. Call this before X2_on so that the ring starts full.
    if (x2_ring_) x2_ring_->set_max(time);
    if (x2_timer_) x2_timer_->wait_time = time;
}

// During the flex effect SCORE_MULTIPLIER also holds that effect's factor of 5, which is divided
// out here: a multiplier of 10 shows as "x2".
void RunHud::refresh_multiplier_label() const {
    if (!multiplier_label_) return;
    const int mult = G().FLEX_EFFECT_STARTED ? G().SCORE_MULTIPLIER / k_flex_factor : G().SCORE_MULTIPLIER;
    multiplier_label_->set_text("x" + std::to_string(mult));
}

// SCORE_MULTIPLIER is not changed here: the caller must already have applied the factor, both for
// the label and because X2_off later divides by mult. The timer starts before the ring reads its
// time left, otherwise the ring would show the old value.
void RunHud::X2_on(int mult) {
    mult_for_reset = mult;
    is_x2_on = true;
    if (x2_timer_) x2_timer_->start();
    engine::log_line("X2 active time: " + engine::shortest_text(G().X2_TIMER));
    refresh_multiplier_label();
    if (x2_ring_) {
        x2_ring_->show();
        if (x2_timer_) x2_ring_->set_value(x2_timer_->time_left());
    }
}

// Takes only the doubler's share out of the multiplier: 20, made of 5 from the flex effect and 4
// from doublers, goes back to 5. Resetting the factor to 1 makes a repeated call harmless to the
// score, and the host clears its own accumulated factor so that the next doubler starts afresh.
void RunHud::X2_off() {
    set_shown(x2_ring_, false);
    is_x2_on = false;
    GlobalState& g = G();
    if (mult_for_reset > 0) g.SCORE_MULTIPLIER /= mult_for_reset;
    mult_for_reset = 1;
    if (RunHudHost* main = host()) main->reset_mult_for_reset();
}

void RunHud::pause_X2_timer() {
    if (x2_timer_) x2_timer_->set_paused(true);
}

void RunHud::play_X2_timer() {
    if (x2_timer_) x2_timer_->set_paused(false);
}

// --- flex effect ---

void RunHud::flex_effect_on() {
    // The fade restarts from full brightness, even if an earlier fade back up had not finished.
    total_color = 1.0;
    should_enable_flex_effect_colors = true;
    should_disable_flex_effect_colors = false;
    // This divides without looking at FLEX_EFFECT_STARTED, so the multiplier must already include
    // the factor of 5 when the effect is switched on.
    if (x2_ring_ && x2_ring_->is_visible() && multiplier_label_)
        multiplier_label_->set_text("x" + std::to_string(G().SCORE_MULTIPLIER / k_flex_factor));
}

// The brightness is left as it is, so the fade back up begins wherever the fade down had got to.
void RunHud::flex_effect_off() {
    should_disable_flex_effect_colors = true;
    should_enable_flex_effect_colors = false;
}

// --- bonus stocks ---

void RunHud::set_shield_quantity_label(int value) {
    if (!shield_quantity_) return;
    // The label's own text is the record of the previous stock, so it must be compared before it
    // is replaced below. Text that is not a number counts as 0. Stocks set before play begins
    // change the label without an animation.
    if (std::atoi(shield_quantity_->get_text().c_str()) < value && is_game_started && shield_animation_)
        shield_animation_->play("shield_added");
    shield_quantity_->set_text(std::to_string(value));
}

void RunHud::set_magnet_quantity_label(int value) {
    if (!magnet_quantity_) return;
    // The same test as for the shield: going from 2 to 3 plays the animation, while going from 3
    // to 2 only changes the text.
    if (std::atoi(magnet_quantity_->get_text().c_str()) < value && is_game_started && magnet_animation_)
        magnet_animation_->play("magnet_added");
    magnet_quantity_->set_text(std::to_string(value));
}

void RunHud::_on_ShieldButton_pressed() {
    if (!G().IS_GAME_STARTED) return;
    // The player is looked up as a sibling on each press and not cached, so a press without a
    // player does nothing.
    if (auto* player = get_node<Player>("../Player")) player->shield_enabling();
}

void RunHud::_on_MagnetButton_pressed() {
    if (!G().IS_GAME_STARTED) return;
    if (auto* player = get_node<Player>("../Player")) player->magnet_enabling();
}

// --- interface side ---

void RunHud::set_GUI_pos() {
    JoystickRing* ring = joystick_ ? joystick_->get_ring() : nullptr;
    if (ring) ring->set_joystick_pos_and_scale();
    GlobalState& g = G();
    // A UI_OFFSET of 1 or 2 fixes the side; any other value puts the interface opposite the
    // joystick.
    switch (g.UI_OFFSET) {
        case 1:
            interface_to_right();
            break;
        case 2:
            interface_to_left();
            break;
        default:
            // On a screen 1920 wide, a joystick at 400 sends the interface to the right and one at
            // 1500 to the left. The unplaced value of -100 would pass the first test, so it is
            // excluded and falls to the left.
            if (g.JOYSTICK_ALIGN_X < g.SCREEN_SIZE.x * 0.5 && g.JOYSTICK_ALIGN_X != k_unplaced) {
                interface_to_right();
            } else {
                interface_to_left();
            }
            break;
    }
}

// Sizes are given for a screen 1920 wide and scaled by width alone, for the vertical margin too.
// On a width of 960 the factor is 0.5: with the default margin and size, x is 12.5 on the left and
// 960 - 68.5 = 891.5 on the right.
void RunHud::apply_pause_button_side(bool left) const {
    if (!pause_button_) return;
    const float k = G().SCREEN_SIZE.x / 1920.0f;
    pause_button_->scale = {k, k};
    const float x = left ? pause_margin * k : G().SCREEN_SIZE.x - (pause_margin + pause_size) * k;
    pause_button_->position = {x, pause_margin * k};
}

void RunHud::set_bonus_box_side(bool left) {
    const engine::Vec2 screen = G().SCREEN_SIZE;
    if (bonus_box_) {
        // The size on the screen includes the box's scale. The horizontal scale serves both axes,
        // so the box must be scaled evenly.
        const engine::Vec2 box = bonus_box_->get_size() * bonus_box_->rect_scale.x;
        // The position is the box's top left corner, so its width is subtracted on the right, and
        // its height at the bottom. For a box of 400 by 200 on 1920 by 1080, the default shares
        // give x = 57.6 or 1462.4 and y = 858.4.
        const float x = left ? screen.x * bonus_side_share : screen.x * (1.0f - bonus_side_share) - box.x;
        bonus_box_->set_position({x, screen.y * bonus_bottom_share - box.y});
    }
    using Align = engine::BoxContainer::Alignment;
    // The two rows sit at opposite ends and swap when the box changes side.
    if (shield_row_) shield_row_->alignment = left ? Align::Begin : Align::End;
    if (magnet_row_) magnet_row_->alignment = left ? Align::End : Align::Begin;
    if (engine::CanvasLayer* notify = notify_layer()) {
        // The field is looked up on every call, and when there is none yet, this step is skipped.
        if (auto* field = notify->get_node<engine::BoxContainer>("NotifiesField"))
            field->alignment = left ? Align::Begin : Align::End;
    }
}

void RunHud::interface_to_left() {
    apply_pause_button_side(true);
    set_bonus_box_side(true);
}

void RunHud::interface_to_right() {
    apply_pause_button_side(false);
    set_bonus_box_side(false);
}

// --- other modules' events ---

void RunHud::_on_JoystickSettings_change_joystick_scale() {
    if (JoystickRing* ring = joystick_ ? joystick_->get_ring() : nullptr) {
        const auto s = static_cast<float>(G().JOYSTICK_SCALE);
        ring->scale = {s, s};
    }
}

void RunHud::_on_JoystickSettings_set_joystick_visibility(bool is_visible) {
    if (JoystickRing* ring = joystick_ ? joystick_->get_ring() : nullptr) ring->set_visible(is_visible);
}

// The joystick and the bonus buttons share one draw layer, so they rise above the panels and
// return together.
void RunHud::place_joystick_layers(int draw_layer) const {
    if (joystick_) joystick_->layer = draw_layer;
    if (bonuses_layer_) bonuses_layer_->layer = draw_layer;
}

void RunHud::_on_JoystickSettings_showing() {
    place_joystick_layers(k_controls_over_panels_layer);
}

void RunHud::_on_JoystickSettings_hiding() {
    place_joystick_layers(k_controls_layer);
}

// The doubler ring and the score popups are found under the top bar, so they disappear with it.
// The pause button is not touched.
void RunHud::_on_DialogSystem_hide_gui() {
    set_shown(top_bar_, false);
    set_shown(bonus_box_, false);
    if (JoystickRing* ring = joystick_ ? joystick_->get_ring() : nullptr) ring->hide();
}

void RunHud::_on_DialogSystem_show_gui() {
    set_shown(top_bar_, true);
    set_shown(bonus_box_, true);
    // In automatic-position mode the ring appears under a finger, not by itself.
    if (JoystickRing* ring = joystick_ ? joystick_->get_ring() : nullptr; ring && !G().JOYSTICK_AUTO_POS)
        ring->show();
}

void RunHud::compliments_visibility(bool should_be_visible) {
    if (engine::CanvasLayer* layer_node = compliments_layer()) layer_node->visible = should_be_visible;
}

}  // namespace quorvel
