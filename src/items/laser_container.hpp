#pragma once
// LaserContainer: the outer holder of the laser divider, directly under the run's root.

#include "engine/core/math.hpp"
#include "engine/draw/node_2d.hpp"

namespace quorvel {

/// Covers the screen at the world's origin; it holds "LaserDivider" and logs its size when the run starts.
class LaserContainer : public engine::Node2D {
  public:
    /// A container named "LaserDividerContainer".
    explicit LaserContainer(std::string name = "LaserDividerContainer");

    /// The area the container covers: the screen, from `G.SCREEN_SIZE` when it becomes ready.
    engine::Vec2 size;

    void ready() override;
};

}  // namespace quorvel
