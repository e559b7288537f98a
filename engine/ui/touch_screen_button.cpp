/*
 * Lets one finger at a time hold a picture button. input() brings each touch into the node's
 * coordinates, tests it against the shape or the picture, and calls press() or release(). Both go
 * through finger_, the index of the holding finger or -1, which also picks the picture to draw.
 */
#include "engine/ui/touch_screen_button.hpp"

#include "engine/core/input_event.hpp"

namespace engine {

bool TouchScreenButton::touchscreen_present = false;

TouchScreenButton::TouchScreenButton(std::string name) : Node2D(std::move(name)) {}

void TouchScreenButton::enter_tree() {
    set_process_input(true);
}

void TouchScreenButton::exit_tree() {
    finger_ = -1;
}

bool TouchScreenButton::is_point_inside(Vec2 p) const {
    if (use_shape) {
        Vec2 c = shape_centered && normal ? normal->get_size() * 0.5f : Vec2{};
        PlacedShape me = place_shape(shape, Transform2D{{1, 0}, {0, 1}, c});
        // A circle of radius 0 is a point, so the physics overlap test doubles as a point test.
        PlacedShape dot = place_shape(Shape2D::circle(0.0f), Transform2D{{1, 0}, {0, 1}, p});
        return shapes_overlap(me, dot);
    }
    if (!normal) return false;
    Vec2 s = normal->get_size();
    // The far edges are outside: a picture 64 wide takes x from 0 up to, but not including, 64.
    return p.x >= 0 && p.y >= 0 && p.x < s.x && p.y < s.y;
}

Vec2 TouchScreenButton::get_touch_centre() const {
    if (use_shape && !shape_centered) return {};
    return normal ? normal->get_size() * 0.5f : Vec2{};
}

Rect2 TouchScreenButton::get_touch_rect() const {
    const Rect2 picture{{}, normal ? normal->get_size() : Vec2{}};
    if (!use_shape) return picture;
    const Vec2 c = shape_centered && normal ? normal->get_size() * 0.5f : Vec2{};
    // Radius 20 centred on a 100x60 picture gives c = (50, 30) and a 40x40 box at (30, 10).
    if (shape.kind == Shape2D::Kind::Circle)
        return {c - Vec2{shape.radius, shape.radius}, Vec2{2, 2} * shape.radius};
    if (shape.kind == Shape2D::Kind::Rectangle) return {c - shape.extents, shape.extents * 2.0f};
    return picture;
}

void TouchScreenButton::press(int finger) {
    // Set before the signal, so a handler already sees is_pressed() as true.
    finger_ = finger;
    pressed.emit();
}

void TouchScreenButton::release() {
    finger_ = -1;
    released.emit();
}

void TouchScreenButton::input(const InputEvent& e) {
    if (!is_visible_in_tree() || (touchscreen_only && !touchscreen_present)) return;
    auto local = [&](Vec2 frame_point) {
        return get_global_transform_with_canvas().affine_inverse().xform(frame_point);
    };
    if (e.kind == InputKind::ScreenTouch) {
        auto& t = static_cast<const InputEventScreenTouch&>(e);
        if (t.pressed) {
            // While one finger holds the button, a second one is ignored.
            if (finger_ < 0 && is_point_inside(local(t.position))) press(t.index);
        } else if (t.index == finger_) {
            // The position is not tested, so the holding finger releases the button wherever it
            // lifts.
            release();
        }
    } else if (e.kind == InputKind::ScreenDrag && passby_press) {
        auto& d = static_cast<const InputEventScreenDrag&>(e);
        bool inside = is_point_inside(local(d.position));
        if (finger_ < 0 && inside)
            press(d.index);
        else if (d.index == finger_ && !inside)
            release();
    }
}

void TouchScreenButton::draw(Canvas& canvas) {
    if (touchscreen_only && !touchscreen_present) return;
    auto t = finger_ >= 0 && pressed_texture ? pressed_texture : normal;
    if (t) canvas.draw_texture(*t, {});
}

}  // namespace engine
