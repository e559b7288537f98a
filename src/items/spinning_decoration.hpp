#pragma once
// SpinningDecoration: a decorative sprite that turns clockwise by a small random step every physics step.

#include "engine/draw/sprite.hpp"

namespace quorvel {

/// A sprite that spins unevenly, like a tumbling star.
class SpinningDecoration : public engine::Sprite {
    QV_DUPLICABLE(SpinningDecoration)
  public:
    /// A decoration named "SpinningDecoration".
    explicit SpinningDecoration(std::string name = "SpinningDecoration");

    /// Smallest turn per physics step, in radians.
    float min_turn = 0.01f;
    /// Largest turn per physics step, in radians.
    float max_turn = 0.05f;

    void ready() override;
    void physics_process(double dt) override;
};

}  // namespace quorvel
