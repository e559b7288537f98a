/*
 * Works out which part of the world fills the frame and turns it into a world-to-pixel transform.
 * The internal process step eases `smoothed_` towards the aim point; `get_canvas_transform` takes
 * the eased or direct centre, fits it inside the limits and builds the transform. Limits act on
 * the value read, so `smoothed_` itself may lie outside them. Viewport holds a tree's current
 * camera, while `want_current_` keeps the wish when the camera leaves and re-enters.
 */
#include "engine/draw/camera_2d.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/draw/viewport.hpp"

namespace engine {

Camera2D::~Camera2D() {
    if (get_tree()) Viewport::get().drop_camera(get_tree(), this);
}

void Camera2D::make_current() {
    want_current_ = true;
    if (get_tree()) {
        Viewport::get().set_camera(get_tree(), this);
        reset_smoothing();
    }
}

void Camera2D::clear_current() {
    want_current_ = false;
    if (get_tree()) Viewport::get().drop_camera(get_tree(), this);
}

bool Camera2D::is_current() const {
    return get_tree() && Viewport::get().camera(get_tree()) == this;
}

void Camera2D::enter_tree() {
    set_internal_process(true);
    smoothed_valid_ = false;
    if (want_current_) Viewport::get().set_camera(get_tree(), this);
}

void Camera2D::exit_tree() {
    Viewport::get().drop_camera(get_tree(), this);
}

Vec2 Camera2D::get_camera_position() const {
    Vec2 p = get_global_position() + offset;
    if (!anchor_centered) p += screen_size() * zoom * 0.5f;
    return p;
}

void Camera2D::reset_smoothing() {
    smoothed_ = get_camera_position();
    smoothed_valid_ = true;
}

void Camera2D::internal_process(double dt) {
    update_scroll(dt);
}

void Camera2D::update_scroll(double dt) {
    Vec2 target = get_camera_position();
    if (!smoothed_valid_ || !smoothing_enabled) {
        smoothed_ = target;
        smoothed_valid_ = true;
        return;
    }
    // The clamp stops a long frame from overshooting: at speed 5, a step of 0.1 s covers half the
    // gap, and 0.2 s or more lands on the target.
    float k = clamp(static_cast<float>(dt) * smoothing_speed, 0.0f, 1.0f);
    smoothed_ = smoothed_.lerp(target, k);
}

Vec2 Camera2D::limited(Vec2 c) const {
    Vec2 half = screen_size() * zoom * 0.5f;
    auto fit = [](float v, float half_span, float lo, float hi) {
        // Limits narrower than the view leave no valid range to clamp to, so the view is centred
        // between them: 0 to 100 with a half span of 80 gives 50.
        if (hi - lo < 2.0f * half_span) return (lo + hi) * 0.5f;
        return clamp(v, lo + half_span, hi - half_span);
    };
    return {fit(c.x, half.x, limit_left, limit_right), fit(c.y, half.y, limit_top, limit_bottom)};
}

Vec2 Camera2D::get_camera_screen_center() const {
    // Without smoothing the view is wherever the camera is now, even before a frame has run.
    return limited(smoothing_enabled && smoothed_valid_ ? smoothed_ : get_camera_position());
}

Transform2D Camera2D::get_canvas_transform() const {
    Vec2 c = get_camera_screen_center();
    Vec2 inv{1.0f / std::max(zoom.x, 1e-6f), 1.0f / std::max(zoom.y, 1e-6f)};
    Vec2 half = screen_size() * 0.5f;
    // Puts `c` at the frame's middle: zoom 2, centre 100 and width 800 give an origin of 400 - 50
    // = 350, and 100 maps to 50 + 350 = 400.
    return {{inv.x, 0.0f}, {0.0f, inv.y}, {half.x - c.x * inv.x, half.y - c.y * inv.y}};
}

}  // namespace engine
