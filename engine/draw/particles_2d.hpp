#pragma once
// A CPU particle emitter: a fixed pool of particles spawned over their lifetime, drawn in one batch.

#include <memory>
#include <vector>

#include "engine/draw/node_2d.hpp"
#include "engine/draw/texture.hpp"

namespace engine {

/// One stop of a colour ramp.
struct ColorStop {
    float offset;  ///< 0 at a particle's birth, 1 at its death
    Color color;   ///< colour there
};

/// One point of a scale curve.
struct ScaleStop {
    float offset;  ///< 0 at a particle's birth, 1 at its death
    float scale;   ///< scale factor there
};

/// Emits `amount` particles per `lifetime`; every draw comes from `engine::decor_rng()`, so a seed replays it
/// and the graphics level never shifts the run's own draws.
class Particles2D : public Node2D {
    QV_DUPLICABLE(Particles2D)
  public:
    /// Where particles are born.
    enum class EmissionShape { Point, Circle, Rectangle };

    /// An emitter that emits.
    explicit Particles2D(std::string name = "Particles2D") : Node2D(std::move(name)) {}

    /// New particles are born while true.
    bool emitting = true;
    /// Emits one cycle and then stops by itself.
    bool one_shot = false;
    /// Seconds each particle lives.
    double lifetime = 1.0;
    /// 0 spreads births over the cycle, 1 releases them all at once.
    float explosiveness = 0.0f;
    /// Share of a particle's lifetime that may be cut at random (0..1).
    float lifetime_randomness = 0.0f;
    /// Multiplies the passing of time.
    double speed_scale = 1.0;
    /// Particles move with the emitter when true; they stay where they were born when false.
    bool local_coords = true;
    /// Where particles are born.
    EmissionShape emission_shape = EmissionShape::Point;
    /// Radius of the circular birth area.
    float emission_radius = 0.0f;
    /// Half size of the rectangular birth area.
    Vec2 emission_extents;
    /// Main direction of flight.
    Vec2 direction{1.0f, 0.0f};
    /// Largest deviation from the direction, in degrees.
    float spread = 45.0f;
    /// Starting speed in units per second.
    float initial_velocity = 0.0f;
    /// Share of the speed that may be cut at random (0..1).
    float initial_velocity_random = 0.0f;
    /// Acceleration in units per second squared.
    Vec2 gravity{0.0f, 98.0f};
    /// Speed lost per second.
    float damping = 0.0f;
    /// Starting angle in degrees.
    float angle = 0.0f;
    /// Share of the angle drawn at random (0..1).
    float angle_random = 0.0f;
    /// Spin in degrees per second.
    float angular_velocity = 0.0f;
    /// Share of the spin drawn at random (0..1).
    float angular_velocity_random = 0.0f;
    /// Size factor of every particle.
    float scale_amount = 1.0f;
    /// Share of the size that may be cut at random (0..1).
    float scale_amount_random = 0.0f;
    /// Size over a particle's life; empty keeps it constant.
    std::vector<ScaleStop> scale_curve;
    /// Base colour of every particle.
    Color color;
    /// Colour over a particle's life, multiplied with `color`; empty keeps it constant.
    std::vector<ColorStop> color_ramp;
    /// The particle picture; none draws small squares.
    std::shared_ptr<Texture> texture;

    /// Number of particles in the pool.
    void set_amount(int amount);
    /// Number of particles in the pool.
    int get_amount() const { return amount_; }
    /// Starts the cycle again with no particles alive, emitting.
    void restart();
    /// Number of particles alive now.
    int alive_count() const;
    /// The colour of the ramp at a point of life (0..1), times `color`.
    Color color_at(float life) const;

    void enter_tree() override { set_internal_process(true); }
    void internal_process(double dt) override;
    void draw(Canvas& canvas) override;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float life = 1.0f;
        float rotation = 0.0f;
        float spin = 0.0f;
        float scale = 1.0f;
        bool alive = false;
    };
    void spawn(Particle& p, float age);
    float scale_at(float life) const;

    int amount_ = 8;
    double cycle_ = 0.0;
    bool finishing_ = false;
    std::vector<Particle> pool_;
    std::vector<CanvasVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
