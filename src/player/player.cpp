/*
 * Moves the player, ties size and look to its state, and drains its health. The physics step turns
 * controls into velocity and position; the frame step then works from these to set size, tint,
 * gaze and rotation, keeps the player in view and drains health last. Health is measured in
 * seconds of life, scaled by the screen's area factor. Death, the Van dialog and the block after
 * the first fight each stop steering. The children are looked up once in ready, and a missing one
 * is skipped wherever it is used.
 */
#include "player/player.hpp"

#include <cmath>

#include "engine/core/input.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/physics/area_2d.hpp"
#include "player/character.hpp"
#include "player/compliments_receiver.hpp"
#include "player/magnet_area.hpp"
#include "player/shield.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

// Magnet particles by graphics level 0, 1, 2.
constexpr int k_magnet_particles_by_level[] = {1, 20, 35};

// Stick deflections at or below this count as standing still.
constexpr float k_still_length = 0.1f;
// Beyond this deflection on either axis the eyes look where the player goes.
constexpr float k_look_ahead = 0.3f;

}  // namespace

Player::Player(std::string name) : engine::Node2D(std::move(name)) {}

bool Player::parent_is_main() const {
    // Only a player directly under "Main" takes the run's tint; under another parent the figure
    // keeps its own colours.
    return get_parent() && get_parent()->get_name() == "Main";
}

void Player::ready() {
    player_area_ = get_node<engine::Area2D>("PlayerArea");
    dodge_area_ = get_node<engine::Area2D>("DodgeArea");
    figure_ = get_node<Character>("PlayerArea/CharacterTextures");
    magnet_ = get_node<MagnetArea>("PlayerArea/MagnetArea");
    shield_ = get_node<Shield>("PlayerArea/ShieldArea");
    dead_particles_ = get_node<engine::Particles2D>("DeadParticles");
    low_flex_timer_ = get_node<engine::Timer>("LowFlexTimer");
    speed_change_timer_ = get_node<engine::Timer>("SpeedChangeTimer");

    if (player_area_) {
        player_area_->area_entered.connect(this, &Player::_on_PlayerArea_area_entered);
        player_area_->area_exited.connect(this, &Player::_on_PlayerArea_area_exited);
    }
    if (dodge_area_) dodge_area_->area_exited.connect(this, &Player::_on_DodgeArea_area_exited);
    if (magnet_) {
        magnet_->area_entered.connect(this, &Player::_on_MagnetArea_area_entered);
        magnet_->area_exited.connect(this, &Player::_on_MagnetArea_area_exited);
        magnet_->magnet_activated.connect(this, &Player::_on_MagnetArea_magnet_activated);
        magnet_->magnet_deactivated.connect(this, &Player::_on_MagnetArea_magnet_deactivated);
    }
    if (shield_) {
        shield_->shield_activated.connect(this, &Player::_on_Shield_shield_activated);
        shield_->shield_deactivated.connect(this, &Player::_on_Shield_shield_deactivated);
    }
    if (low_flex_timer_) {
        low_flex_timer_->one_shot = true;
        low_flex_timer_->timeout.connect(this, &Player::_on_LowFlexTimer_timeout);
    }
    if (speed_change_timer_) {
        speed_change_timer_->one_shot = true;
        speed_change_timer_->timeout.connect(this, &Player::_on_SpeedChangeTimer_timeout);
    }
    if (auto* reset = get_node<engine::Timer>("ResetVelocity"))
        reset->timeout.connect(this, &Player::_on_ResetVelocity_timeout);

    const GlobalState& g = G();
    if (parent_is_main()) color_sprites_control();
    if (figure_) figure_->scale = {character_scale, character_scale};
    engine::log_line("GLOBALS_SETTED");

    // A lifetime of 20 and a screen factor of 1.5 give 30 seconds of health. Maximum, current
    // health and scale range must all be set before apply_size below, which computes the scale
    // from them.
    PLAYER_MAX_HP = g.PLAYER_LIVETIME * g.get_screen_square_diff();
    player_current_hp = PLAYER_MAX_HP;
    PLAYER_SCALE_DIFF = MAX_PLAYER_SCALE - MIN_PLAYER_SCALE;
    // With the default base speed of 9, a multiplier of 1.2 gives 10.8 pixels per physics step.
    speed = STD_MAX_SPEED * static_cast<float>(g.PLAYER_SPEED_MULT);
    curr_scale = MAX_PLAYER_SCALE;

    magnet_bonus_quantity = g.START_MAGNET_QUANTITY;
    shield_bonus_quantity = g.START_SHIELD_QUANTITY;

    position = g.SCREEN_SIZE * 0.5f;
    apply_size();

    connect_compliments();
    low_flex_time = 3.0;
    if (low_flex_timer_) low_flex_timer_->wait_time = low_flex_time;
    set_magnet_particles_q(g.GRAPHICS_LEVEL);

    set_physics_process(true);
    set_process(true);
    set_process_input(true);
}

