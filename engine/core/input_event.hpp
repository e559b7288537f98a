#pragma once
// Input events: touches (the mouse acts as touch 0), drags, keys, mouse buttons and motion.

#include <memory>
#include <string>

#include "engine/core/math.hpp"

namespace engine {

/// The kind of an input event, for cheap dispatch.
enum class InputKind { ScreenTouch, ScreenDrag, Key, MouseButton, MouseMotion, JoypadMotion };

/// Base of every input event.
class InputEvent {
  public:
    explicit InputEvent(InputKind kind) : kind(kind) {}
    virtual ~InputEvent() = default;
    /// A copy of the event with its own type.
    virtual std::unique_ptr<InputEvent> clone() const = 0;
    /// What kind of event this is (not const, so that a spent event can be given new values).
    InputKind kind;
    /// True for a press that is an action's key (`ui_left` ...).
    bool is_action_pressed(const std::string& action) const;
    /// True for a release of an action's key.
    bool is_action_released(const std::string& action) const;
};

/// A finger touching or leaving the screen (the mouse's left button is index 0).
class InputEventScreenTouch : public InputEvent {
  public:
    InputEventScreenTouch(int index, bool pressed, Vec2 position)
        : InputEvent(InputKind::ScreenTouch), index(index), pressed(pressed), position(position) {}
    std::unique_ptr<InputEvent> clone() const override {
        return std::make_unique<InputEventScreenTouch>(*this);
    }
    int index;      ///< finger number
    bool pressed;   ///< true when the finger went down
    Vec2 position;  ///< where, in the drawn frame's pixels
};

/// A finger moving while down.
class InputEventScreenDrag : public InputEvent {
  public:
    InputEventScreenDrag(int index, Vec2 position, Vec2 relative = {})
        : InputEvent(InputKind::ScreenDrag), index(index), position(position), relative(relative) {}
    std::unique_ptr<InputEvent> clone() const override {
        return std::make_unique<InputEventScreenDrag>(*this);
    }
    int index;      ///< finger number
    Vec2 position;  ///< where, in the drawn frame's pixels
    Vec2 relative;  ///< movement since the previous drag event
};

/// A key going down, repeating or up; `key` is SDL's key name ("K", "Escape", "Left Ctrl").
class InputEventKey : public InputEvent {
  public:
    InputEventKey(std::string key, bool pressed, bool echo = false)
        : InputEvent(InputKind::Key), key(std::move(key)), pressed(pressed), echo(echo) {}
    std::unique_ptr<InputEvent> clone() const override { return std::make_unique<InputEventKey>(*this); }
    std::string key;  ///< SDL key name
    bool pressed;     ///< down or up
    bool echo;        ///< true for the key's auto-repeat
};

/// A mouse button (the left one is also delivered as touch 0).
class InputEventMouseButton : public InputEvent {
  public:
    InputEventMouseButton(int button, bool pressed, Vec2 position)
        : InputEvent(InputKind::MouseButton), button(button), pressed(pressed), position(position) {}
    std::unique_ptr<InputEvent> clone() const override {
        return std::make_unique<InputEventMouseButton>(*this);
    }
    int button;     ///< 1 left, 2 middle, 3 right, 4/5 wheel
    bool pressed;   ///< down or up
    Vec2 position;  ///< where, in the drawn frame's pixels
};

/// The mouse pointer moving.
class InputEventMouseMotion : public InputEvent {
  public:
    InputEventMouseMotion(Vec2 position, Vec2 relative)
        : InputEvent(InputKind::MouseMotion), position(position), relative(relative) {}
    std::unique_ptr<InputEvent> clone() const override {
        return std::make_unique<InputEventMouseMotion>(*this);
    }
    Vec2 position;  ///< where, in the drawn frame's pixels
    Vec2 relative;  ///< movement since the previous motion event
};

/// A game controller's analog axis moving: the sticks run -1..1 (right and down positive), the triggers
/// 0..1. `axis` is one of the `k_pad_*` names below.
class InputEventJoypadMotion : public InputEvent {
  public:
    InputEventJoypadMotion(std::string axis, float value)
        : InputEvent(InputKind::JoypadMotion), axis(std::move(axis)), value(value) {}
    std::unique_ptr<InputEvent> clone() const override {
        return std::make_unique<InputEventJoypadMotion>(*this);
    }
    std::string axis;  ///< which axis
    float value;       ///< where it is now
};

/// Steps per logical unit of the positions a frame dispatches: finer than any screen shows, and whole numbers
/// of them are what a run log stores.
inline constexpr float k_input_grid = 16.0f;
/// Steps over an axis's travel of 1 of the axis values a frame dispatches.
inline constexpr float k_axis_grid = 4096.0f;
/// Puts an event's positions (or axis value) on the input grid, so every build sees the same numbers.
void snap_to_input_grid(InputEvent& event);

/// The left stick's axes and the triggers, as named in joypad motion events.
inline constexpr const char* k_pad_left_x = "Left Stick X";
inline constexpr const char* k_pad_left_y = "Left Stick Y";
inline constexpr const char* k_pad_left_trigger = "Left Trigger";
inline constexpr const char* k_pad_right_trigger = "Right Trigger";

}  // namespace engine
