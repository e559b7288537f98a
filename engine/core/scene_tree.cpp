/*
 * Steps a tree of nodes frame by frame: input first, then physics steps, internal and normal
 * processing, and last a flush. The walks use a flat list of the nodes and one shorter list per
 * phase, both rebuilt on demand but never during a walk; a node that leaves meanwhile has its
 * entries set to null. Queued frees and scene switches wait for the flush, which settles deferred
 * calls and frees before it swaps the scene.
 */
#include "engine/core/scene_tree.hpp"

#include <algorithm>

#include "engine/core/input.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

// Enough spent input events for a frame's touches, drags and keys.
constexpr size_t k_spent_input_kept = 16;

}  // namespace

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
    root_->set_pause_mode(PauseMode::Stop);
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    // Nodes get their exit while the whole tree still exists. Calls still queued after that are
    // dropped, not run, as they may refer to freed nodes.
    root_->propagate_exit();
    root_.reset();
    deferred_calls().clear();
}

void SceneTree::register_scene(const std::string& name, SceneFactory factory) {
    scenes_[name] = std::move(factory);
}

std::vector<std::string> SceneTree::scene_names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : scenes_) names.push_back(name);
    return names;
}

bool SceneTree::change_scene(const std::string& name) {
    if (!scenes_.count(name)) {
        log_line("Unknown scene: " + name);
        return false;
    }
    // Only one request is held: a second one before the flush replaces the first.
    pending_scene_ = name;
    scene_change_pending_ = true;
    return true;
}

void SceneTree::reload_current_scene() {
    if (current_scene_name_.empty()) return;
    change_scene(current_scene_name_);
}

Node* SceneTree::add_autoload(std::unique_ptr<Node> node) {
    Node* raw = root_->add_child(std::move(node));
    // Autoloads stay before the current scene so they process first.
    root_->move_child(raw, autoload_count_);
    // The count doubles as the next free place: the first autoload goes to 0, the second to 1, so
    // they keep the order they were added in.
    ++autoload_count_;
    return raw;
}

void SceneTree::quit(int exit_code) {
    quit_requested_ = true;
    exit_code_ = exit_code;
}

void SceneTree::call_deferred(std::function<void()> fn) {
    deferred_calls().push(std::move(fn));
}

std::vector<Node*> SceneTree::get_nodes_in_group(const std::string& group) {
    std::vector<Node*> out;
    // A walk of its own, so that asking mid-traversal never rebuilds the order being walked.
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!n->queued_free_ && n->is_in_group(group)) out.push_back(n);
        // Pushed last to first, so the first child is popped first and the result is in tree
        // order.
        for (size_t i = n->children_.size(); i-- > 0;) stack.push_back(n->children_[i].get());
    }
    return out;
}

void SceneTree::call_group(const std::string& group, const std::function<void(Node*)>& fn) {
    // The list is fixed before the first call, so `fn` must not destroy a listed node that is
    // still to come; a queued free is fine, as it waits for the flush.
    for (Node* n : get_nodes_in_group(group)) fn(n);
}

void SceneTree::push_input(std::unique_ptr<InputEvent> event) {
    if (!event) return;
    if (!in_frame_ && outside_input && !outside_input(*event)) return;
    input_queue_.push_back(std::move(event));
}

void SceneTree::notify_all(Notification what) {
    if (!in_frame_ && outside_notification && !outside_notification(what)) return;
    traverse(false, [&](Node* n) { n->notification(what); });
}

const std::vector<Node*>& SceneTree::order() {
    if (order_dirty_ && traversing_ == 0) rebuild_order();
    return order_;
}

void SceneTree::rebuild_order() {
    for (Node* n : order_) {
        if (!n) continue;
        // node_left() looks nodes up by these places, so none may survive from the old lists.
        n->order_index_ = -1;
        n->phase_slot_.fill(-1);
    }
    order_.clear();
    for (auto& list : phases_) list.clear();
    collect(root_.get(), false);
    phase_stale_.fill(false);
    order_dirty_ = false;
}

