#pragma once
// Laser: the beam of the laser divider. It comes up on a screen edge, sweeps across four times and goes out.

#include <array>
#include <string>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/draw/node_2d.hpp"

namespace engine {
class AnimationPlayer;
class Area2D;
class CollisionShape2D;
class Particles2D;
class Path2D;
class PathFollow2D;
class Tween;
}  // namespace engine

namespace quorvel {

class LaserBeam;

/// The beam's controller. Its scene: "LaserPath" (a path round the edges of the 1920 x 1080 reference frame,
/// clockwise from the top-left corner) with the follower "PathFollow2D", which carries "BeamMount" and under
/// it the overlap area "LaserBeamArea" with "Beam" (and its "AnimationPlayer"), "CollisionShape2D", "Tween",
/// "RootEffects" and "Sparks".
class Laser : public engine::Node2D {
  public:
    /// Where the laser is in its event.
    enum class State { Hidden, Appearing, Sweeping, Disabling };

    /// One sweep: its direction, its end in the path's reference frame and its length in seconds.
    struct Sweep {
        std::string axis;     ///< "x" or "y"
        engine::Vec2 target;  ///< where the follower ends, in the reference frame
        double duration;      ///< seconds
    };

    /// A hidden laser named "Laser".
    explicit Laser(std::string name = "Laser");

    /// Sweeps per event.
    static constexpr int MAX_MOVES = 4;

    /// Raised once per event, after the last sweep.
    engine::Signal<> laser_disabled;

    /// Sweeps completed in the current event.
    int moves_counter = 0;
    /// The four candidate start offsets of this event, as fractions of the path's length.
    double rnd_1 = 0.0, rnd_2 = 0.0, rnd_3 = 0.0, rnd_4 = 0.0;
    /// Direction of the current sweep, "x" or "y".
    std::string axis = "x";

    // --- values set in the scene ---
    /// The four bands the start offsets are drawn from, one on each edge (top, right, bottom, left).
    std::array<std::pair<double, double>, 4> offset_bands{
        {{0.04, 0.2}, {0.37, 0.43}, {0.56, 0.75}, {0.87, 0.94}}};
    /// Largest tilt of the beam either way, in degrees.
    float max_tilt_degrees = 5.0f;
    /// Seconds of a sweep along x on a 1920-wide screen, before the mode's factor.
    double x_move_time = 2.5;
    /// Seconds of a sweep along y on a 1080-high screen, before the mode's factor.
    double y_move_time = 2.0;
    /// Share of the screen a sweep ends at when it starts past the middle.
    float near_share = 0.15f;
    /// Share of the screen a sweep ends at when it starts before the middle (or on it).
    float far_share = 0.85f;
    /// Height of the beam picture on the reference screen, in pixels.
    float beam_height = 72.0f;
    /// Height of the aiming line on the reference screen, in pixels.
    float warning_height = 24.0f;
    /// Sparks along the beam at the graphics levels low, medium and high.
    std::array<int, 3> beam_spark_amounts{10, 24, 48};
    /// Sparks spat from the emitter at the graphics levels low, medium and high.
    std::array<int, 3> root_spark_amounts{6, 12, 22};

    /// Starts an event: draws the offsets and the tilt, places the beam and makes it appear.
    void set_new_pos();
    /// Turns the beam's collision off (at the end of the step) and plays "disabling"; again, it changes
    /// nothing.
    void disable_all();
    /// Places the beam at a fraction of the path's length with a tilt in degrees, and makes it appear.
    void place_beam(float unit_offset, float tilt_degrees);
    /// The sweep a beam makes from `reference_position` (its place on the path) and `screen_position`.
    Sweep sweep_for(engine::Vec2 reference_position, engine::Vec2 screen_position, engine::Vec2 screen_size,
                    double time_mult) const;
    /// Fits the path, the beam's length and the animation speed to `G.SCREEN_SIZE` and `G.LASER_TIME_MULT`.
    void fit_to_screen();
    /// Sets the spark amounts for a graphics level (0 low, 1 medium, 2 high).
    void set_particles_q(int level);

    /// Where the laser is in its event.
    State get_state() const { return state_; }
    /// The follower's position in the path's reference frame.
    engine::Vec2 reference_position() const;
    /// The follower that carries the beam.
    engine::PathFollow2D* get_follower() const { return follower_; }
    /// The beam's overlap area "LaserBeamArea".
    engine::Area2D* get_beam_area() const { return area_; }
    /// The beam's line-shaped collision.
    engine::CollisionShape2D* get_beam_shape() const { return shape_; }
    /// The player of "Appearing" and "disabling".
    engine::AnimationPlayer* get_beam_animation() const { return animation_; }
    /// The beam graphic.
    LaserBeam* get_beam() const { return beam_; }

    void ready() override;

  private:
    void _on_AnimationPlayer_animation_finished(const std::string& name);
    void _on_Tween_tween_all_completed();
    void make_move();
    engine::Vec2 path_scale() const;

    State state_ = State::Hidden;
    engine::Path2D* path_ = nullptr;
    engine::PathFollow2D* follower_ = nullptr;
    engine::Node2D* mount_ = nullptr;
    engine::Area2D* area_ = nullptr;
    engine::CollisionShape2D* shape_ = nullptr;
    engine::Tween* tween_ = nullptr;
    engine::AnimationPlayer* animation_ = nullptr;
    LaserBeam* beam_ = nullptr;
    engine::Node2D* root_effects_ = nullptr;
    engine::Particles2D* sparks_ = nullptr;
    engine::Particles2D* root_sparks_ = nullptr;
};

}  // namespace quorvel
