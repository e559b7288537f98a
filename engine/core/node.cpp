/*
 * Implements a tree of nodes in which each parent owns its children and each child points back to
 * its parent and, once attached, to its scene tree. Adding a child to an attached node links it,
 * settles its name, then runs the enter pass over the whole subtree before the ready pass; removal
 * runs the exit pass while the links still hold, then hands ownership back. Structure and pause
 * changes only mark the tree's order as outdated. Freeing is postponed through a queue, so a node
 * can request its own removal from inside a callback.
 */
#include "engine/core/node.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"

namespace engine {

namespace {

bool name_matches(std::string_view pattern, std::string_view name) {
    if (pattern.find('*') == std::string_view::npos) return pattern == name;
    // Simple glob: '*' matches any run of characters.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch, the latest star swallows one more character and matching resumes just
            // after it. For "a*c" against "abcc", the star first takes "b", then the first "c"
            // matches too early, so the star grows to "bc" and the last "c" completes the match.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

Node::Node() : name_("Node") {}

Node::Node(std::string name) : name_(std::move(name)) {}

// Parent, tree, ready and queued-for-deletion state keep their defaults, so a copy gets its own
// ready call when it is added to a tree.
Node::Node(const Node& other)
    : Object(other),
      name_(other.name_),
      groups_(other.groups_),
      pause_mode_(other.pause_mode_),
      process_on_(other.process_on_),
      physics_on_(other.physics_on_),
      input_on_(other.input_on_),
      unhandled_input_on_(other.unhandled_input_on_),
      internal_on_(other.internal_on_) {
    // The virtual clone_self behind duplicate keeps each child's own type. With tree_ still null
    // here, add_child runs no lifecycle callbacks.
    for (const auto& child : other.children_) add_child(child->duplicate());
}

Node::~Node() {
    // Children go first so that their destructors still see a valid parent.
    while (!children_.empty()) children_.pop_back();
}

std::unique_ptr<Node> Node::clone_self() const {
    // A derived type gets here only if it doesn't override clone_self; its copy is then a plain
    // Node.
    if (typeid(*this) != typeid(Node))
        log_line(std::string("A node of type ") + typeid(*this).name() + " cannot be duplicated: " + name_);
    return std::make_unique<Node>(*this);
}

std::unique_ptr<Node> Node::duplicate() const {
    return clone_self();
}

void Node::set_name(std::string name) {
    name_ = std::move(name);
    if (parent_) parent_->make_name_unique(this);
}

// The child is already in children_ when this runs, so the clash test has to skip it. With a
// sibling called "Enemy", a second "Enemy" becomes "@Enemy@2" and a third "@Enemy@3".
void Node::make_name_unique(Node* child) {
    if (child->name_.empty()) child->name_ = "Node";
    auto clash = [&](const std::string& n) {
        return std::any_of(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() != child && c->name_ == n; });
    };
    if (!clash(child->name_)) return;
    std::string base = child->name_;
    for (int i = 2;; ++i) {
        std::string candidate = "@" + base + "@" + std::to_string(i);
        if (!clash(candidate)) {
            child->name_ = candidate;
            return;
        }
    }
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    Node* raw = child.get();
    if (raw->parent_) {
        log_line("add_child: the node already has a parent: " + raw->name_);
        return raw;
    }
    raw->parent_ = this;
    children_.push_back(std::move(child));
    // The name is settled before the enter pass, so enter_tree and ready already see the final
    // one.
    make_name_unique(raw);
    if (tree_) {
        mark_order_dirty();
        raw->propagate_enter(tree_);
        raw->propagate_ready();
    }
    return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // The exit pass needs parent_ and tree_ intact, so it runs before the child is detached.
    if (tree_) child->propagate_exit();
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    mark_order_dirty();
    return owned;
}

void Node::move_child(Node* child, int to_index) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    int n = static_cast<int>(children_.size());
    // The child is already out of the list, so n is also the last valid insertion index. With
    // three siblings n is 2: -1 gives 2 (last), -3 gives 0 (first), and anything beyond is
    // clamped.
    to_index = std::clamp(to_index < 0 ? n + 1 + to_index : to_index, 0, n);
    children_.insert(children_.begin() + to_index, std::move(owned));
    mark_order_dirty();
}

Node* Node::get_child(int index) const {
    int n = static_cast<int>(children_.size());
    // With three children, -1 becomes 2, while -4 becomes -1 and yields null.
    if (index < 0) index += n;
    if (index < 0 || index >= n) return nullptr;
    return children_[index].get();
}

int Node::get_index() const {
    if (!parent_) return -1;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

Node* Node::get_node_or_null(std::string_view path) const {
    const Node* at = this;
    if (path.empty()) return const_cast<Node*>(this);
    if (path.front() == '/') {
        while (at->parent_) at = at->parent_;
        path.remove_prefix(1);
        // The first element of an absolute path names the root itself.
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        // For "/root/G", first is "root" and must equal the topmost ancestor's name; "G" is left
        // for the loop below.
        if (first != at->name_) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Node*>(at);
        path.remove_prefix(slash + 1);
    }
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" and "A/B/" both resolve like "A/B".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Going above the root makes this null, which ends the loop and returns null.
            at = at->parent_;
            continue;
        }
        const Node* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<Node*>(at);
}

Node* Node::get_node(std::string_view path) const {
    Node* n = get_node_or_null(path);
    if (!n) report_missing(path, false);
    return n;
}

void Node::report_missing(std::string_view path, bool wrong_type) const {
    // Outside a tree nothing remembers earlier messages, so each failed lookup logs again.
    std::string text = std::string(k_missing_node_error) + "\"" + std::string(path) + "\" from " +
                       get_path() + (wrong_type ? " is of another type" : " is not there");
    // A lookup in a frame loop would repeat its error every frame; one line per tree says it.
    if (tree_ ? tree_->note_missing_node(text) : true) log_line(text);
}

Node* Node::find_child(std::string_view pattern, bool recursive) const {
    // Direct children are all tested before any descent, so a match here wins over a deeper one
    // under an earlier sibling.
    for (const auto& c : children_)
        if (name_matches(pattern, c->name_)) return c.get();
    if (recursive)
        for (const auto& c : children_)
            if (Node* n = c->find_child(pattern, true)) return n;
    return nullptr;
}

std::string Node::get_path() const {
    if (!parent_) return "/" + name_;
    return parent_->get_path() + "/" + name_;
}

bool Node::is_ancestor_of(const Node* other) const {
    for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

void Node::queue_free() {
    if (queued_free_) return;
    queued_free_ = true;
    if (tree_) {
        tree_->free_queue_.push_back(this);
    } else {
        // Outside a tree there is no frame to wait for; the owner decides when it dies.
        deferred_calls().push([token = life_token(), this]() {
            // The token is tested first because parent_ can't be read once the node is gone. A
            // node without a parent is left alone.
            if (token.expired() || !parent_) return;
            // The returned owner is discarded, which destroys the node right here.
            parent_->remove_child(this);
        });
    }
}

void Node::add_to_group(const std::string& group) {
    if (!is_in_group(group)) groups_.push_back(group);
}

void Node::remove_from_group(const std::string& group) {
    std::erase(groups_, group);
}

bool Node::is_in_group(std::string_view group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

// The setters store the flag before calling turned_on, so the tree can already read the new state
// through phase_on.
void Node::set_process(bool on) {
    process_on_ = on;
    if (on) turned_on(ProcessPhase::Process);
}
void Node::set_physics_process(bool on) {
    physics_on_ = on;
    if (on) turned_on(ProcessPhase::Physics);
}
void Node::set_internal_process(bool on) {
    internal_on_ = on;
    if (on) turned_on(ProcessPhase::Internal);
}
void Node::set_process_input(bool on) {
    input_on_ = on;
    if (on) turned_on(ProcessPhase::Input);
}
void Node::set_process_unhandled_input(bool on) {
    unhandled_input_on_ = on;
    if (on) turned_on(ProcessPhase::UnhandledInput);
}

bool Node::phase_on(ProcessPhase phase) const {
    switch (phase) {
        case ProcessPhase::Physics:
            return physics_on_;
        case ProcessPhase::Internal:
            return internal_on_;
        case ProcessPhase::Process:
            return process_on_;
        case ProcessPhase::Input:
            return input_on_;
        case ProcessPhase::UnhandledInput:
            return unhandled_input_on_;
    }
    return false;
}

void Node::turned_on(ProcessPhase phase) {
    // A node the tree has placed but not listed for this phase: the list is stale. Nodes not placed yet
    // are listed when the tree rebuilds its order, which their arrival already asked for.
    if (tree_ && order_index_ >= 0 && phase_slot_[static_cast<int>(phase)] < 0)
        tree_->phase_went_stale(phase);
}

// The effective pause mode is cached per node and refreshed with the order, hence the dirty mark.
void Node::set_pause_mode(PauseMode mode) {
    pause_mode_ = mode;
    mark_order_dirty();
}

// While paused, the nearest mode other than Inherit decides, starting with the node itself: a Stop
// node under a Process parent doesn't run. If the whole chain inherits, the answer is false.
bool Node::can_process() const {
    if (!tree_ || !tree_->is_paused()) return true;
    for (const Node* n = this; n; n = n->parent_) {
        if (n->pause_mode_ == PauseMode::Process) return true;
        if (n->pause_mode_ == PauseMode::Stop) return false;
    }
    return false;
}

void Node::mark_order_dirty() {
    if (!tree_) return;
    tree_->order_dirty_ = true;
    ++tree_->structure_version_;
}

void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    enter_tree();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_enter(tree);
}

void Node::propagate_ready() {
    // Children finish first, so ready can rely on them.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_ready();
    if (!ready_done_) {
        // Set before the call so that a nested pass can't run ready twice. It is not reset on
        // exit, so re-adding the node doesn't repeat ready.
        ready_done_ = true;
        ready();
        ready_signal.emit();
    }
}

void Node::propagate_exit() {
    for (size_t i = children_.size(); i-- > 0;) children_[i]->propagate_exit();
    tree_exiting.emit();
    exit_tree();
    // The tree is told before the pointer is cleared, while signal handlers and exit_tree could
    // still use get_tree.
    if (tree_) tree_->node_left(this);
    tree_ = nullptr;
}

}  // namespace engine
