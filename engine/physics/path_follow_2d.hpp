#pragma once
// A node placed along its parent path by distance or by a fraction of the path's length.

#include "engine/draw/node_2d.hpp"

namespace engine {

class Curve2D;

/// Sits on the curve of its parent `Path2D`; its children travel with it.
class PathFollow2D : public Node2D {
    QV_DUPLICABLE(PathFollow2D)
  public:
    /// A follower at the path's start.
    explicit PathFollow2D(std::string name = "PathFollow2D") : Node2D(std::move(name)) {}

    /// Turns the follower along the direction of the path.
    bool rotate = true;
    /// Offsets past either end wrap around instead of stopping there.
    bool loop = true;
    /// Shift along the path's direction (or along x without rotation).
    float h_offset = 0.0f;
    /// Shift across the path's direction (or along y without rotation).
    float v_offset = 0.0f;

    /// Places the follower at a distance along the path.
    void set_offset(float offset);
    /// The distance along the path.
    float get_offset() const { return offset_; }
    /// Places the follower at a fraction (0..1) of the path's length.
    void set_unit_offset(float fraction);
    /// The distance as a fraction of the path's length.
    float get_unit_offset() const;
    /// Moves the follower to its offset again (after the path changed).
    void update_position();

    void enter_tree() override { update_position(); }

  private:
    const Curve2D* curve() const;
    float offset_ = 0.0f;
};

}  // namespace engine
