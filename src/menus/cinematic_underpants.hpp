#pragma once
// CinematicUnderpants: the pair of underpants of the cinematic's second shot. It rides a path, gathers in a
// cloud of twinkles and pops into sight in a burst.

#include "engine/physics/path_follow_2d.hpp"

namespace engine {
class CanvasItem;
class Particles2D;
}  // namespace engine

namespace quorvel {

/// A follower with children "Underpants" (hidden at start), "SpawnParticles" and "ExplosionParticles".
class CinematicUnderpants : public engine::PathFollow2D {
  public:
    /// A follower named "FourthUnderpantsPos".
    explicit CinematicUnderpants(std::string name = "FourthUnderpantsPos");

    /// Starts the twinkles the underpants gather in.
    void emit_spawn_particles();
    /// Shows the underpants in a burst; the twinkles stop.
    void emit_explosion_particles();

    void ready() override;

  private:
    engine::CanvasItem* underpants_ = nullptr;
    engine::Particles2D* spawn_ = nullptr;
    engine::Particles2D* explosion_ = nullptr;
};

}  // namespace quorvel
