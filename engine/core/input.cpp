/*
 * Keeps one shared picture of the keys, fingers, axes and pointer, and answers questions about it
 * through named actions. feed() is what changes that picture from events; the action queries
 * combine the held keys with the bindings made in the constructor or added later. The events' own
 * action tests use just the bindings, so they judge the event and not what is held. Snapping is a
 * separate step that alters the event itself, so it must come before feed() for the stored
 * positions to lie on the grid.
 */
#include "engine/core/input.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {
constexpr std::string_view k_pad_key_prefix = "Pad ";  // game controller buttons arrive as keys "Pad A" ...
constexpr float k_pad_use_threshold = 0.25f;
}  // namespace

Input& Input::get() {
    // Built on first use, so the default bindings exist before any caller can query them.
    static Input input;
    return input;
}

Input::Input() {
    // Arrows, WASD and the gamepad's d-pad (delivered under these names by the app) steer.
    for (auto key : {"Left", "A", "Pad Left"}) bind_action("ui_left", key);
    for (auto key : {"Right", "D", "Pad Right"}) bind_action("ui_right", key);
    for (auto key : {"Up", "W", "Pad Up"}) bind_action("ui_up", key);
    for (auto key : {"Down", "S", "Pad Down"}) bind_action("ui_down", key);
    for (auto key : {"Return", "Space", "Pad A"}) bind_action("ui_accept", key);
    for (auto key : {"Escape", "Pad B"}) bind_action("ui_cancel", key);
}

void Input::bind_action(const std::string& action, const std::string& key) {
    auto& keys = actions_[action];
    // Binding the same key twice leaves one entry. The keys keep the order in which they were
    // bound.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

std::vector<std::string> Input::keys_of(const std::string& action) const {
    auto it = actions_.find(action);
    // An unknown action gives an empty list and, unlike operator[], leaves no empty entry behind
    // in the map.
    return it == actions_.end() ? std::vector<std::string>{} : it->second;
}

bool Input::key_is_action(const std::string& key, const std::string& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && std::find(it->second.begin(), it->second.end(), key) != it->second.end();
}

bool Input::is_action_pressed(const std::string& action) const {
    auto it = actions_.find(action);
    if (it == actions_.end()) return false;
    // One held key is enough: with "Left" and "A" both down, letting go of one leaves the action
    // pressed.
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::string& k) { return is_key_pressed(k); });
}

namespace {
// Adding +0 turns -0 into +0, as a whole number of steps read back from a run log is.
float snapped(float v, float grid) {
    // With a grid of 16, 10.04 becomes 160.64 steps, rounds to 161 and comes back as 10.0625. Both
    // grids in use are powers of two, so the division adds no rounding error of its own.
    return std::round(v * grid) / grid + 0.0f;
}

Vec2 snapped(Vec2 v) {
    return {snapped(v.x, k_input_grid), snapped(v.y, k_input_grid)};
}
}  // namespace

void snap_to_input_grid(InputEvent& event) {
    // The kind decides the cast, so it must agree with the object's real type; a mismatch would be
    // undefined behaviour. The same holds in feed().
    switch (event.kind) {
        case InputKind::ScreenTouch: {
            auto& e = static_cast<InputEventScreenTouch&>(event);
            e.position = snapped(e.position);
            break;
        }
        case InputKind::ScreenDrag: {
            auto& e = static_cast<InputEventScreenDrag&>(event);
            e.position = snapped(e.position);
            e.relative = snapped(e.relative);
            break;
        }
        case InputKind::MouseButton: {
            auto& e = static_cast<InputEventMouseButton&>(event);
            e.position = snapped(e.position);
            break;
        }
        case InputKind::MouseMotion: {
            auto& e = static_cast<InputEventMouseMotion&>(event);
            e.position = snapped(e.position);
            e.relative = snapped(e.relative);
            break;
        }
        case InputKind::JoypadMotion: {
            auto& e = static_cast<InputEventJoypadMotion&>(event);
            // Axis values run over a far smaller range than positions, hence the finer grid.
            e.value = snapped(e.value, k_axis_grid);
            break;
        }
        case InputKind::Key:
            break;
    }
}

void Input::feed(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::Key: {
            auto& e = static_cast<const InputEventKey&>(event);
            // The set makes auto-repeat harmless: a second press of a held key changes nothing,
            // and one release removes it.
            if (e.pressed)
                keys_down_.insert(e.key);
            else
                keys_down_.erase(e.key);
            if (e.pressed && e.key.starts_with(k_pad_key_prefix)) gamepad_in_use_ = true;
            break;
        }
        case InputKind::ScreenTouch: {
            auto& e = static_cast<const InputEventScreenTouch&>(event);
            if (e.pressed)
                touches_[e.index] = e.position;
            else
                touches_.erase(e.index);
            // Finger 0 moves the pointer on release as well, so the last position remains known
            // after the finger has gone.
            if (e.index == 0) pointer_ = e.position;
            if (e.pressed) gamepad_in_use_ = false;
            break;
        }
        case InputKind::ScreenDrag: {
            auto& e = static_cast<const InputEventScreenDrag&>(event);
            // Writes the position even if no touch is recorded for this finger, so a drag after
            // release_all() brings it back as held.
            touches_[e.index] = e.position;
            if (e.index == 0) pointer_ = e.position;
            break;
        }
        case InputKind::MouseMotion:
            pointer_ = static_cast<const InputEventMouseMotion&>(event).position;
            break;
        case InputKind::MouseButton:
            pointer_ = static_cast<const InputEventMouseButton&>(event).position;
            gamepad_in_use_ = false;
            break;
        case InputKind::JoypadMotion: {
            auto& e = static_cast<const InputEventJoypadMotion&>(event);
            axes_[e.axis] = e.value;
            // A resting stick jitters a little; only a real push says the controller is in use.
            if (std::fabs(e.value) > k_pad_use_threshold) gamepad_in_use_ = true;
            break;
        }
    }
}

float Input::get_joy_axis(const std::string& axis) const {
    auto it = axes_.find(axis);
    return it == axes_.end() ? 0.0f : it->second;
}

bool InputEvent::is_action_pressed(const std::string& action) const {
    if (kind != InputKind::Key) return false;
    auto& e = static_cast<const InputEventKey&>(*this);
    // Auto-repeat isn't told apart here: a repeated press of a bound key counts as a press again.
    return e.pressed && Input::get().key_is_action(e.key, action);
}

bool InputEvent::is_action_released(const std::string& action) const {
    if (kind != InputKind::Key) return false;
    auto& e = static_cast<const InputEventKey&>(*this);
    return !e.pressed && Input::get().key_is_action(e.key, action);
}

}  // namespace engine
