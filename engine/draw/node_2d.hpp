#pragma once
// A drawable with a position, a rotation and a scale relative to its parent.

#include "engine/draw/canvas_item.hpp"

namespace engine {

/// A 2D node: position, rotation (radians) and scale compose into its transform.
class Node2D : public CanvasItem {
    QV_DUPLICABLE(Node2D)
  public:
    /// A node at the origin.
    explicit Node2D(std::string name = "Node2D") : CanvasItem(std::move(name)) {}

    /// Position in the parent's coordinates.
    Vec2 position;
    /// Rotation in radians, clockwise on screen (y grows downwards).
    float rotation = 0.0f;
    /// Scale; a negative component mirrors.
    Vec2 scale{1.0f, 1.0f};

    Transform2D get_transform() const override { return Transform2D::from_parts(position, rotation, scale); }
    /// Sets position, rotation and scale from a transform.
    void set_transform(const Transform2D& t);
    /// Rotation in degrees.
    float get_rotation_degrees() const { return rad2deg(rotation); }
    /// Sets the rotation in degrees.
    void set_rotation_degrees(float d) { rotation = deg2rad(d); }
    /// Position in layer coordinates.
    Vec2 get_global_position() const { return get_global_transform().origin; }
    /// Moves the node so that its layer position becomes `p`.
    void set_global_position(Vec2 p);
    /// Rotation in layer coordinates.
    float get_global_rotation() const { return get_global_transform().rotation(); }
    /// Turns the node so that its rotation in layer coordinates becomes `r`.
    void set_global_rotation(float r);
    /// Scale in layer coordinates.
    Vec2 get_global_scale() const { return get_global_transform().scale(); }
    /// Places the node so that its layer transform becomes `t`.
    void set_global_transform(const Transform2D& t);
    /// Moves by an offset in the parent's coordinates.
    void translate(Vec2 offset) { position += offset; }
    /// Turns by `radians`.
    void rotate(float radians) { rotation += radians; }
    /// Turns the node's x axis towards a point in layer coordinates.
    void look_at(Vec2 point);
    /// A layer point in this node's coordinates.
    Vec2 to_local(Vec2 global_point) const {
        return get_global_transform().affine_inverse().xform(global_point);
    }
    /// A point of this node in layer coordinates.
    Vec2 to_global(Vec2 local_point) const { return get_global_transform().xform(local_point); }

  protected:
    /// The parent's layer transform (identity when the parent does not draw).
    Transform2D parent_global_transform() const;
};

}  // namespace engine
