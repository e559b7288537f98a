#pragma once
// A path made of points joined by straight lines or cubic curves, measured along its length.

#include <vector>

#include "engine/core/math.hpp"

namespace engine {

/// Points with optional in and out handles; positions are looked up by distance along the path.
class Curve2D {
  public:
    /// Adds a point (at the end, or before `index`); handles are relative to the point.
    void add_point(Vec2 position, Vec2 in = {}, Vec2 out = {}, int index = -1);
    /// Moves a point.
    void set_point_position(int index, Vec2 position);
    /// Sets a point's incoming handle.
    void set_point_in(int index, Vec2 in);
    /// Sets a point's outgoing handle.
    void set_point_out(int index, Vec2 out);
    /// Removes a point.
    void remove_point(int index);
    /// Removes every point.
    void clear_points();
    /// Number of points.
    int get_point_count() const { return static_cast<int>(points_.size()); }
    /// A point's position.
    Vec2 get_point_position(int index) const;
    /// Length of the whole path.
    float get_baked_length() const;
    /// The position at a distance along the path (clamped to its ends).
    Vec2 interpolate_baked(float offset) const;
    /// The unit direction of travel at a distance along the path.
    Vec2 tangent_baked(float offset) const;
    /// The position on the segment `index` at `t` (0..1) of its way.
    Vec2 interpolate(int index, float t) const;
    /// The measured points (straight lines are exact, curves are cut into short pieces).
    const std::vector<Vec2>& get_baked_points() const;

  private:
    struct Point {
        Vec2 position, in, out;
    };
    void bake() const;
    int piece_at(float offset) const;

    std::vector<Point> points_;
    mutable bool dirty_ = true;
    mutable std::vector<Vec2> baked_;
    mutable std::vector<float> lengths_;
};

}  // namespace engine
