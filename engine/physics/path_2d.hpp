#pragma once
// A path in the scene: a curve in this node's coordinates, so scaling the node scales the path.

#include <memory>

#include "engine/draw/node_2d.hpp"
#include "engine/physics/curve_2d.hpp"

namespace engine {

/// Holds a curve for `PathFollow2D` children.
class Path2D : public Node2D {
    QV_DUPLICABLE(Path2D)
  public:
    /// A path with an empty curve.
    explicit Path2D(std::string name = "Path2D")
        : Node2D(std::move(name)), curve(std::make_shared<Curve2D>()) {}

    /// The curve (may be shared between copies).
    std::shared_ptr<Curve2D> curve;
    /// Draws the path as a thin line (a debugging aid).
    bool debug_draw = false;

    void draw(Canvas& canvas) override;
};

}  // namespace engine
