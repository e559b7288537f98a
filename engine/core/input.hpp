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
    float get_action_strength(const std::string& action) const { return is_action_pressed(action) ? 1.0f : 0.0f; }
    /// True while the key is held.
    bool is_key_pressed(const std::string& key) const { return keys_down_.count(key) > 0; }
    /// The last known pointer position (mouse or finger 0).
    Vec2 pointer_position() const { return pointer_; }
    /// True while the finger of that index is down.
    bool is_touch_down(int index) const { return touches_.count(index) > 0; }
    /// Updates the state from an event.
    void feed(const InputEvent& event);
    /// Forgets everything held (on focus loss nothing stays stuck).
    void release_all() { keys_down_.clear(); touches_.clear(); }

private:
    Input();
    std::map<std::string, std::vector<std::string>> actions_;
    std::set<std::string> keys_down_;
    std::map<int, Vec2> touches_;
    Vec2 pointer_;
};

}  // namespace engine
