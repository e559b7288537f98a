/*
 * Turns touches, drags and the accept action into button signals. A press records the owning
 * finger, drags update whether it is inside, and the release or the press itself, depending on
 * `action_mode`, ends in `press()`, which flips a toggle and then emits `pressed`. Signal handlers
 * may destroy the button, so a life token is checked before members are touched after an emit.
 */
#include "engine/ui/base_button.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/ui/gui.hpp"

namespace engine {

BaseButton::BaseButton(std::string name) : Control(std::move(name)) {}

// Without `toggle_mode`, or when the state is already `on`, nothing changes and nothing is
// emitted.
void BaseButton::set_pressed(bool on) {
    if (!toggle_mode || on == toggled_on_) return;
    toggled_on_ = on;
    toggled.emit(on);
}

bool BaseButton::is_hovered() const {
    Gui* gui = Gui::find(get_tree());
    return gui && gui->hovered() == this;
}

// A held button whose finger has slid outside draws as up again, unless it is a toggle that is on.
BaseButton::DrawMode BaseButton::get_draw_mode() const {
    if (disabled) return DrawMode::Disabled;
    bool down = (held_ && inside_) || (toggle_mode && toggled_on_);
    if (down) return is_hovered() ? DrawMode::HoverPressed : DrawMode::Pressed;
    return is_hovered() ? DrawMode::Hover : DrawMode::Normal;
}

void BaseButton::press() {
    if (disabled) return;
    // Taken before the first emit: a `toggled` handler may destroy the button, and `pressed` is a
    // member of it.
    auto life = life_token();
    if (toggle_mode) {
        toggled_on_ = !toggled_on_;
        toggled.emit(toggled_on_);
        if (life.expired()) return;
    }
    pressed.emit();
}

bool BaseButton::on_gui_input(const InputEvent& e) {
    if (disabled) return false;
    switch (e.kind) {
        case InputKind::ScreenTouch: {
            auto& t = static_cast<const InputEventScreenTouch&>(e);
            if (t.pressed) {
                // The finger that pressed first owns the button until it lifts; others are ignored.
                if (finger_ >= 0) return true;
                finger_ = t.index;
                held_ = true;
                inside_ = true;
                auto life = life_token();
                button_down.emit();
                if (!life.expired() && action_mode == ActionMode::Press) press();
                return true;
            }
            // Also swallows the release of a press that was cancelled, since `finger_` is then -1.
            if (t.index != finger_) return true;
            // Decided before the state is cleared and handlers run, so a `button_up` handler that
            // moves the button cannot change the outcome.
            bool fire = has_point(t.position) || keep_pressed_outside;
            finger_ = -1;
            held_ = false;
            inside_ = false;
            auto life = life_token();
            button_up.emit();
            if (!life.expired() && fire && action_mode == ActionMode::Release) press();
            return true;
        }
        case InputKind::ScreenDrag: {
            auto& d = static_cast<const InputEventScreenDrag&>(e);
            if (d.index == finger_) inside_ = has_point(d.position);
            return true;
        }
        case InputKind::Key:
            if (e.is_action_pressed("ui_accept")) {
                press();
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Ends a hold without firing: `button_up` still pairs with the earlier `button_down`, but
// `press()` is not called.
void BaseButton::on_gui_cancel() {
    if (finger_ < 0) return;
    finger_ = -1;
    held_ = false;
    inside_ = false;
    button_up.emit();
}

// Forgets the hold silently, with no `button_up`, so a button put back into a tree does not start
// out held by an old finger.
void BaseButton::exit_tree() {
    finger_ = -1;
    held_ = false;
    inside_ = false;
    Control::exit_tree();
}

}  // namespace engine