// Looks for the remarks node under the player's parent and connects it only if it implements
// ComplimentsReceiver. Without such a node the run goes on, and no connection is made here.
void Player::connect_compliments() {
    if (!get_parent()) return;
    engine::Node* node = get_parent()->get_node_or_null("GUI/ComplimentsLayer/ComplimentsSystem");
    auto* receiver = dynamic_cast<ComplimentsReceiver*>(node);
    if (!receiver) return;
    show_compliment.connect(
        node, [receiver](const std::string& type, int points) { receiver->show_compliment(type, points); });
}

// ---------------------------------------------------------------- physics step

void Player::physics_process(double) {
    const GlobalState& g = G();
    // Returning before read_controls leaves the last velocity in place, so code that reads it
    // during a freeze must check the same flags, as update_look does for the dialog and the block.
    if (is_player_dead || g.VAN_DIALOG_STARTED || block_controls_after_first_fight) return;
    read_controls();
    // Right and down together give {1, 1}, about 1.41 long, which would make diagonals faster; it
    // becomes about {0.71, 0.71}. Shorter vectors stay as they are, so a half-deflected stick
    // moves at half speed.
    if (velocity.length() > 1.0f) velocity = velocity.normalized();
    position += velocity * speed;
}

void Player::read_controls() {
    const GlobalState& g = G();
    const engine::Input& in = engine::Input::get();
    const bool right = in.is_key_pressed("D") || in.is_action_pressed("ui_right");
    const bool left = in.is_key_pressed("A") || in.is_action_pressed("ui_left");
    const bool down = in.is_key_pressed("S") || in.is_action_pressed("ui_down");
    const bool up = in.is_key_pressed("W") || in.is_action_pressed("ui_up");
    // Opposite keys cancel out: left and right together give 1 - 1 = 0. Positive y points down the
    // screen.
    velocity = {static_cast<float>(right) - static_cast<float>(left),
                static_cast<float>(down) - static_cast<float>(up)};
    // The stick wins whenever it is deflected; keys steer only while it rests.
    if (g.JOYSTICK_OUTPUT != engine::Vec2{} || !(right || left || down || up)) velocity = g.JOYSTICK_OUTPUT;

    if (g.IS_GAME_STARTED && !g.IS_PLAYER_DEAD && !g.VAN_DIALOG_STARTED && low_flex_timer_) {
        if (velocity.length() <= k_still_length) {
            // Started only when stopped; restarting it on every still step would keep it from ever
            // running out.
            if (low_flex_timer_->is_stopped()) low_flex_timer_->start(low_flex_time);
        } else {
            // Movement cancels the countdown and clears the flag, so the next stillness counts as
            // a new one.
            low_flex_timer_->stop();
            was_low_flex_showed = false;
        }
    }
}

// ---------------------------------------------------------------- frame step

void Player::process(double dt) {
    GlobalState& g = G();
    if (!is_player_dead) {
        // Uses the health left by the previous frame, since the drain comes last in this step.
        apply_size();
        if (parent_is_main()) color_sprites_control();
        update_look();
        wrap_and_clamp();
        // In "EVENTS" mode time costs no health.
        if (g.IS_GAME_STARTED && g.GAME_MODE != "EVENTS") drain(dt);
    }
    // Published after wrapping and clamping, so readers get the final position of this frame. It
    // is also written once the player is dead.
    g.PLAYER_CORDINATES = position;
}

