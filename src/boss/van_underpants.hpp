#pragma once
// A projectile of the Van: underpants that wait in a volley, are fired at the player and fly off the screen.

#include <memory>
#include <string>

#include "engine/physics/area_2d.hpp"
#include "player/moving_hazard.hpp"

namespace engine {
class CollisionShape2D;
class Particles2D;
class Sprite;
class Timer;
class Tween;
class VisibilityNotifier2D;
}  // namespace engine

namespace quorvel {

class VanFight;

/// One projectile, a child of the Van scene; the player knows it by the "VanUnderpants" in its name.
class VanUnderpants : public engine::Area2D, public MovingHazard {
    QV_DUPLICABLE(VanUnderpants)
  public:
    /// A projectile named "VanUnderpants"; the scene builder adds its sprite, shapes, clouds and timers.
    explicit VanUnderpants(std::string name = "VanUnderpants") : engine::Area2D(std::move(name)) {}
    /// A copy takes the settings; the found parts belong to the original.
    VanUnderpants(const VanUnderpants& other);

    /// The attack it belongs to: "1.Common", "2.Ricochet" or "3.Shotgun".
    std::string und_type;
    /// Its place in the volley.
    int num = 0;
    /// Spread limit of the aim.
    double max_angle = 0.0;
    /// Heading, of unit length once fired and zero before.
    engine::Vec2 velocity;
    /// Pixels per second on a 1920-wide screen.
    double speed = 0.0;
    /// Spin in radians per second: of the sprite for ricochet projectiles, of the whole for shotgun ones.
    double rotation_speed = 0.0;
    /// Fired: it moves.
    bool should_move = false;
    /// Fired (read by the self-destruct check).
    bool is_shoted = false;
    /// It has been on the screen.
    bool entered_screen = false;
    /// Ricochet projectiles bounce off the top and bottom of the view while true.
    bool should_ricochet = true;
    /// Left edge of the camera's view.
    double min_x = 0.0;
    /// Right edge of the camera's view.
    double max_x = 0.0;
    /// Top edge of the camera's view.
    double min_y = 0.0;
    /// Bottom edge of the camera's view.
    double max_y = 0.0;

    /// A new copy of this template for volley position `num`.
    std::unique_ptr<VanUnderpants> spawn(int num) const;
    /// Fires the projectile; `num` is its index within the shot, `total_num` the size of its volley.
    void shot(int num, int total_num);
    /// Shows the spawn puff at `at` and holds it there while the projectile waits (a warning of where it
    /// comes in).
    void show_warning_at(engine::Vec2 at);
    /// The heading, zero while it waits (the player's dodge check reads it).
    engine::Vec2 get_velocity() const override { return velocity; }

    void ready() override;
    void process(double dt) override;

  private:
    /// How far past the screen's edge a projectile may go before it removes itself, in pixels.
    static constexpr float k_off_screen_margin = 300.0f;
    /// Seconds after firing at which a projectile that never showed removes itself.
    static constexpr double k_self_destruct_time = 3.0;
    /// Spin of a ricochet projectile's sprite, radians per second.
    static constexpr double k_ricochet_spin = 10.0;
    /// How fast a waiting projectile swings towards the player, per second per radian of difference.
    static constexpr float k_aim_turn_rate = 2.0f;

    VanFight* van_scene() const;
    void find_parts();
    void aim_spread(int num);
    void ricochet_heading();
    void move(double dt);
    void bounce();
    void set_view_bounds();
    float aim_turn(double dt) const;
    bool is_past_screen() const;
    void _on_SelfDistraction_timeout();

    engine::Sprite* sprite_ = nullptr;
    engine::CollisionShape2D* collision_ = nullptr;
    engine::CollisionShape2D* ricochet_collision_ = nullptr;
    engine::Particles2D* spawn_particles_ = nullptr;
    engine::Particles2D* shot_particles_ = nullptr;
    engine::Timer* self_distraction_ = nullptr;
    engine::Tween* tween_ = nullptr;
    engine::VisibilityNotifier2D* notifier_ = nullptr;
    bool holds_warning_ = false;
    engine::Vec2 warning_at_;
};

}  // namespace quorvel
