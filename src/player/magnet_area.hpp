#pragma once
// The magnet bonus: an overlap area around the player with a ring, particles and a timed life.

#include "engine/core/signal.hpp"
#include "engine/physics/area_2d.hpp"
#include "player/ring_cycle.hpp"

namespace engine {
class CollisionShape2D;
class Particles2D;
class Timer;
}  // namespace engine

namespace quorvel {

class BonusRing;
class Player;

/// The magnet ("MagnetArea"): children "Magnet", "MagnetCollision", "MagnetParticles", and its two timers.
class MagnetArea : public engine::Area2D {
  public:
    /// A magnet named "MagnetArea".
    explicit MagnetArea(std::string name = "MagnetArea") : engine::Area2D(std::move(name)) {}

    /// Raised when the magnet switches on.
    engine::Signal<> magnet_activated;
    /// Raised when the blinking ends and the magnet switches off.
    engine::Signal<> magnet_deactivated;

    /// Seconds the blinking starts before the magnet's full time, so six blinks end on time.
    double blink_lead_time = 1.2;
    /// The ring's size before its shimmer.
    engine::Vec2 ring_scale{1.0f, 1.0f};
    /// Where the ring stands in its life.
    RingCycle cycle;

    /// Switches the magnet on, unless it is already on, the stock is empty or the player is dead.
    void magnet_enabling();

    /// The ring, or null.
    BonusRing* ring() const;
    /// The capture shape, or null.
    engine::CollisionShape2D* collision() const;
    /// The particles, or null.
    engine::Particles2D* particles() const;

    void ready() override;
    void physics_process(double dt) override;

  private:
    Player* player() const;
    void blink();
    void switch_off();
};

}  // namespace quorvel
