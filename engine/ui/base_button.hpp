#pragma once
// What every button shares: press by touch (one finger at a time), release inside to fire, toggles,
// disabling.

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

namespace engine {

/// A control that fires `pressed` when tapped; disabled buttons take no touches.
class BaseButton : public Control {
    QV_DUPLICABLE(BaseButton)
  public:
    /// When a tap fires.
    enum class ActionMode { Press, Release };
    /// What a button draws as.
    enum class DrawMode { Normal, Pressed, Hover, Disabled, HoverPressed };

    /// A button that fires on release.
    explicit BaseButton(std::string name = "BaseButton");

    /// Raised when the button fires (a tap released inside it, or a toggle).
    Signal<> pressed;
    /// Raised when a finger goes down on it.
    Signal<> button_down;
    /// Raised when that finger comes up (inside or not).
    Signal<> button_up;
    /// Raised with the new state when a toggle button flips.
    Signal<bool> toggled;

    /// A disabled button takes no touches and draws greyed.
    bool disabled = false;
    /// The button stays down or up between taps.
    bool toggle_mode = false;
    /// Fire on the finger's press instead of its release.
    ActionMode action_mode = ActionMode::Release;
    /// Fire on release even when the finger slid out of the button.
    bool keep_pressed_outside = false;

    /// True while held down by a finger, or while a toggle button is on.
    bool is_pressed() const { return toggle_mode ? toggled_on_ : held_; }
    /// Sets a toggle button's state (raising `toggled` when it changes).
    void set_pressed(bool on);
    /// Sets a toggle button's state without raising anything.
    void set_pressed_no_signal(bool on) { toggled_on_ = on; }
    /// True while the pointer is over the button.
    bool is_hovered() const;
    /// The state the button draws in.
    DrawMode get_draw_mode() const;
    /// Fires the button as a tap would.
    void press();

    bool on_gui_input(const InputEvent& event) override;
    void on_gui_cancel() override;
    void exit_tree() override;

  private:
    int finger_ = -1;
    bool held_ = false;
    bool inside_ = false;
    bool toggled_on_ = false;
};

}  // namespace engine
