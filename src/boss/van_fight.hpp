#pragma once
// VanFight: the Van boss fight. It brings the Van in, follows the player's height, plays the attack table,
// forms and fires the volleys, runs the lunges, changes the face when beaten and makes the Van leave.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boss/van_attack.hpp"
#include "engine/core/signal.hpp"
#include "engine/draw/node_2d.hpp"

namespace engine {
class AnimationPlayer;
class CollisionShape2D;
class Curve2D;
class Particles2D;
class Path2D;
class PathFollow2D;
class Sprite;
class Timer;
class Tween;
}  // namespace engine

namespace quorvel {

class Van;
class VanFace;
class VanFightHost;
class VanUnderpants;
class VanWheel;

/// The root of the Van scene, added by the run as its child "VanTesting".
class VanFight : public engine::Node2D {
    QV_DUPLICABLE(VanFight)
  public:
    /// A fight named "VanTesting"; the scene builder adds the body, the path, clouds, timers and animations.
    VanFight();
    /// A copy takes the scene's data (tables, curves, animations, the projectile template), not the found
    /// parts.
    VanFight(const VanFight& other);
    ~VanFight() override;

    // --- scene data ---
    /// The attacks in the order they are played.
    VanAttackList ATTACKS_LIST = default_van_attacks();
    /// The curves the attacks' "Spawn_Map" names, in the scene's coordinates for a Van on the left.
    std::map<std::string, std::shared_ptr<engine::Curve2D>> spawn_maps;
    /// Fills the animation player of a live copy with "van_appearing", "van_appearing_short" and
    /// "van_disappearing", whose tracks drive that copy's nodes.
    std::function<void(VanFight&)> build_animations;
    /// The projectile every volley is copied from.
    std::unique_ptr<VanUnderpants> VanUnderpantsScene;
    /// How far inside the camera's view a shotgun projectile's spawn puff shows while it waits out of sight.
    float shotgun_warning_inset = 40.0f;

    // --- fight state, by the game's names ---
    /// Index of the current attack in the table.
    int attack_num = 0;
    /// Key of the current attack; every new projectile reads it.
    std::string attack_type;
    /// Projectiles fired per shot in the current attack.
    int underpants_per_shot = 0;
    /// Projectiles per volley in the current attack.
    int underpants_per_spawn = 0;
    /// Projectiles in the current attack.
    int total_underpants_q = 0;
    /// Aim accuracy of the current attack; projectiles read it.
    double accuracity = 0.0;
    /// Seconds between shots of one volley.
    double time_between_shots = 0.0;
    /// Seconds from a spent volley to the next.
    double time_for_next_spawn = 0.0;
    /// Seconds from a spent attack to the next.
    double time_for_next_attack_type = 0.0;
    /// Projectile speed of the current attack; projectiles read it.
    double underpants_speed = 0.0;
    /// Seconds from a volley's forming to its first shot.
    double time_before_first_shot = 0.0;
    /// Projectiles shot in the current attack.
    int shoted_underants_q = 0;
    /// Projectiles shot from the current volley.
    int shoted_underpants_per_spawn = 0;
    /// The arrival animation has ended.
    bool is_van_spawned = false;
    /// The attacks have begun; the Van follows the player's height from then on.
    bool was_first_dialog_showed = false;
    /// The lunges have begun; the following stops.
    bool is_last_attack = false;
    /// Lunges in the last attack.
    int last_attacks_q = 3;
    /// Lunges asked for so far.
    int last_attack_counter = 0;
    /// Seconds between the end of a lunge and the next.
    double pause_between_last_attacks = 1.0;
    /// Relative error of a lunge's target.
    double last_attack_inaccuracy = 0.065;
    /// Left bound of the Van: 10 % of the screen width.
    double min_x = 0.0;
    /// Right bound of the Van: 90 % of the screen width.
    double max_x = 0.0;
    /// Upper bound of the Van: 10 % of the screen height.
    double min_y = 0.0;
    /// Lower bound of the Van: 90 % of the screen height.
    double max_y = 0.0;
    /// The scene's child count when it entered the run, before any projectile.
    int normal_children_q = 0;
    /// The body's position when the shaking began.
    engine::Vec2 pos_before_shaking;

    // --- events ---
    /// The arrival animation has ended.
    engine::Signal<> van_spawned;
    /// The Van has been beaten for the first time (the second dialog has never been shown).
    engine::Signal<> van_defeated;

