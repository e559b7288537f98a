/*
 * Turns touches, drags and wheel steps into slider values and draws the track, the filled part and
 * the knob. One finger owns the slider from its press to its release. Input and drawing both inset
 * the track by the grabber radius, so the knob's centre lines up with the finger.
 */
#include "engine/ui/h_slider.hpp"

namespace engine {

void HSlider::set_from(float x) {
    float usable = get_size().x - 2.0f * grabber_radius;
    if (usable <= 0.0f) return;
    // At width 220 and radius 10 the usable length is 200, so x = 110 gives 0.5 and x = 5 is
    // clamped to 0.
    set_as_ratio(clamp((x - grabber_radius) / usable, 0.0f, 1.0f));
}

bool HSlider::on_gui_input(const InputEvent& e) {
    if (!editable) return false;
    if (e.kind == InputKind::ScreenTouch) {
        auto& t = static_cast<const InputEventScreenTouch&>(e);
        // A negative finger_ means no owner; further fingers are swallowed without moving the
        // value.
        if (t.pressed && finger_ < 0) {
            finger_ = t.index;
            set_from(t.position.x);
        } else if (!t.pressed && t.index == finger_) {
            finger_ = -1;
        }
        return true;
    }
    if (e.kind == InputKind::ScreenDrag) {
        auto& d = static_cast<const InputEventScreenDrag&>(e);
        if (d.index == finger_) set_from(d.position.x);
        return true;
    }
    if (e.kind == InputKind::MouseButton) {
        auto& b = static_cast<const InputEventMouseButton&>(e);
        // Without a step, one wheel notch moves a twentieth of the range, such as 5 on 0 to 100.
        double s = get_step() > 0.0 ? get_step() : (get_max() - get_min()) / 20.0;
        if (b.button == 4) set_value(get_value() + s);
        if (b.button == 5) set_value(get_value() - s);
        return b.button == 4 || b.button == 5;
    }
    return false;
}

void HSlider::draw(Canvas& canvas) {
    Vec2 size = get_size();
    float track_h = std::max(grabber_radius * 0.5f, 6.0f);
    float cy = size.y * 0.5f;
    Rect2 track{grabber_radius, cy - track_h * 0.5f, size.x - 2.0f * grabber_radius, track_h};
    get_stylebox("slider").draw(canvas, track);
    float gx = grabber_radius + static_cast<float>(get_as_ratio()) * track.size.x;
    get_stylebox("grabber_area").draw(canvas, {track.position, {gx - grabber_radius, track_h}});
    Color knob = get_color("grabber");
    if (!editable) knob = knob * Color{1, 1, 1, 0.5f};
    canvas.draw_circle({gx, cy}, grabber_radius, {0.05f, 0.05f, 0.08f, knob.a});
    canvas.draw_circle({gx, cy}, grabber_radius - 3.0f, knob);
}

}  // namespace engine
