#pragma once
// An area that knows its own motion, so that passing the player counts as a dodge only while it flies.

#include "engine/core/math.hpp"

namespace quorvel {

/// A hazard's area with a velocity of its own (the Van's projectiles).
class MovingHazard {
  public:
    virtual ~MovingHazard() = default;
    /// The area's current velocity; zero while it lies still.
    virtual engine::Vec2 get_velocity() const = 0;
};

}  // namespace quorvel
