/*
 * Converts between a node's own position, rotation and scale and layer coordinates by undoing the
 * parent's global transform.
 */
#include "engine/draw/node_2d.hpp"

namespace engine {

void Node2D::set_transform(const Transform2D& t) {
    position = t.origin;
    rotation = t.rotation();
    scale = t.scale();
}

Transform2D Node2D::parent_global_transform() const {
    if (const CanvasItem* p = drawable_parent()) return p->get_global_transform();
    return {};
}

void Node2D::set_global_position(Vec2 p) {
    position = parent_global_transform().affine_inverse().xform(p);
}

void Node2D::set_global_rotation(float r) {
    rotation = r - parent_global_transform().rotation();
}

void Node2D::set_global_transform(const Transform2D& t) {
    set_transform(parent_global_transform().affine_inverse() * t);
}

void Node2D::look_at(Vec2 point) {
    Vec2 from = get_global_position();
    // Only the difference between the wanted and the current global angle is added, so the
    // parent's rotation need not be known here.
    rotation += (point - from).angle() - get_global_rotation();
}

}  // namespace engine
