#pragma once
// The scene tree: root, scenes by name, autoloads, pausing, groups and the order of one frame.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/input_event.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

/// Builds a fresh scene's root node.
using SceneFactory = std::function<std::unique_ptr<Node>()>;

/// The tree of nodes and the frame that steps it.
class SceneTree {
  public:
    /// Physics steps per second.
    static constexpr int k_physics_fps = 60;

    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    /// The root node ("/root").
    Node* root() const { return root_.get(); }
    /// The current scene's root, or null.
    Node* current_scene() const { return current_scene_; }
    /// The name the current scene was registered under.
    const std::string& current_scene_name() const { return current_scene_name_; }

    /// Registers a scene under the game's name for it.
    void register_scene(const std::string& name, SceneFactory factory);
    /// True when a scene of that name is registered.
    bool has_scene(const std::string& name) const { return scenes_.count(name) > 0; }
    /// Names of every registered scene.
    std::vector<std::string> scene_names() const;
    /// Switches to a registered scene at the next flush point; false (and a log line) when unknown.
    bool change_scene(const std::string& name);
    /// Frees the current scene and builds it again, at the next flush point.
    void reload_current_scene();
    /// Raised after a scene switch, with the new scene's name.
    Signal<std::string> scene_changed;
    /// Run after the old scene is freed and before the new one is built (the frame's size settles here).
    std::vector<std::function<void()>> before_scene_build;
    /// The name of the scene being built while `before_scene_build` runs.
    const std::string& building_scene_name() const { return pending_scene_; }

    /// Adds a node that lives under the root across scene changes, before the current scene.
    Node* add_autoload(std::unique_ptr<Node> node);

    /// Pauses or resumes the tree.
    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }

    /// Asks the app to quit after this frame.
    void quit(int exit_code = 0);
    bool quit_requested() const { return quit_requested_; }
    int exit_code() const { return exit_code_; }

    /// Runs a call at the frame's flush point.
    void call_deferred(std::function<void()> fn);

    /// Nodes of a group, in tree order.
    std::vector<Node*> get_nodes_in_group(const std::string& group);
    /// Calls `fn` on each node of a group, in tree order.
    void call_group(const std::string& group, const std::function<void(Node*)>& fn);

    /// Sees every input event as a frame dispatches it (a run's recorder); the frame's number is `frame_count()`.
    std::function<void(const InputEvent&)> input_dispatched;
    /// Sees every input event queued from outside a frame (the window, a script) first; false drops it, so a
    /// replay keeps a person's input out of the run it plays.
    std::function<bool(const InputEvent&)> outside_input;
    /// Sees every notification sent from outside a frame (the window, a script) first; false drops it.
    std::function<bool(Notification)> outside_notification;

    /// Queues an input event for the next frame.
    void push_input(std::unique_ptr<InputEvent> event);
    /// Queues an input event for the next frame made from `args`, in a spent event of the same type when
    /// one is kept, so that steady input costs no allocation.
    template <class E, class... A>
    void post_input(A&&... args) {
        E event(std::forward<A>(args)...);
        if (!in_frame_ && outside_input && !outside_input(event)) return;
        for (auto& spare : spent_input_) {
            InputEvent& kept = *spare;
            if (typeid(kept) != typeid(E)) continue;
            static_cast<E&>(kept) = std::move(event);
            input_queue_.push_back(std::move(spare));
            spare = std::move(spent_input_.back());
            spent_input_.pop_back();
            return;
        }
        input_queue_.push_back(std::make_unique<E>(std::move(event)));
    }
    /// Sends a notification to every node (parents first).
    void notify_all(Notification what);
    /// Marks the current input event as handled: later receivers do not get it.
    void set_input_as_handled() { input_handled_ = true; }
    bool is_input_handled() const { return input_handled_; }

    /// Runs one frame except drawing: input, physics steps, timers and tweens, process, flush.
    void frame(double dt, int physics_steps);
    /// Number of frames run so far.
    std::uint64_t frame_count() const { return frame_count_; }
    /// Changes whenever a node joins, leaves or moves among its siblings, so a walk of the tree can be kept.
    std::uint64_t structure_version() const { return structure_version_; }
    /// Frames run; frees queued nodes and applies deferred calls and scene changes.
    void flush();

    /// The UI's hit-testing, run between `input` and `unhandled_input`; returns true when it used the event.
    std::function<bool(const InputEvent&)> gui_input;
    /// Run after each physics step's `physics_process` calls (overlap detection, deferred shape changes).
    std::vector<std::function<void()>> after_physics_step;

    /// The tree's flat order (pre-order), rebuilt when the tree changed; entries can be null mid-frame.
    const std::vector<Node*>& order();

  private:
    friend class Node;

    /// True the first time this tree sees a missing-node error text.
    bool note_missing_node(const std::string& text) { return missing_nodes_.insert(text).second; }

    // A node listed for a phase, with its place in the flat order.
    struct PhaseEntry {
        Node* node;
        std::ptrdiff_t order_pos;
    };

    void rebuild_order();
    void phase_went_stale(ProcessPhase phase);
    template <class F>
    void traverse(bool reverse, F&& fn);
    template <class F>
    void walk_order(bool reverse, std::ptrdiff_t from, F&& fn);
    template <class F>
    void traverse_phase(ProcessPhase phase, bool reverse, F&& fn);
    bool runs_now(const Node* n) const;
    void collect(Node* node, bool runs_paused);
    void node_left(Node* node);
    void dispatch_input(const InputEvent& event);
    void apply_scene_change();
    void free_queued();

    std::unique_ptr<Node> root_;
    Node* current_scene_ = nullptr;
    std::string current_scene_name_;
    std::map<std::string, SceneFactory> scenes_;
    std::string pending_scene_;
    bool scene_change_pending_ = false;
    bool paused_ = false;
    bool quit_requested_ = false;
    int exit_code_ = 0;
    bool input_handled_ = false;
    bool in_frame_ = false;  // inside `frame`: input and notifications come from the tree's own nodes
    bool order_dirty_ = true;
    int traversing_ = 0;
    std::vector<Node*> order_;
    // Per phase, the nodes whose flag for it was on when the order was built (in order); a node turned on
    // since then makes its phase stale, and a stale phase is walked over the whole order instead.
    std::array<std::vector<PhaseEntry>, k_process_phase_count> phases_;
    std::array<bool, k_process_phase_count> phase_stale_{};
    std::vector<Node*> free_queue_;
    std::vector<std::unique_ptr<InputEvent>> input_queue_;
    std::vector<std::unique_ptr<InputEvent>> dispatching_;  // this frame's events, swapped with the queue
    std::vector<std::unique_ptr<InputEvent>> spent_input_;  // dispatched events kept for `post_input`
    std::uint64_t frame_count_ = 0;
    std::uint64_t structure_version_ = 0;
    int autoload_count_ = 0;
    std::set<std::string> missing_nodes_;
};

}  // namespace engine