void SceneTree::phase_went_stale(ProcessPhase phase) {
    phase_stale_[static_cast<int>(phase)] = true;
    order_dirty_ = true;
}

// `runs_paused` is the parent's answer, which a node overrides only with Process or Stop. Under a
// Process node, a child with neither runs while paused, and a Stop child halts along with its own
// children unless they say Process.
void SceneTree::collect(Node* node, bool runs_paused) {
    if (node->pause_mode_ == PauseMode::Process) runs_paused = true;
    if (node->pause_mode_ == PauseMode::Stop) runs_paused = false;
    node->runs_paused_ = runs_paused;
    node->order_index_ = static_cast<std::ptrdiff_t>(order_.size());
    order_.push_back(node);
    for (int p = 0; p < k_process_phase_count; ++p) {
        if (!node->phase_on(static_cast<ProcessPhase>(p))) continue;
        node->phase_slot_[p] = static_cast<std::int32_t>(phases_[p].size());
        phases_[p].push_back({node, node->order_index_});
    }
    for (auto& c : node->children_) collect(c.get(), runs_paused);
}

template <class F>
void SceneTree::traverse(bool reverse, F&& fn) {
    order();
    // A counter and not a flag, because a callback may start a walk of its own, whose end must not
    // allow a rebuild under the outer one.
    ++traversing_;
    walk_order(reverse, reverse ? static_cast<std::ptrdiff_t>(order_.size()) - 1 : 0, fn);
    --traversing_;
}

template <class F>
void SceneTree::walk_order(bool reverse, std::ptrdiff_t from, F&& fn) {
    // The order is only rebuilt outside traversals, so its size and places hold for the whole walk.
    const auto n = static_cast<std::ptrdiff_t>(order_.size());
    for (std::ptrdiff_t k = from; k >= 0 && k < n; k += reverse ? -1 : 1)
        if (Node* node = order_[k]) fn(node);
}

template <class F>
void SceneTree::traverse_phase(ProcessPhase phase, bool reverse, F&& fn) {
    order();
    const int p = static_cast<int>(phase);
    ++traversing_;
    if (phase_stale_[p]) {
        walk_order(reverse, reverse ? static_cast<std::ptrdiff_t>(order_.size()) - 1 : 0, fn);
    } else {
        const std::vector<PhaseEntry>& list = phases_[p];
        const size_t n = list.size();
        for (size_t k = 0; k < n; ++k) {
            const PhaseEntry entry = list[reverse ? n - 1 - k : k];
            if (entry.node) fn(entry.node);
            // With the entry at place 4, a forward walk goes on from 5 and a reverse one from 3,
            // so no node is called twice.
            if (!phase_stale_[p]) continue;
            // A node later in the order may have just been turned on: go on over the whole order from here,
            // as a walk of every node would.
            walk_order(reverse, entry.order_pos + (reverse ? -1 : 1), fn);
            break;
        }
    }
    --traversing_;
}

bool SceneTree::runs_now(const Node* n) const {
    return !paused_ || n->runs_paused_;
}

// Entries are set to null, not erased, so that the places used by a running walk stay valid.
// Clearing the free queue as well keeps free_queued() from touching a node that has already left.
void SceneTree::node_left(Node* node) {
    if (node->order_index_ >= 0 && static_cast<size_t>(node->order_index_) < order_.size() &&
        order_[node->order_index_] == node)
        order_[node->order_index_] = nullptr;
    node->order_index_ = -1;
    for (int p = 0; p < k_process_phase_count; ++p) {
        const std::int32_t slot = node->phase_slot_[p];
        if (slot >= 0 && static_cast<size_t>(slot) < phases_[p].size() && phases_[p][slot].node == node)
            phases_[p][slot].node = nullptr;
        node->phase_slot_[p] = -1;
    }
    order_dirty_ = true;
    ++structure_version_;
    for (auto& q : free_queue_)
        if (q == node) q = nullptr;
    if (node == current_scene_) current_scene_ = nullptr;
}

