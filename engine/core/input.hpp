#pragma once
// Input state: keys and actions held down, finger positions, and the action bindings.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/input_event.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// What is held down right now, fed by the tree before each event is dispatched.
class Input {
  public:
    /// The process-wide input state.
    static Input& get();
    /// Binds a key (SDL key name) to an action; an action can have several keys.
    void bind_action(const std::string& action, const std::string& key);
    /// The keys bound to an action.
    std::vector<std::string> keys_of(const std::string& action) const;
    /// True when the key belongs to the action.
    bool key_is_action(const std::string& key, const std::string& action) const;
    /// True while any key of the action is held.
    bool is_action_pressed(const std::string& action) const;
    /// 1.0 while the action is held, else 0.0.
    float get_action_strength(const std::string& action) const {
        return is_action_pressed(action) ? 1.0f : 0.0f;
    }
    /// True while the key is held.
    bool is_key_pressed(const std::string& key) const { return keys_down_.count(key) > 0; }
    /// The last known pointer position (mouse or finger 0).
    Vec2 pointer_position() const { return pointer_; }
    /// True while the finger of that index is down.
    bool is_touch_down(int index) const { return touches_.count(index) > 0; }
    /// Where a game controller's axis is now (0 when untouched or unplugged).
    float get_joy_axis(const std::string& axis) const;
    /// The left stick's deflection, each axis -1..1.
    Vec2 get_left_stick() const { return {get_joy_axis(k_pad_left_x), get_joy_axis(k_pad_left_y)}; }
    /// True from a game controller's use until the next touch or mouse press.
    bool is_gamepad_in_use() const { return gamepad_in_use_; }
    /// Keys held now, by SDL name.
    const std::set<std::string>& held_keys() const { return keys_down_; }
    /// Fingers down now, by index, with where each one is.
    const std::map<int, Vec2>& held_touches() const { return touches_; }
    /// Game controller axes now, by name.
    const std::map<std::string, float>& axes() const { return axes_; }
    /// Updates the state from an event.
    void feed(const InputEvent& event);
    /// Forgets everything held (on focus loss nothing stays stuck).
    void release_all() {
        keys_down_.clear();
        touches_.clear();
        axes_.clear();
    }
    /// Forgets held input and which device was used last, as at the program's start (a test's clean slate).
    void reset() {
        release_all();
        gamepad_in_use_ = false;
    }

  private:
    Input();
    std::map<std::string, std::vector<std::string>> actions_;
    std::set<std::string> keys_down_;
    std::map<int, Vec2> touches_;
    std::map<std::string, float> axes_;
    Vec2 pointer_;
    bool gamepad_in_use_ = false;
};

}  // namespace engine
