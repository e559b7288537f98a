#pragma once
// The left border of the Van fight: while its slide runs it tells the player how far left it may go.

#include "engine/draw/node_2d.hpp"

namespace quorvel {

/// The fight's left border in the run scene; its child "LeftPos" marks the border's x.
class Barrier : public engine::Node2D {
    QV_DUPLICABLE(Barrier)
  public:
    /// A border named "Barrier".
    explicit Barrier(std::string name = "Barrier") : engine::Node2D(std::move(name)) {}

    /// While true, every frame writes the x of "LeftPos" into `G.LEFT_BORDER_POS_X`.
    bool tween_started = false;

    void ready() override;
    void process(double dt) override;
};

}  // namespace quorvel
