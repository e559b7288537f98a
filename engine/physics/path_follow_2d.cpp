/*
 * Turns a distance along the parent's curve into this node's position and rotation. The setters
 * bring the distance into range, store it and call update_position, which places the node from the
 * baked curve. The curve is fetched from the parent on each call, never cached.
 */
#include "engine/physics/path_follow_2d.hpp"

#include "engine/physics/curve_2d.hpp"
#include "engine/physics/path_2d.hpp"

namespace engine {

const Curve2D* PathFollow2D::curve() const {
    auto* path = dynamic_cast<const Path2D*>(get_parent());
    return path ? path->curve.get() : nullptr;
}

void PathFollow2D::set_offset(float offset) {
    const Curve2D* c = curve();
    float length = c ? c->get_baked_length() : 0.0f;
    // Exactly the length is the end of the path even when looping, so a fraction of 1 reaches the end.
    if (length > 0.0f && !(loop && offset == length))
        offset = loop ? wrapf(offset, 0.0f, length) : clamp(offset, 0.0f, length);
    // With no curve or zero length the offset is kept as given, and enter_tree can place it later.
    offset_ = offset;
    update_position();
}

float PathFollow2D::get_unit_offset() const {
    const Curve2D* c = curve();
    float length = c ? c->get_baked_length() : 0.0f;
    return length > 0.0f ? offset_ / length : 0.0f;
}

void PathFollow2D::set_unit_offset(float fraction) {
    const Curve2D* c = curve();
    set_offset(fraction * (c ? c->get_baked_length() : 0.0f));
}

void PathFollow2D::update_position() {
    const Curve2D* c = curve();
    if (!c || c->get_point_count() == 0) return;
    Vec2 p = c->interpolate_baked(offset_);
    if (rotate) {
        Vec2 t = c->tangent_baked(offset_);
        // A quarter turn of the tangent: travel along (1, 0) gives (0, 1).
        Vec2 n{-t.y, t.x};
        position = p + t * h_offset + n * v_offset;
        rotation = t.angle();
    } else {
        position = p + Vec2{h_offset, v_offset};
    }
}

}  // namespace engine
