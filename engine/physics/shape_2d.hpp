#pragma once
// Collision shapes and the overlap test between two of them placed in the world.

#include "engine/core/math.hpp"

namespace engine {

/// A collision shape in its node's own coordinates.
struct Shape2D {
    /// The shape's kind.
    enum class Kind { Circle, Rectangle, Capsule, Segment };

    Kind kind = Kind::Circle;    ///< which of the fields below apply
    float radius = 10.0f;        ///< circle and capsule radius
    Vec2 extents{10.0f, 10.0f};  ///< rectangle half size
    float height = 20.0f;        ///< capsule: distance between the centres of its two round ends (vertical)
    Vec2 a;                      ///< segment start
    Vec2 b{0.0f, 20.0f};         ///< segment end

    /// A circle of radius `r`.
    static Shape2D circle(float r);
    /// A rectangle of half size `extents`.
    static Shape2D rectangle(Vec2 extents);
    /// A vertical capsule of radius `r` whose round ends' centres are `height` apart.
    static Shape2D capsule(float r, float height);
    /// A segment from `a` to `b`.
    static Shape2D segment(Vec2 a, Vec2 b);
};

/// A shape placed in the world: a swept disc (circle, capsule, segment) or a convex quadrilateral.
struct PlacedShape {
    bool polygon = false;  ///< true for a rectangle
    Vec2 p0, p1;           ///< the swept disc's spine (equal for a circle)
    float r = 0.0f;        ///< the swept disc's radius (0 for a segment)
    Vec2 corners[4];       ///< the rectangle's corners, in order
    Rect2 bounds;          ///< axis-aligned bounds, for quick rejection
};

/// Places a shape with a transform (non-uniform scale enlarges round shapes to the larger axis).
PlacedShape place_shape(const Shape2D& shape, const Transform2D& t);
/// True when two placed shapes overlap or touch.
bool shapes_overlap(const PlacedShape& a, const PlacedShape& b);
/// Squared distance between two segments.
float segment_segment_distance_sq(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2);

}  // namespace engine
