/*
 * Ties a shape to its parent area while both are in the tree, and draws it for debugging.
 */
#include "engine/physics/collision_shape_2d.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

void CollisionShape2D::set_disabled_deferred(bool on) {
    if (!get_tree()) {
        disabled_ = on;
        return;
    }
    // Inside a tree the switch is queued, so `is_disabled` can still give the old value right
    // after this call.
    PhysicsWorld::of(*get_tree())->queue_shape_switch(this, on);
}

void CollisionShape2D::enter_tree() {
    // Only a direct parent counts; under any other node the shape belongs to no area.
    area_ = dynamic_cast<Area2D*>(get_parent());
    if (area_) area_->shapes_.push_back(this);
}

void CollisionShape2D::exit_tree() {
    // Uses the area remembered on entry, so the shape leaves the same list it joined.
    if (area_) std::erase(area_->shapes_, this);
    area_ = nullptr;
}

void CollisionShape2D::draw(Canvas& canvas) {
    if (!debug_draw) return;
    Color c = disabled_ ? Color{0.6f, 0.6f, 0.6f, 0.35f} : Color{0.2f, 0.6f, 1.0f, 0.35f};
    switch (shape.kind) {
        case Shape2D::Kind::Circle:
            canvas.draw_circle({}, shape.radius, c);
            break;
        case Shape2D::Kind::Rectangle:
            // Extents are half sizes: (20, 10) draws 40 x 20 around the origin.
            canvas.draw_rect({-shape.extents, shape.extents * 2.0f}, c);
            break;
        case Shape2D::Kind::Capsule:
            // `height` runs between the cap centres, so height 40 with radius 10 spans 60 in all.
            canvas.draw_line({0, -shape.height * 0.5f}, {0, shape.height * 0.5f}, c, shape.radius * 2.0f);
            canvas.draw_circle({0, -shape.height * 0.5f}, shape.radius, c);
            canvas.draw_circle({0, shape.height * 0.5f}, shape.radius, c);
            break;
        case Shape2D::Kind::Segment:
            canvas.draw_line(shape.a, shape.b, c, 3.0f);
            break;
    }
}

}  // namespace engine
