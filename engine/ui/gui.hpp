#pragma once
// The interface's input side for one tree: hit-testing touches and the pointer, focus, capture and hover.

#include <map>
#include <memory>
#include <string_view>

#include "engine/core/input_event.hpp"
#include "engine/core/math.hpp"

namespace engine {

class SceneTree;
class Control;

/// Routes input to controls: a touch goes to the topmost control under it and stays with it until released.
class Gui {
  public:
    /// The interface of a tree, made (and hooked into its input) on first use.
    static Gui& get(SceneTree& tree);

    /// Handles one event; true when a control used it (the tree's `gui_input` hook).
    bool handle(const InputEvent& event);
    /// The topmost control that takes touches at a frame point, or null.
    Control* control_at(Vec2 frame_point) const;
    /// The control holding the focus, or null.
    Control* focus_owner() const { return focus_; }
    /// Gives the focus to a control (null removes it).
    void set_focus(Control* control);
    /// True from a key or gamepad use of the menus until the next pointer or touch; it outlives scene
    /// changes, so a keyboard player's next scene shows its focus at once.
    bool keys_in_use = false;
    /// Fires a control as a finger tap at `local` (its own coordinates) would: the press and the release
    /// reach it, and the press bubbles to its parents, without moving the pointer.
    void tap(Control* control, Vec2 local);
    /// Sends typed text to the focused control.
    void text_input(std::string_view text);
    /// Forgets a control that leaves the tree.
    void control_left(Control* control);
    /// The interface of a tree if it has one, or null.
    static Gui* find(const SceneTree* tree);
    /// The control under the pointer, or null.
    Control* hovered() const { return hovered_; }
    /// The control holding a touch index, or null.
    Control* captured(int index) const;

  private:
    explicit Gui(SceneTree* tree) : tree_(tree) {}
    struct Capture {
        Control* control;
        std::weak_ptr<const void> life;
        Vec2 start;
        bool scrolling;
    };
    bool deliver(Control* target, const InputEvent& event, bool bubble);
    void take_over_drag(int index, Capture& capture, const InputEvent& event);
    void update_hover(Vec2 frame_point);

    SceneTree* tree_;
    Control* focus_ = nullptr;
    Control* hovered_ = nullptr;
    std::map<int, Capture> captures_;
};

}  // namespace engine
