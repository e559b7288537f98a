#pragma once
// Player: the run's player. It steers, wraps around the view, drains its health, grows and shrinks with
// it, tells the run what it touched by the other area's name, and runs its own death.

#include <string>

#include "engine/core/signal.hpp"
#include "engine/draw/node_2d.hpp"
#include "items/items_player_view.hpp"

namespace engine {
class Area2D;
class InputEvent;
class Particles2D;
class Timer;
}  // namespace engine

namespace quorvel {

class Character;
class MagnetArea;
class Shield;

/// The player ("Player", child of "Main"): children "PlayerArea", "DodgeArea", "DeadParticles" and three
/// timers.
class Player : public engine::Node2D, public ItemsPlayerView {
  public:
    /// A player named "Player".
    explicit Player(std::string name = "Player");

    // --- layout values set in the scene ---
    /// Base speed: pixels per physics step at full deflection.
    float STD_MAX_SPEED = 9.0f;
    /// Scale at full health.
    float MAX_PLAYER_SCALE = 1.0f;
    /// Scale at zero health.
    float MIN_PLAYER_SCALE = 0.5f;
    /// Scale the figure is drawn at.
    float character_scale = 0.6f;

    // --- state of one run ---
    /// Direction of travel read from the controls; length at most 1 once normalised.
    engine::Vec2 velocity;
    /// Pixels moved per physics step at full deflection.
    float speed = 0.0f;
    /// Target of a requested speed change.
    float target_speed = 0.0f;
    /// Step factor of the gradual speed change.
    float speed_change_speed = 0.1f;
    /// A requested speed change is armed.
    bool should_speed_change = false;
    /// The requested change speeds up.
    bool should_speed_up = false;
    /// The requested change slows down.
    bool should_speed_down = false;
    /// Maximum health, in seconds of life.
    double PLAYER_MAX_HP = 0.0;
    /// Current health, in seconds of life.
    double player_current_hp = 0.0;
    /// 0 freezes the drain, 1 lets it run.
    double delta_hp_multiplier = 1.0;
    /// Factor on the drain that the run sets during events.
    double slowing_multiplier = 1.0;
    /// Current uniform scale.
    float curr_scale = 1.0f;
    /// MAX_PLAYER_SCALE minus MIN_PLAYER_SCALE.
    float PLAYER_SCALE_DIFF = 0.5f;
    /// Size follows health while true.
    bool should_player_change_size = true;
    /// Edge wraparound on or off.
    bool should_teleporting = true;
    /// The player has died.
    bool is_player_dead = false;
    /// The magnet is on (read by the run and the items).
    bool is_magnet_active = false;
    /// The shield is on (read by the run).
    bool is_shield_active = false;
    /// Magnets in stock for this run.
    int magnet_bonus_quantity = 0;
    /// Shields in stock for this run.
    int shield_bonus_quantity = 0;
    /// The player touches the Van's wheels under a shield.
    bool is_inside_van = false;
    /// Set after the second Van dialog: the controls stay frozen for the rest of the run.
    bool block_controls_after_first_fight = false;
    /// Seconds of stillness before the idle remark.
    double low_flex_time = 3.0;
    /// The idle remark was given during the current stillness.
    bool was_low_flex_showed = false;
    /// A test aid (--invulnerable): neither hazards nor the drain can kill.
    bool invulnerable = false;

    // --- events ---
    /// A standard underpants was touched.
    engine::Signal<engine::Area2D*> underpants_hit;
    /// A charged underpants was touched.
    engine::Signal<engine::Area2D*> charged_underpants_hit;
    /// A Van projectile hit the unshielded player.
    engine::Signal<engine::Area2D*> van_underpants_hit;
    /// The Van's wheels were touched, or the shield ended while inside them.
    engine::Signal<> van_wheel_hit;
    /// The score doubler was caught.
    engine::Signal<engine::Area2D*> X2_hit;
    /// A shield bonus was caught.
    engine::Signal<engine::Area2D*> shield_hit;
    /// A magnet bonus was caught.
    engine::Signal<engine::Area2D*> magnet_hit;
    /// A bomb or a rush rocket hit the unshielded player.
    engine::Signal<engine::Area2D*> bomb_hit;
    /// The laser beam hit the unshielded player.
    engine::Signal<> laser_hit;
    /// A bonus switched on and its stock went down: the run refreshes the stock labels.
    engine::Signal<> refresh_bonuses_quantity;
    /// A remark with points should rise (dodges, idling, death).
    engine::Signal<std::string, int> show_compliment;
    /// The player has turned to the Van for the dialog.
    engine::Signal<> dialog_pos_setted;
    /// The player died (the event `dead`; the operation of that name runs the death).
    engine::Signal<> dead_signal;