void Player::apply_size() {
    if (!should_player_change_size) return;
    // With the default scales 0.5 and 1, 15 of 30 health gives a ratio of 0.5 and a scale of 0.75.
    // A maximum of zero gives the smallest scale instead of a division by zero.
    const double ratio = PLAYER_MAX_HP > 0.0 ? player_current_hp / PLAYER_MAX_HP : 0.0;
    curr_scale = MIN_PLAYER_SCALE + static_cast<float>(ratio) * PLAYER_SCALE_DIFF;
    scale = {curr_scale, curr_scale};
}

void Player::update_look() {
    const GlobalState& g = G();
    if (!g.VAN_DIALOG_STARTED && !block_controls_after_first_fight) {
        // Each axis is tested alone: {0.3, 0.3} still counts as looking still, although the player
        // moves.
        const bool moving = std::fabs(velocity.x) > k_look_ahead || std::fabs(velocity.y) > k_look_ahead;
        if (figure_) figure_->set_eyes_direction(moving ? 1 : 0);
        // A zero velocity has no direction, so the last heading is kept when the player stops.
        if (velocity != engine::Vec2{}) rotation = velocity.angle();
    }
    // Past a quarter turn the figure would hang upside down: mirror it instead.
    if (player_area_) {
        const float degrees = get_rotation_degrees();
        player_area_->scale.y = (degrees > 90.0f || degrees < -90.0f) ? -1.0f : 1.0f;
    }
}

void Player::wrap_and_clamp() {
    const GlobalState& g = G();
    // The visible area grows with the zoom: a width of 1280 at zoom 1.5 gives a half width of 960,
    // so a camera at x = 640 sees from -320 to 1600.
    const engine::Vec2 half{g.SCREEN_SIZE.x * g.CAM_ZOOM.x * 0.5f, g.SCREEN_SIZE.y * g.CAM_ZOOM.y * 0.5f};
    float min_x = g.CAM_POS.x - half.x;
    const float max_x = g.CAM_POS.x + half.x;
    const float min_y = g.CAM_POS.y - half.y;
    const float max_y = g.CAM_POS.y + half.y;
    // During the Van fight the left limit is a fixed border instead of the view's edge, for both
    // the wrap and the clamp: leaving on the right brings the player back at that border.
    if (g.VAN_FIGHT_STARTED) min_x = static_cast<float>(g.LEFT_BORDER_POS_X);
    if (should_teleporting) {
        // Strict tests: a player put on one edge must not be thrown back to the other on the next frame.
        if (position.x > max_x)
            position.x = min_x;
        else if (position.x < min_x)
            position.x = max_x;
        if (position.y > max_y)
            position.y = min_y;
        else if (position.y < min_y)
            position.y = max_y;
    }
    // After a wrap the position already lies on an edge, so the clamp matters mainly when wrapping
    // is off. It is skipped during the dialog.
    if (!g.VAN_DIALOG_STARTED) {
        position.x = engine::clamp(position.x, min_x, max_x);
        position.y = engine::clamp(position.y, min_y, max_y);
    }
}

void Player::drain(double dt) {
    player_current_hp -= dt * delta_hp_multiplier * slowing_multiplier;
    // This is also where health above the maximum, as add_hp can leave it, is cut back. The clamp
    // comes before the death test, so an invulnerable player rests at exactly zero.
    player_current_hp = engine::clamp(player_current_hp, 0.0, PLAYER_MAX_HP);
    if (player_current_hp <= 0.0 && !invulnerable) dead();
}

// ---------------------------------------------------------------- health and speed

void Player::add_hp(double value) {
    // Scaled like the maximum, so a pickup is worth the same share on each screen: at factor 1.5,
    // a value of 2 adds 3 to a maximum of 30, a tenth, just as 2 of 20 would be.
    player_current_hp += value * G().get_screen_square_diff();
}

