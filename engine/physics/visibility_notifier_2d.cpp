/*
 * On each internal frame the rectangle's four corners are carried into frame pixels, their
 * axis-aligned bounds are tested against the screen, and a signal goes out when the result differs
 * from the stored one.
 */
#include "engine/physics/visibility_notifier_2d.hpp"

#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/viewport.hpp"

namespace engine {

void VisibilityNotifier2D::enter_tree() {
    on_screen_ = false;
    set_internal_process(true);
}

void VisibilityNotifier2D::exit_tree() {
    // Leaving the tree clears the state without raising `screen_exited`.
    on_screen_ = false;
}

void VisibilityNotifier2D::internal_process(double) {
    check();
}

void VisibilityNotifier2D::check() {
    // Both rectangles in frame pixels: the camera or the layer maps the world onto the frame.
    Transform2D t = get_global_transform_with_canvas();
    Vec2 c[4] = {t.xform(rect.position), t.xform({rect.end().x, rect.position.y}), t.xform(rect.end()),
                 t.xform({rect.position.x, rect.end().y})};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 screen = screen_size();
    // Bounds that just touch an edge of the screen count as on it.
    bool now = hi.x >= 0.0f && hi.y >= 0.0f && lo.x <= screen.x && lo.y <= screen.y;
    if (now == on_screen_) return;
    on_screen_ = now;
    if (now)
        screen_entered.emit();
    else
        screen_exited.emit();
}

}  // namespace engine
