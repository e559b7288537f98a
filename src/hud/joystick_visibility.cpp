#include "hud/joystick_visibility.hpp"

#include "engine/core/input.hpp"
#include "engine/core/scene_tree.hpp"
#include "hud/joystick_ring.hpp"
#include "state/global_state.hpp"

namespace quorvel {

JoystickVisibility::JoystickVisibility(std::string name) : engine::CanvasLayer(std::move(name)) {
    set_process_input(true);
    set_process(true);
}

void JoystickVisibility::process(double) {
    const bool pad = engine::Input::get().is_gamepad_in_use();
    if (pad == hidden_for_gamepad_) return;
    // Only the switch is ours: otherwise the layer's visibility stays with whoever set it.
    hidden_for_gamepad_ = pad;
    visible = !pad;
}

void JoystickVisibility::ready() {
    // In automatic-position mode the ring only exists under a finger; a ring left showing would never
    // be summoned, since only a hidden ring comes to a new touch.
    if (JoystickRing* ring = get_ring(); ring && G().JOYSTICK_AUTO_POS) ring->hide();
}

JoystickRing* JoystickVisibility::get_ring() const {
    return get_node<JoystickRing>("JoystickRing");
}

bool JoystickVisibility::is_active_now() const {
    return G().JOYSTICK_AUTO_POS && !(are_panels_shown && are_panels_shown());
}

void JoystickVisibility::input(const engine::InputEvent& event) {
    if (event.kind != engine::InputKind::ScreenTouch || !is_active_now()) return;
    const auto& touch = static_cast<const engine::InputEventScreenTouch&>(event);
    JoystickRing* ring = get_ring();
    if (!ring) return;
    if (!touch.pressed) {
        if (touch.index == joystick_touch_index) ring->hide();
        return;
    }
    if (is_touch_inside_panel && is_touch_inside_panel(touch.position)) return;
    if (summon_pending_ || !get_tree()) return;
    // The bonus buttons report their press after the layers have seen the touch, so the decision waits
    // for the end of the frame, when every receiver of this touch has had it.
    summon_pending_ = true;
    const int index = touch.index;
    const engine::Vec2 point = touch.position;
    get_tree()->call_deferred([this, index, point, life = std::weak_ptr<const void>(life_token())] {
        if (life.expired()) return;
        summon_pending_ = false;
        summon(index, point);
    });
}

void JoystickVisibility::summon(int index, engine::Vec2 frame_point) {
    JoystickRing* ring = get_ring();
    if (!ring || ring->is_visible() || is_bonus_pressed || G().VAN_DIALOG_STARTED || !is_active_now()) return;
    // A finger lifted within the same frame leaves nothing to steer with.
    if (!engine::Input::get().is_touch_down(index)) return;
    const engine::Vec2 point = get_transform().affine_inverse().xform(frame_point);
    ring->position = point;
    ring->show();
    joystick_touch_index = index;
    G().JOYSTICK_ALIGN_X = point.x;
    G().JOYSTICK_ALIGN_Y = point.y;
    if (set_GUI_pos) {
        set_GUI_pos();
    } else {
        ring->set_joystick_pos_and_scale();
    }
}

}  // namespace quorvel