    // --- operations ---
    /// The death sequence; only the first call acts, and none while invulnerable.
    void dead();
    /// The death sequence even while invulnerable (the kill key); only the first death acts.
    void kill();
    /// Adds health, scaled by the screen's area factor; the drain bounds it.
    void add_hp(double value);
    /// Current health.
    double get_current_hp() const { return player_current_hp; }
    /// Sets the drain factor of events.
    void set_hp_multiplier(double value) { slowing_multiplier = value; }
    /// Freezes the drain at full health and stops the size following it.
    void reset_and_stop_hp_timer();
    /// Lets the drain run and the size follow health again.
    void start_hp_timer();
    /// Maximum health from G.PLAYER_LIVETIME and the screen; current health is kept.
    void set_new_livitime();
    /// Edge wraparound on.
    void enable_teleporting() { should_teleporting = true; }
    /// Edge wraparound off; the clamp still holds the player in view.
    void disable_teleporting() { should_teleporting = false; }
    /// Asks the shield to switch on.
    void shield_enabling();
    /// Asks the magnet to switch on.
    void magnet_enabling();
    /// Asks for a return to the base speed.
    void speed_up();
    /// Asks for a slower speed.
    void speed_down(double value);
    /// Turns to the Van for a dialog and tells the run.
    void set_dialog_pos();
    /// Tints the figure with the background or the flex effect's white.
    void color_sprites_control();
    /// Glowing eyes for the flex effect.
    void set_flex_effect_eyes();
    /// Normal eyes again.
    void set_normal_eyes();
    /// Magnet particle amount by graphics level 0, 1 or 2.
    void set_magnet_particles_q(int level);

    bool get_is_player_dead() const override { return is_player_dead; }
    bool get_is_magnet_active() const override { return is_magnet_active; }

    // --- parts ---
    /// The overlap area that reports contacts.
    engine::Area2D* player_area() const { return player_area_; }
    /// The layered figure.
    Character* figure() const { return figure_; }
    /// The magnet.
    MagnetArea* magnet() const { return magnet_; }
    /// The shield.
    Shield* shield() const { return shield_; }

    void ready() override;
    void physics_process(double dt) override;
    void process(double dt) override;
    void input(const engine::InputEvent& event) override;

  private:
    void read_controls();
    void apply_size();
    void update_look();
    void wrap_and_clamp();
    void drain(double dt);
    bool parent_is_main() const;

    void _on_PlayerArea_area_entered(engine::Area2D* area);
    void _on_PlayerArea_area_exited(engine::Area2D* area);
    void _on_DodgeArea_area_exited(engine::Area2D* area);
    void _on_MagnetArea_area_entered(engine::Area2D* area);
    void _on_MagnetArea_area_exited(engine::Area2D* area);
    void _on_MagnetArea_magnet_activated();
    void _on_MagnetArea_magnet_deactivated();
    void _on_Shield_shield_activated();
    void _on_Shield_shield_deactivated();
    void _on_LowFlexTimer_timeout();
    void _on_SpeedChangeTimer_timeout() { should_speed_change = true; }
    void _on_ResetVelocity_timeout() { velocity = {}; }
    void connect_compliments();

    engine::Area2D* player_area_ = nullptr;
    engine::Area2D* dodge_area_ = nullptr;
    Character* figure_ = nullptr;
    MagnetArea* magnet_ = nullptr;
    Shield* shield_ = nullptr;
    engine::Particles2D* dead_particles_ = nullptr;
    engine::Timer* low_flex_timer_ = nullptr;
    engine::Timer* speed_change_timer_ = nullptr;
    bool death_started_ = false;  // set before the death's events go out, so listeners cannot start it again
};

}  // namespace quorvel