void Player::reset_and_stop_hp_timer() {
    delta_hp_multiplier = 0.0;
    player_current_hp = PLAYER_MAX_HP;
    // From here apply_size returns early, so the player keeps the scale last applied, even though
    // its health is full again.
    should_player_change_size = false;
    player_current_hp = engine::clamp(player_current_hp, 0.0, PLAYER_MAX_HP);
}

void Player::start_hp_timer() {
    delta_hp_multiplier = 1.0;
    should_player_change_size = true;
}

void Player::set_new_livitime() {
    // If the new maximum is below the current health, the next drain lowers the health to it.
    PLAYER_MAX_HP = G().PLAYER_LIVETIME * G().get_screen_square_diff();
}

void Player::speed_up() {
    target_speed = STD_MAX_SPEED;
    // Only the request is recorded here: the one-shot timer's timeout sets should_speed_change,
    // and `speed` itself is not written.
    if (speed_change_timer_) speed_change_timer_->start();
    should_speed_up = true;
}

void Player::speed_down(double value) {
    target_speed = static_cast<float>(value);
    if (speed_change_timer_) speed_change_timer_->start();
    should_speed_down = true;
}

// ---------------------------------------------------------------- look

void Player::set_dialog_pos() {
    if (figure_) figure_->set_eyes_direction(1);
    dialog_pos_setted.emit();
    const engine::Vec2 to_van = G().VAN_POS - get_global_position();
    // The turn lasts while VAN_DIALOG_STARTED is set, because update_look leaves the rotation
    // alone then. If both positions coincide, the old rotation stays.
    if (to_van != engine::Vec2{}) rotation = to_van.angle();
}

// The white flex effect takes precedence over the background colours. When neither applies, the
// last tint stays. Opacity is carried over in both cases, so fading the figure is not undone by
// the tint.
void Player::color_sprites_control() {
    if (!figure_) return;
    const GlobalState& g = G();
    const float a = figure_->modulate.a;
    if (!g.FLEX_EFFECT_COLORED_WHITE && g.SHOULD_COLORS_CHANGE) {
        figure_->modulate = engine::Color(static_cast<float>(g.BACKGROUND_COLORS[0]),
                                          static_cast<float>(g.BACKGROUND_COLORS[1]),
                                          static_cast<float>(g.BACKGROUND_COLORS[2]), a);
    } else if (g.FLEX_EFFECT_COLORED_WHITE) {
        // Brighter than white, so the figure glows against the flex effect's white screen.
        figure_->modulate = engine::Color(1.25f, 1.25f, 1.25f, a);
    }
}

void Player::set_flex_effect_eyes() {
    if (figure_) figure_->set_flex_effect_eyes();
}

void Player::set_normal_eyes() {
    if (figure_) figure_->set_normal_eyes();
}

void Player::set_magnet_particles_q(int level) {
    // A level outside 0 to 2 would read past the table, so it is ignored and the current amount
    // stays.
    if (level < 0 || level > 2 || !magnet_) return;
    engine::Particles2D* parts = magnet_->particles();
    if (!parts) return;
    parts->set_amount(k_magnet_particles_by_level[level]);
    // Level 0 hides the particles altogether, whatever their amount.
    parts->set_visible(level != 0);
}

// ---------------------------------------------------------------- desktop keys

void Player::input(const engine::InputEvent& event) {
    // The kind check must come first, because the cast below is unchecked and valid only for key
    // events.
    if (event.kind != engine::InputKind::Key) return;
    const auto& key = static_cast<const engine::InputEventKey&>(event);
    // Dropping echoes keeps a held key from asking again and again.
    if (key.echo || !G().IS_GAME_STARTED) return;
    // Press and release both ask; the release is refused while the press's activation still runs.
    if (key.key.find("Ctrl") != std::string::npos)
        magnet_enabling();
    else if (key.key.find("Shift") != std::string::npos)
        shield_enabling();
}

}  // namespace quorvel
