#pragma once
// The scene-tree node: ownership, names and paths, lifecycle, groups, pausing and deferred freeing.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/signal.hpp"

namespace engine {

class SceneTree;
class InputEvent;

/// How a node behaves while the tree is paused.
enum class PauseMode { Inherit, Stop, Process };

/// Notifications the tree sends to every node.
enum class Notification {
    FocusOut,       ///< the window lost focus or the app went to the background
    FocusIn,        ///< the window got focus back
    GoBackRequest,  ///< the system back request (phone back button)
    QuitRequest,    ///< the window is being closed
};

/// The per-node calls of one frame, each of which the tree keeps a list of callers for.
enum class ProcessPhase : std::uint8_t { Physics, Internal, Process, Input, UnhandledInput };
/// Number of `ProcessPhase` values.
inline constexpr int k_process_phase_count = 5;

/// Every failed lookup of a needed node logs a line that starts with this.
inline constexpr std::string_view k_missing_node_error = "Missing node: ";

/// Declares the copy used by `duplicate()`; put it in the public part of a copyable node class.
#define QV_DUPLICABLE(Class)                                    \
  protected:                                                    \
    std::unique_ptr<engine::Node> clone_self() const override { \
        return std::make_unique<Class>(*this);                  \
    }                                                           \
                                                                \
  public:

/// A scene-tree node: owns its children, has a name, a lifecycle and optional per-frame processing.
class Node : public Object {
  public:
    /// A node with an automatic name.
    Node();
    /// A node with the given name.
    explicit Node(std::string name);
    /// Deep copy for templates: children are duplicated, connections and the parent are not.
    Node(const Node& other);
    Node& operator=(const Node&) = delete;
    ~Node() override;

    /// Emitted once the node and its children are ready.
    Signal<> ready_signal;
    /// Emitted when the node leaves the tree.
    Signal<> tree_exiting;

    // --- names and structure ---
    /// The node's name among its siblings.
    const std::string& get_name() const { return name_; }
    /// Renames the node; a clash with a sibling gets a unique suffix.
    void set_name(std::string name);
    /// The parent, or null for a root or a detached node.
    Node* get_parent() const { return parent_; }
    /// Adds a child at the end (or after `sibling_index` when given) and returns it.
    Node* add_child(std::unique_ptr<Node> child);
    /// Adds a child and returns it with its own type.
    template <class T>
    T* add(std::unique_ptr<T> child) {
        return static_cast<T*>(add_child(std::move(child)));
    }
    /// Constructs a child in place and returns it.
    template <class T, class... A>
    T* make_child(A&&... args) {
        return add(std::make_unique<T>(std::forward<A>(args)...));
    }
    /// Detaches a child and hands its ownership back.
    std::unique_ptr<Node> remove_child(Node* child);
    /// Moves a child to another index among its siblings.
    void move_child(Node* child, int to_index);
    /// Number of children.
    int get_child_count() const { return static_cast<int>(children_.size()); }
    /// Child by index, or null when out of range (negative counts from the end).
    Node* get_child(int index) const;
    /// The children in order.
    const std::vector<std::unique_ptr<Node>>& get_children() const { return children_; }
    /// Index among the parent's children, or -1.
    int get_index() const;
    /// Finds a node that may be absent by design, by relative path ("A/B", "../C") or absolute path
    /// ("/root/G"); null without a word when absent.
    Node* get_node_or_null(std::string_view path) const;
    /// The same with a type; null without a word when absent or of another type.
    template <class T>
    T* get_node_or_null(std::string_view path) const {
        return dynamic_cast<T*>(get_node_or_null(path));
    }
    /// Finds a node the caller needs; when nothing is there, logs one error naming the path.
    Node* get_node(std::string_view path) const;
    /// Finds a node the caller needs with a type; logs one error naming the path when it is absent or of
    /// another type.
    template <class T>
    T* get_node(std::string_view path) const {
        Node* n = get_node_or_null(path);
        T* typed = dynamic_cast<T*>(n);
        if (!typed) report_missing(path, n != nullptr);
        return typed;
    }
    /// Finds a node the caller cannot do without: null, with one log line naming the path, when it is absent
    /// or of another type.
    template <class T>
    T* require_node(std::string_view path) const {
        return get_node<T>(path);
    }
    /// True when the path leads to a node.
    bool has_node(std::string_view path) const { return get_node_or_null(path) != nullptr; }
    /// Finds a descendant by name (pattern with `*` allowed), depth first.
    Node* find_child(std::string_view pattern, bool recursive = true) const;
    /// The absolute path of the node, such as "/root/Main/Player".
    std::string get_path() const;
    /// True when `other` is below this node.
    bool is_ancestor_of(const Node* other) const;
    /// A deep copy of the node and its children, with the same types, ready to add elsewhere.
    std::unique_ptr<Node> duplicate() const;