void SceneTree::dispatch_input(const InputEvent& event) {
    Input::get().feed(event);
    input_handled_ = false;
    // Reverse order lets children and later siblings answer before their parents. The callback
    // tests the flag itself, since a stale phase is walked over nodes that have it off.
    traverse_phase(ProcessPhase::Input, true, [&](Node* n) {
        if (!input_handled_ && n->input_on_ && runs_now(n)) n->input(event);
    });
    if (!input_handled_ && gui_input && gui_input(event)) input_handled_ = true;
    traverse_phase(ProcessPhase::UnhandledInput, true, [&](Node* n) {
        if (!input_handled_ && n->unhandled_input_on_ && runs_now(n)) n->unhandled_input(event);
    });
}

void SceneTree::frame(double dt, int physics_steps) {
    ++frame_count_;
    in_frame_ = true;
    // Swapping keeps both queues' room, so a frame's input costs no allocation once the game runs.
    dispatching_.swap(input_queue_);
    // Events pushed by a handler land in the other queue and wait for the next frame, so this list
    // never changes under the loop.
    for (auto& e : dispatching_) {
        snap_to_input_grid(*e);
        if (input_dispatched) input_dispatched(*e);
        dispatch_input(*e);
    }
    for (auto& e : dispatching_)
        if (spent_input_.size() < k_spent_input_kept) spent_input_.push_back(std::move(e));
    dispatching_.clear();

    // A step is always 1/60 s, whatever `dt` is: three steps advance physics by 0.05 s, and zero
    // steps skip it.
    const double step = 1.0 / k_physics_fps;
    for (int s = 0; s < physics_steps; ++s) {
        traverse_phase(ProcessPhase::Physics, false, [&](Node* n) {
            if (n->physics_on_ && runs_now(n)) n->physics_process(step);
        });
        for (auto& hook : after_physics_step) hook();
    }
    traverse_phase(ProcessPhase::Internal, false, [&](Node* n) {
        if (n->internal_on_ && runs_now(n)) n->internal_process(dt);
    });
    traverse_phase(ProcessPhase::Process, false, [&](Node* n) {
        if (n->process_on_ && runs_now(n)) n->process(dt);
    });
    // Still inside the frame, so input and notifications sent by deferred calls or a new scene
    // bypass the outside filters.
    flush();
    in_frame_ = false;
}

void SceneTree::free_queued() {
    // The size is read again each time, since a node's exit may queue further frees.
    for (size_t i = 0; i < free_queue_.size(); ++i) {
        Node* n = free_queue_[i];
        if (!n) continue;
        free_queue_[i] = nullptr;
        Node* parent = n->parent_;
        if (parent) {
            auto owned = parent->remove_child(n);  // exit_tree runs here; owned dies at the end of scope
        }
    }
    free_queue_.clear();
}

void SceneTree::flush() {
    // Deferred calls may queue frees and frees may queue deferred calls: settle both.
    for (int round = 0; round < 8; ++round) {
        // The limit of eight rounds keeps calls that queue each other forever from hanging the
        // frame.
        deferred_calls().flush();
        free_queued();
        if (deferred_calls().size() == 0 && free_queue_.empty()) break;
    }
    if (scene_change_pending_) apply_scene_change();
}

void SceneTree::apply_scene_change() {
    scene_change_pending_ = false;
    // Copied because code run below may ask for another scene and overwrite the pending name; with
    // the flag already cleared, that request waits for the next flush.
    std::string name = pending_scene_;
    if (current_scene_) {
        auto old = root_->remove_child(current_scene_);
        current_scene_ = nullptr;
        old.reset();
    }
    // Calls queued by the old scene's exit run before the new scene exists.
    deferred_calls().flush();
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    for (auto& hook : before_scene_build) hook();
    auto scene = it->second();
    if (!scene) return;
    // Set before the scene joins the tree, so its nodes can already read the new name, while
    // current_scene() stays null until add_child() returns.
    current_scene_name_ = name;
    current_scene_ = root_->add_child(std::move(scene));
    scene_changed.emit(name);
}

}  // namespace engine
