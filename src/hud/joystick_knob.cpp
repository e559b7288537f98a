/*
 * Turns a finger's drag or a controller's left stick into the steering vector. Input events move
 * the knob at once, while process() reads the stick when no finger holds the knob, springs a free
 * knob back and publishes the result in G().JOYSTICK_OUTPUT. Both sources meet in the knob's
 * position, from which the output is computed.
 */
#include "hud/joystick_knob.hpp"

#include "engine/core/input.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
// Dead zones of the two steering modes: speed control ignores small wobbles, direction mode reacts at once.
constexpr float k_speed_control_threshold = 20.0f;
constexpr float k_direction_threshold = 1.0f;
}  // namespace

JoystickKnob::JoystickKnob(std::string name) : engine::Sprite(std::move(name)) {
    centered = false;
    // With centered off, position is the top-left corner, so -radius puts the knob's centre on the
    // ring's.
    position = -radius;
    set_process(true);
    set_process_input(true);
}

void JoystickKnob::ready() {
    start();
}

void JoystickKnob::start() {
    // Chosen here only, so a change of steering mode needs another start() to get its dead zone,
    // although get_output() reads the mode on each call.
    threshold = G().JOYSTICK_SPEED_CONTROL ? k_speed_control_threshold : k_direction_threshold;
    position = -radius;
    modulate = k_rest_tint;
}

engine::Vec2 JoystickKnob::get_button_pos() const {
    return position + radius;
}

engine::Vec2 JoystickKnob::get_value() const {
    const engine::Vec2 c = get_button_pos();
    if (!is_joystick_active || c.length() <= threshold) return {};
    return c.length() > boundary ? c.normalized() * boundary : c;
}

engine::Vec2 JoystickKnob::get_output() const {
    const engine::Vec2 v = get_value();
    // Speed control keeps the length: an offset of 146.25 out of 292.5 gives 0.5. Direction mode
    // reduces it to a unit vector.
    return G().JOYSTICK_SPEED_CONTROL ? v / boundary : v.normalized();
}

void JoystickKnob::process(double dt) {
    follow_stick();
    // At 60 frames per second each frame covers a third of the remaining way (20 / 60).
    if (ongoing_drag == -1 && !stick_steering_)
        position += (-radius - position) * (return_accel * static_cast<float>(dt));
    GlobalState& g = G();
    g.JOYSTICK_OUTPUT = g.VAN_DIALOG_STARTED ? engine::Vec2{} : get_output();
}

void JoystickKnob::input(const engine::InputEvent& event) {
    if (event.kind == engine::InputKind::ScreenDrag) {
        const auto& drag = static_cast<const engine::InputEventScreenDrag&>(event);
        follow_touch(drag.index, drag.position);
    } else if (event.kind == engine::InputKind::ScreenTouch) {
        const auto& touch = static_cast<const engine::InputEventScreenTouch&>(event);
        if (touch.pressed) {
            follow_touch(touch.index, touch.position);
        } else if (touch.index == ongoing_drag) {
            release();
        }
    }
    // During the Van dialog any input event drops the knob, even one just taken up above.
    if (G().VAN_DIALOG_STARTED) release();
}

void JoystickKnob::follow_touch(int index, engine::Vec2 frame_point) {
    is_joystick_active = true;
    auto* ring = dynamic_cast<engine::Node2D*>(get_parent());
    if (!ring) return;
    // Touches arrive in frame pixels; the ring lives in its layer's coordinates.
    const engine::Vec2 point = get_canvas_transform().affine_inverse().xform(frame_point);
    const float overall_scale = get_global_scale().x;
    // A new finger must land within the boundary, but the one already dragging may wander outside.
    if (point.distance_to(ring->get_global_position()) > boundary * overall_scale && index != ongoing_drag)
        return;
    modulate = k_drag_tint;
    set_global_position(point - radius * overall_scale);
    const engine::Vec2 c = get_button_pos();
    if (c.length() > boundary) position = c.normalized() * boundary - radius;
    ongoing_drag = index;
}

void JoystickKnob::follow_stick() {
    if (ongoing_drag != -1) return;  // a finger on the ring wins
    engine::Vec2 stick = engine::Input::get().get_left_stick();
    if (stick.length() > 1.0f) stick = stick.normalized();
    if (stick == engine::Vec2{}) {
        if (stick_steering_) release();
        stick_steering_ = false;
        return;
    }
    // The stick's full throw is the ring's edge, so the dead zone and the speed curve are the knob's own.
    stick_steering_ = true;
    is_joystick_active = !G().VAN_DIALOG_STARTED;
    // Half throw to the right gives x = 0.5 * 292.5 - 150 = -3.75.
    position = stick * boundary - radius;
}

void JoystickKnob::release() {
    ongoing_drag = -1;
    is_joystick_active = false;
    modulate = k_rest_tint;
}

}  // namespace quorvel
