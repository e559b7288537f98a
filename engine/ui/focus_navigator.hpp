#pragma once
// Menus without a pointer: the arrows, Tab, Enter and Escape (and the gamepad's d-pad, A and B) move a
// focus over the controls of the region in view, fire them as a tap would, and go back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/ui/focus_layout.hpp"

namespace engine {

class CanvasItem;
class CanvasLayer;
class Container;
class Control;
class FocusRing;
class InputEvent;

/// A place the focus can rest on: a control, or one row of an item list.
struct FocusTarget {
    Control* control = nullptr;  ///< the control
    int row = -1;                ///< the item list's row, or -1 for the whole control
    Rect2 rect;                  ///< where it is drawn, in frame coordinates
};

/// The keys that drive the navigator, by SDL key name (gamepad buttons arrive as "Pad A" ...).
struct FocusKeys {
    std::vector<std::string> left{"Left", "Pad Left"};     ///< move left, or lower a slider
    std::vector<std::string> right{"Right", "Pad Right"};  ///< move right, or raise a slider
    std::vector<std::string> up{"Up", "Pad Up"};           ///< move up
    std::vector<std::string> down{"Down", "Pad Down"};     ///< move down
    std::vector<std::string> next{"Tab"};  ///< the next control in reading order (Shift: back)
    std::vector<std::string> accept{"Return", "Keypad Enter", "Pad A"};  ///< fire the focused control
    std::vector<std::string> back{"Escape", "Pad B"};                    ///< the back request
};

/// Keeps a focus inside the region in view (the topmost open scope, else the base region), draws a ring
/// around it while keys are in use, and hides the ring when a pointer or a finger is used.
class FocusNavigator : public Node {
  public:
    /// Controls in this group are never targets (a full-screen tap area under a dialog's buttons).
    static constexpr const char* k_skip_group = "focus_skip";
    /// A control in this group is where the focus starts in its region (the main menu's play button);
    /// otherwise it starts at the region's first control in reading order.
    static constexpr const char* k_first_group = "focus_first";

    /// A navigator with its ring on a top drawing layer.
    explicit FocusNavigator(std::string name = "FocusNavigator");

    /// The keys it answers.
    FocusKeys keys;
    /// The region the focus lives in while no scope is open (the screen in view); null or unset: none, and
    /// the navigator stays out of the way until a scope opens.
    std::function<Node*()> base;
    /// What the back keys do while no scope is open; unset: the tree's back request.
    std::function<void()> base_back;

    /// Asks whether a scope is open now.
    using ScopeOpen = std::function<bool(Node&)>;
    /// What the back keys do while a scope is on top.
    using ScopeBack = std::function<void(Node&)>;
    /// Registers a region (a panel, a dialog) that takes the focus while `is_open` says so; the scope opened
    /// last is on top. `back` runs on the back keys while it is on top (unset: the tree's back request).
    void add_scope(Node* root, ScopeOpen is_open, ScopeBack back = {});
    /// The same for a region that comes and goes (built on demand): `find` looks it up each frame and may
    /// come back empty.
    void add_scope(std::function<Node*()> find, ScopeOpen is_open, ScopeBack back = {});

    /// The region the focus lives in now, or null.
    Node* current_region() const;
    /// Every place the focus can go in the current region, in reading order.
    std::vector<FocusTarget> targets() const;
    /// The focused control, or null.
    Control* focused_control() const;
    /// The focused item list row, or -1.
    int focused_row() const { return focused_control() ? focus_.row : -1; }
    /// The focused place's rectangle in frame coordinates (empty when nothing has the focus).
    Rect2 focused_rect() const;
    /// Puts the focus on a control (and a row of an item list); false when it is not a target now.
    bool focus(Control* control, int row = -1);
    /// Fires the first target of the current region named one of `names` (tried in order) as a tap would;
    /// false when none is there. Back actions use it to press a panel's own close button.
    bool press_named(const std::vector<std::string>& names);
    /// True while the ring shows: keys are in use (since the last pointer or touch, in any scene of the
    /// tree) and something has the focus.
    bool is_ring_visible() const { return keys_in_use() && focused_control(); }
    /// The ring drawn around the focus.
    FocusRing* ring() const { return ring_; }

    /// True for a control the focus may rest on: an enabled, processing button, slider, text field or item
    /// list (or any control that asks for the focus with `FocusMode::All`). Targets must also be shown and
    /// on the frame (inside a scroll area: the area on the frame).
    static bool can_take_focus(const Control& control);

    void ready() override;
    void process(double dt) override;
    void input(const InputEvent& event) override;

  private:
    struct Scope {
        std::function<Node*()> find;
        ScopeOpen is_open;
        ScopeBack back;
        Node* root = nullptr;
        std::weak_ptr<const void> life;
        bool open = false;
    };
    struct Held {
        Control* control = nullptr;
        std::weak_ptr<const void> life;
        int row = -1;
        Control* get() const { return life.expired() ? nullptr : control; }
    };
    struct Opened {
        Node* root;
        std::weak_ptr<const void> life;
        Held opener;
    };
    // What a control is, for the focus: the types that take it by themselves, or any other control.
    enum class FocusKind : std::uint8_t { Button, Slider, TextField, List, Other };
    // One node of the region, in reading order of the tree, with its types worked out once.
    struct WalkNode {
        const Node* node;
        int parent;  // index of its parent in the walk, -1 for the region
        int end;     // index just past its subtree
        const CanvasItem* item;
        const CanvasLayer* layer;
        Container* container;
        Control* control;
        FocusKind kind;
    };

    void refresh();
    bool keys_in_use() const;
    void set_keys_in_use(bool on);
    void track_scopes();
    void close_scope(Scope& scope);
    void settle_focus();
    bool handle_key(const std::string& key, bool echo);
    void go_back();
    void move(FocusDirection direction);
    void step_reading_order(int by);
    void activate();
    void tap(const FocusTarget& target);
    void set_focus(const FocusTarget& target);
    void scroll_into_view(const FocusTarget& target);
    int index_of_focus(const std::vector<FocusTarget>& all) const;
    static int start_index(const std::vector<FocusTarget>& all);
    const Scope* top_scope() const;
    bool is_other_scope(const Node* node, const Node* region) const;
    void walk_region(Node* region) const;
    static FocusKind kind_of(const Control* control);
    static bool takes_focus(const WalkNode& w);

    std::vector<Scope> scopes_;
    std::vector<Opened> stack_;
    Held focus_;
    Held wanted_;
    bool auto_picked_ = false;
    Node* region_ = nullptr;
    std::weak_ptr<const void> region_life_;
    FocusRing* ring_ = nullptr;
    // The region's nodes as last walked, kept while the tree's structure stays the same; every field the
    // targets depend on (visibility, tint, state, layout) is still read each time.
    mutable std::vector<WalkNode> walk_;
    mutable std::vector<char> holds_target_;  // per walked node: it or something below it may take the focus
    mutable const Node* walked_region_ = nullptr;
    mutable std::uint64_t walked_version_ = 0;
};

}  // namespace engine