    // --- operations ---
    /// Where the run places the scene: on the joystick's side, at 15 % or 85 % of the width and 40 % of the
    /// height.
    engine::Vec2 set_glob_pos() const;
    /// Starts the attack at `attack_num`.
    void set_new_attack_properties();
    /// Makes the Van leave: waiting projectiles go, the gate opens, and 3 s later the run is told.
    void van_get_out();
    /// Changes the face: "panic" (popped eyes) or "defeat" (dizzy, and the body shakes).
    void change_skin(const std::string& skin);
    /// Sets the cloud densities for a graphics level (0 low, 1 medium, 2 high).
    void set_particles_q(int level);
    /// The vertical step that follows the player's height over `delta` seconds; zero while the Van does not
    /// follow.
    float get_shift(double delta) const;
    /// The vector from the body to the player, cut down to unit length when longer.
    engine::Vec2 get_pos_dif_normalized();
    /// True when the joystick sits on the right half, so the Van stands on the right.
    bool is_on_right_side() const;

    // --- parts, found by name when the scene starts ---
    /// The Van's body.
    Van* get_body() const { return body_; }
    /// The path the volleys form on.
    engine::Path2D* get_spawn_path() const { return spawn_path_; }
    /// The follower on the spawn path.
    engine::PathFollow2D* get_spawn_location() const { return spawn_location_; }
    /// The scene's animation player.
    engine::AnimationPlayer* get_animation_player() const { return animation_player_; }
    /// The value animator of the lunges.
    engine::Tween* get_lunge_tween() const { return lunge_tween_; }
    /// The wheels on the body.
    const std::vector<VanWheel*>& get_wheels() const { return wheels_; }
    /// True once the Van has started to leave.
    bool is_leaving() const { return is_leaving_; }

    void ready() override;
    void physics_process(double dt) override;

  private:
    /// Seconds from the start of the attacks to the first volley.
    static constexpr double k_first_attack_delay = 3.0;
    /// Seconds from the last projectile's going to the wheels' spin-up.
    static constexpr double k_after_shotgun_wait = 3.0;
    /// Seconds the wheels spin up before the first lunge.
    static constexpr double k_spin_up_wait = 2.0;
    /// Seconds from the start of leaving to the end of the fight.
    static constexpr double k_deleting_wait = 3.0;
    /// Share of the screen kept free on each side of the Van's bounds.
    static constexpr double k_bounds_margin = 0.1;
    /// A lunge covers this share of the screen width per second before its clamp.
    static constexpr double k_lunge_speed = 0.28;
    /// Shortest lunge, seconds.
    static constexpr double k_lunge_min_time = 2.0;
    /// Longest lunge, seconds.
    static constexpr double k_lunge_max_time = 3.0;
    /// The first lunge is this much longer, so the player can read it.
    static constexpr double k_first_lunge_factor = 1.8;
    /// Largest offset of the shaking body on each axis, pixels.
    static constexpr float k_shake_amplitude = 5.0f;
    /// How far outside the screen's side the shotgun volleys form, pixels.
    static constexpr float k_shotgun_off_screen = 100.0f;

    void find_parts();
    VanFightHost* host() const;
    void play_or_finish(const std::string& name);
    bool player_alive() const;
    void stop_attack_chain();

    // arrival, faces and leaving
    void _on_AnimationPlayer_animation_finished(const std::string& name);
    void _on_ShakingTimer_timeout();
    void _on_DeletingTimer_timeout();
    void remove_when_gone();
    void set_wheels_collision(bool on);

    // attacks
    void spawn_volley();
    void place_projectile(VanUnderpants* projectile, float fraction);
    void _on_TimeBeforeShot_timeout();
    void shoot();
    void _on_TimeForNextAttackType_timeout();
    void _on_ShotgunUnderpantsChecking_timeout();
    void _on_TimeAfterShotgunAttack_timeout();
    void _on_LastAttackStartSpin_timeout();
    void last_attack();
    void _on_Tween_tween_completed();
    void _on_PauseBetweenLastAttacks_timeout();
    void fight_won();

    engine::Timer* timer(const char* name) const;

    Van* body_ = nullptr;
    VanFace* face_ = nullptr;
    std::vector<VanWheel*> wheels_;
    engine::CollisionShape2D* wheels_shape_ = nullptr;
    engine::Path2D* spawn_path_ = nullptr;
    engine::PathFollow2D* spawn_location_ = nullptr;
    engine::AnimationPlayer* animation_player_ = nullptr;
    engine::Tween* lunge_tween_ = nullptr;
    engine::Node2D* dungeon_ = nullptr;
    std::vector<engine::Particles2D*> clouds_;
    bool is_leaving_ = false;
    bool has_disappeared_ = false;
    bool was_run_told_ = false;
};

}  // namespace quorvel