    // --- tree membership ---
    /// The tree the node is in, or null.
    SceneTree* get_tree() const { return tree_; }
    /// True while the node is in a tree.
    bool is_inside_tree() const { return tree_ != nullptr; }
    /// True once `ready` has run.
    bool is_ready() const { return ready_done_; }
    /// Frees the node and its children at the frame's flush point.
    void queue_free();
    /// True once `queue_free` was called.
    bool is_queued_for_deletion() const { return queued_free_; }

    // --- groups ---
    /// Joins a named group.
    void add_to_group(const std::string& group);
    /// Leaves a named group.
    void remove_from_group(const std::string& group);
    /// True when the node belongs to the group.
    bool is_in_group(std::string_view group) const;
    /// The groups the node belongs to.
    const std::vector<std::string>& get_groups() const { return groups_; }

    // --- processing ---
    /// Turns the per-frame `process` call on or off.
    void set_process(bool on);
    /// Turns the per-physics-step `physics_process` call on or off.
    void set_physics_process(bool on);
    /// Turns `input` on or off.
    void set_process_input(bool on);
    /// Turns `unhandled_input` on or off.
    void set_process_unhandled_input(bool on);
    bool is_processing() const { return process_on_; }
    bool is_physics_processing() const { return physics_on_; }
    bool is_processing_input() const { return input_on_; }
    bool is_processing_unhandled_input() const { return unhandled_input_on_; }
    /// Sets how the node behaves while the tree is paused.
    void set_pause_mode(PauseMode mode);
    PauseMode get_pause_mode() const { return pause_mode_; }
    /// True when the node runs now (the tree is not paused, or the node runs while paused).
    bool can_process() const;

    /// Called when the node enters the tree, parents before children.
    virtual void enter_tree() {}
    /// Called once, after all children are ready.
    virtual void ready() {}
    /// Called every frame with the frame time in seconds, when processing is on.
    virtual void process(double dt) { (void)dt; }
    /// Called every physics step (1/60 s), when physics processing is on.
    virtual void physics_process(double dt) { (void)dt; }
    /// Called for every input event, in reverse tree order, when input is on.
    virtual void input(const InputEvent& event) { (void)event; }
    /// Called for input nobody handled, in reverse tree order, when unhandled input is on.
    virtual void unhandled_input(const InputEvent& event) { (void)event; }
    /// Called for tree-wide notifications (focus, back request).
    virtual void notification(Notification what) { (void)what; }
    /// Called when the node leaves the tree, children before parents.
    virtual void exit_tree() {}
    /// Called by the tree in the timers phase for nodes that asked for it (timers, tweens, animators).
    virtual void internal_process(double dt) { (void)dt; }

  protected:
    /// Logs that a needed node is missing (or has another type), once per path in this tree.
    void report_missing(std::string_view path, bool wrong_type) const;
    /// The copy behind `duplicate()`; node classes that can be templates override it (`QV_DUPLICABLE`).
    virtual std::unique_ptr<Node> clone_self() const;
    /// Asks the tree to call `internal_process` in the timers phase.
    void set_internal_process(bool on);
    bool is_internal_processing() const { return internal_on_; }

  private:
    friend class SceneTree;

    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();
    void make_name_unique(Node* child);
    void mark_order_dirty();
    bool phase_on(ProcessPhase phase) const;
    void turned_on(ProcessPhase phase);

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::string> groups_;
    SceneTree* tree_ = nullptr;
    PauseMode pause_mode_ = PauseMode::Inherit;
    bool process_on_ = false;
    bool physics_on_ = false;
    bool input_on_ = false;
    bool unhandled_input_on_ = false;
    bool internal_on_ = false;
    bool ready_done_ = false;
    bool queued_free_ = false;
    bool runs_paused_ = false;         // effective pause mode, refreshed when the tree's order is rebuilt
    std::ptrdiff_t order_index_ = -1;  // place in the tree's flat order, for O(1) removal mid-traversal
    std::array<std::int32_t, k_process_phase_count> phase_slot_{-1, -1, -1, -1,
                                                                -1};  // place in each phase list
};

}  // namespace engine
