/*
 * Turns key and d-pad presses into a focus that jumps between controls, and into taps on the
 * focused one. On each process step and before each key press, refresh() brings the stack of open
 * scopes up to date, then settle_focus() takes the top scope's root (or base() when none is open)
 * as the region and repairs the focus inside it. That order matters, since closing a scope leaves
 * in wanted_ the focus to give back. Movement, presses by name and repairs choose from targets(),
 * which lists what is reachable now from a cached walk of the region's nodes.
 */
#include "engine/ui/focus_navigator.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/input.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/focus_ring.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/item_list.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/scroll_container.hpp"

namespace engine {

namespace {

// The ring draws above every layer the game uses.
constexpr int k_ring_layer = 120;
// A faded-out control cannot be seen, so it cannot be the focus either.
constexpr float k_min_alpha = 0.05f;
// A slider moves by at least this share of its range per key press.
constexpr double k_slider_share = 0.05;

bool has_key(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Transforms the four corners and takes their bounds, so a turned control still yields an upright
// rectangle: 100 by 20 turned by 90 degrees gives 20 by 100.
Rect2 frame_rect(const Control& c, Rect2 local) {
    const Transform2D t = c.get_global_transform_with_canvas();
    const Vec2 corners[] = {t.xform(local.position), t.xform({local.end().x, local.position.y}),
                            t.xform({local.position.x, local.end().y}), t.xform(local.end())};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

// True when nothing above the node (up to the tree's root) hides it or fades it out.
bool shown_from_above(const Node* node) {
    // Alpha multiplies on the way up: two nodes at 0.2 give 0.04, below the limit, though either
    // alone would pass. Canvas layers add only their visible flag.
    float alpha = 1.0f;
    for (const Node* n = node; n; n = n->get_parent()) {
        if (auto* item = dynamic_cast<const CanvasItem*>(n)) {
            if (!item->visible) return false;
            alpha *= item->modulate.a;
        } else if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) {
            if (!layer->visible) return false;
        }
    }
    return alpha >= k_min_alpha;
}

// The search starts at the parent, so a scroll container is never its own area; with nested areas
// the innermost wins.
const ScrollContainer* scroll_area_of(const Control& c) {
    for (const Node* n = c.get_parent(); n; n = n->get_parent())
        if (auto* scroll = dynamic_cast<const ScrollContainer*>(n)) return scroll;
    return nullptr;
}

// Where a target stands in reading order: inside a scroll area, where the area stands (its controls follow
// one another in their own order), so scrolling never reshuffles the order.
Rect2 order_rect(const Control& c, const Rect2& rect) {
    const ScrollContainer* scroll = scroll_area_of(c);
    return scroll ? frame_rect(*scroll, {{}, scroll->get_size()}) : rect;
}

// A control counts as on the frame when its centre is; inside a scroll area, when the area's centre is,
// since focusing it scrolls it into view.
bool on_frame(const Control& c, const Rect2& rect) {
    return Rect2{{}, screen_size()}.has_point(order_rect(c, rect).center());
}

bool is_shift_held() {
    const Input& in = Input::get();
    return in.is_key_pressed("Left Shift") || in.is_key_pressed("Right Shift");
}

// Looks at the Gui's own focus owner, which is separate from this navigator's focus_. Null when
// there is no tree, no Gui, or the owner is not a text field.
LineEdit* editing_field(SceneTree* tree) {
    Gui* gui = tree ? Gui::find(tree) : nullptr;
    return gui ? dynamic_cast<LineEdit*>(gui->focus_owner()) : nullptr;
}

}  // namespace

FocusNavigator::FocusNavigator(std::string name) : Node(std::move(name)) {
    auto* layer = make_child<CanvasLayer>("FocusLayer");
    layer->layer = k_ring_layer;
    ring_ = layer->make_child<FocusRing>("FocusRing");
}

void FocusNavigator::ready() {
    // Pause panels are used while the tree is paused.
    set_pause_mode(PauseMode::Process);
    set_process(true);
    set_process_input(true);
    if (ring_) ring_->navigator = this;
}

// The finder keeps a life token beside the raw pointer, so a destroyed root reads as null and
// track_scopes() closes the scope instead of touching a dead node.
void FocusNavigator::add_scope(Node* root, ScopeOpen is_open, ScopeBack back) {
    if (!root) return;
    auto find = [root, life = root->life_token()]() -> Node* { return life.expired() ? nullptr : root; };
    add_scope(std::move(find), std::move(is_open), std::move(back));
}

// The finder is first called by the next track_scopes(), and again on each later one, so the scope
// may stand for different nodes over time. When two scopes open in the same pass, the one added
// later ends up on top.
void FocusNavigator::add_scope(std::function<Node*()> find, ScopeOpen is_open, ScopeBack back) {
    Scope s;
    s.find = std::move(find);
    s.is_open = std::move(is_open);
    s.back = std::move(back);
    scopes_.push_back(std::move(s));
}

// The same rules as takes_focus(), for a control that has not been walked; a change to one belongs
// in the other too. Buttons, sliders, text fields and lists go by their own state, and focus_mode
// decides for the rest.
bool FocusNavigator::can_take_focus(const Control& c) {
    if (c.mouse_filter == Control::MouseFilter::Ignore || !c.can_process()) return false;
    if (auto* b = dynamic_cast<const BaseButton*>(&c)) return !b->disabled;
    if (auto* s = dynamic_cast<const HSlider*>(&c)) return s->editable;
    if (auto* e = dynamic_cast<const LineEdit*>(&c)) return e->editable;
    if (dynamic_cast<const ItemList*>(&c)) return true;
    return c.focus_mode == Control::FocusMode::All;
}

// region_ may outlive its node, so read the region through here. A null region has an empty token,
// which also counts as expired.
Node* FocusNavigator::current_region() const {
    return region_life_.expired() ? nullptr : region_;
}

// Another scope's subtree is left out of the region's targets whether that scope is open or not.
// The life check keeps a new node at a dead root's address from being taken for that root.
bool FocusNavigator::is_other_scope(const Node* node, const Node* region) const {
    if (node == region) return false;
    return std::any_of(scopes_.begin(), scopes_.end(),
                       [node](const Scope& s) { return s.root == node && !s.life.expired(); });
}

// Flattens the region depth first, parents before children, with `end` one past a node's last
// descendant. For R with children A and C, and B under A, the walk is R, A, B, C with ends 4, 3,
// 3, 4.
void FocusNavigator::walk_region(Node* region) const {
    const SceneTree* tree = region->get_tree();
    const std::uint64_t version = tree ? tree->structure_version() : 0;
    // Only the structure is cached; visibility, disabled flags and sizes are read afresh by
    // targets(). walk_ holds raw pointers, so it relies on structure_version() changing whenever
    // nodes come or go.
    if (region == walked_region_ && version == walked_version_ && !walk_.empty()) return;
    walked_region_ = region;
    walked_version_ = version;
    walk_.clear();
    std::vector<std::pair<const Node*, int>> todo{{region, -1}};
    while (!todo.empty()) {
        // Copied rather than bound by reference, because pop_back() destroys the entry.
        const auto [n, parent] = todo.back();
        todo.pop_back();
        // A subtree ends where the next node with a parent at or above this one's starts; filled below.
        auto* control = const_cast<Control*>(dynamic_cast<const Control*>(n));
        // The casts are done here once per walk so that targets() need not repeat them. For a node
        // that is no control, kind_of() gets null and answers Other.
        walk_.push_back(
            {n, parent, 0, dynamic_cast<const CanvasItem*>(n), dynamic_cast<const CanvasLayer*>(n),
             const_cast<Container*>(dynamic_cast<const Container*>(n)), control, kind_of(control)});
        const int me = static_cast<int>(walk_.size()) - 1;
        const auto& children = n->get_children();
        // Pushed in reverse so that the first child is popped first and the walk keeps the tree's
        // order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) todo.push_back({it->get(), me});
    }
    // Going backwards, the ends of later nodes are already final, so the inner loop hops from
    // child to child instead of visiting each descendant.
    for (int i = static_cast<int>(walk_.size()) - 1; i >= 0; --i) {
        int end = i + 1;
        while (end < static_cast<int>(walk_.size()) && walk_[end].parent >= i) end = walk_[end].end;
        walk_[i].end = end;
    }
}

FocusNavigator::FocusKind FocusNavigator::kind_of(const Control* c) {
    if (dynamic_cast<const BaseButton*>(c)) return FocusKind::Button;
    if (dynamic_cast<const HSlider*>(c)) return FocusKind::Slider;
    if (dynamic_cast<const LineEdit*>(c)) return FocusKind::TextField;
    if (dynamic_cast<const ItemList*>(c)) return FocusKind::List;
    return FocusKind::Other;
}

// Needs a non-null w.control. The static casts hold because kind_of() set the kind by a dynamic
// cast on the same control.
bool FocusNavigator::takes_focus(const WalkNode& w) {
    const Control& c = *w.control;
    if (c.mouse_filter == Control::MouseFilter::Ignore || !c.can_process()) return false;
    switch (w.kind) {
        case FocusKind::Button:
            return !static_cast<const BaseButton&>(c).disabled;
        case FocusKind::Slider:
            return static_cast<const HSlider&>(c).editable;
        case FocusKind::TextField:
            return static_cast<const LineEdit&>(c).editable;
        case FocusKind::List:
            return true;
        case FocusKind::Other:
            break;
    }
    return c.focus_mode == Control::FocusMode::All;
}

// One pass backwards marks the branches worth laying out, one forwards arranges, prunes and
// measures, and a sort puts the result in reading order. Lists give a target per usable row, other
// controls one with row -1. Although const, it can move controls, because it arranges containers.
std::vector<FocusTarget> FocusNavigator::targets() const {
    Node* region = current_region();
    std::vector<FocusTarget> found;
    if (!region || !shown_from_above(region)) return found;
    walk_region(region);
    const int count = static_cast<int>(walk_.size());
    // Containers lay their children out when drawn; a frame that is not drawn must read the same places. Only
    // those with something that may take the focus inside need it: the rest move nothing a target reads.
    holds_target_.assign(count, 0);
    // Children stand after their parents in walk_, so each mark is final before it is passed up.
    // Disabled controls are marked too, as only the kind and focus_mode are looked at.
    for (int i = count - 1; i >= 0; --i) {
        const WalkNode& w = walk_[i];
        if (w.control && (w.kind != FocusKind::Other || w.control->focus_mode == Control::FocusMode::All))
            holds_target_[i] = 1;
        if (holds_target_[i] && w.parent >= 0) holds_target_[w.parent] = 1;
    }
    for (int i = 0; i < count;) {
        const WalkNode& w = walk_[i];
        // The region itself is exempt: shown_from_above() has already checked it together with its
        // ancestors.
        if (i > 0) {
            const bool hidden = is_other_scope(w.node, region) ||
                                (w.item && (!w.item->visible || w.item->modulate.a < k_min_alpha)) ||
                                (w.layer && !w.layer->visible);
            if (hidden) {
                // Skips the whole subtree. In the walk R, A, B, C a hidden A takes i from 1 to 3,
                // and B is not looked at.
                i = w.end;
                continue;
            }
        }
        // Must come before the children are measured; since parents are visited first, nested
        // containers are laid out from the outside in.
        if (w.container && holds_target_[i]) w.container->arrange();
        // The skip group leaves out this control alone; its children are still visited.
        if (w.control && takes_focus(w) && !w.control->is_in_group(k_skip_group)) {
            Control* control = w.control;
            const Vec2 size = control->get_size();
            if (w.kind == FocusKind::List) {
                const auto* list = static_cast<const ItemList*>(control);
                for (int row = 0; row < list->get_item_count(); ++row) {
                    if (!list->is_item_selectable(row) || list->is_item_disabled(row)) continue;
                    const Rect2 r = frame_rect(*control, list->get_item_rect(row));
                    if (on_frame(*control, r)) found.push_back({control, row, r});
                }
            } else if (size.x > 0.0f && size.y > 0.0f) {
                const Rect2 r = frame_rect(*control, {{}, size});
                if (on_frame(*control, r)) found.push_back({control, -1, r});
            }
        }
        ++i;
    }
    // Sorted by order_rect() but returned with their own rectangles. Controls of one scroll area
    // share the same sorting rectangle, and the stable sorts in reading_order() then keep them in
    // tree order.
    std::vector<Rect2> rects;
    rects.reserve(found.size());
    for (const auto& t : found) rects.push_back(order_rect(*t.control, t.rect));
    std::vector<FocusTarget> ordered;
    ordered.reserve(found.size());
    for (int i : reading_order(rects)) ordered.push_back(found[i]);
    return ordered;
}

Control* FocusNavigator::focused_control() const {
    return focus_.get();
}

// Measured from the control at each call, so it follows scrolling and animation, unlike the
// rectangle stored in a FocusTarget.
Rect2 FocusNavigator::focused_rect() const {
    Control* c = focused_control();
    if (!c) return {};
    if (auto* list = dynamic_cast<ItemList*>(c); list && focus_.row >= 0)
        return frame_rect(*c, list->get_item_rect(focus_.row));
    return frame_rect(*c, {{}, c->get_size()});
}

// Both control and row must match. -1 means there is no focus, or it can no longer be reached
// because it was hidden, disabled or moved off the frame.
int FocusNavigator::index_of_focus(const std::vector<FocusTarget>& all) const {
    Control* c = focused_control();
    if (!c) return -1;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].control == c && all[i].row == focus_.row) return static_cast<int>(i);
    return -1;
}

// Refreshes first so that a scope which has just opened or closed counts. Succeeds only for a
// target of the current region; an ItemList needs a row, as it is not a target by itself.
bool FocusNavigator::focus(Control* control, int row) {
    refresh();
    for (const auto& t : targets())
        if (t.control == control && t.row == row) {
            set_focus(t);
            return true;
        }
    return false;
}

// Clears auto_picked_, so a caller placing the focus on its own account has to set the flag again
// afterwards.
void FocusNavigator::set_focus(const FocusTarget& target) {
    auto_picked_ = false;
    focus_ = {target.control, target.control ? target.control->life_token() : std::weak_ptr<const void>{},
              target.row};
    if (target.control) scroll_into_view(target);
}

// Scrolls the innermost area just far enough to bring the overhanging edge to the view's edge.
// target.rect was measured before that and is out of date afterwards.
void FocusNavigator::scroll_into_view(const FocusTarget& target) {
    for (Node* n = target.control->get_parent(); n; n = n->get_parent()) {
        auto* scroll = dynamic_cast<ScrollContainer*>(n);
        if (!scroll) continue;
        const Rect2 view = frame_rect(*scroll, {{}, scroll->get_size()});
        const Rect2& r = target.rect;
        // Frame pixels per scroll unit: at a scale of 2, an overhang of 30 pixels scrolls by 15.
        // The tests for a positive unit below also keep the divisions from meeting zero.
        const Vec2 unit = scroll->get_global_transform_with_canvas().basis_xform({1.0f, 1.0f});
        if (scroll->scroll_vertical_enabled && unit.y > 0.0f) {
            if (r.position.y < view.position.y)
                scroll->set_v_scroll(scroll->get_v_scroll() - (view.position.y - r.position.y) / unit.y);
            else if (r.end().y > view.end().y)
                scroll->set_v_scroll(scroll->get_v_scroll() + (r.end().y - view.end().y) / unit.y);
        }
        if (scroll->scroll_horizontal_enabled && unit.x > 0.0f) {
            if (r.position.x < view.position.x)
                scroll->set_h_scroll(scroll->get_h_scroll() - (view.position.x - r.position.x) / unit.x);
            else if (r.end().x > view.end().x)
                scroll->set_h_scroll(scroll->get_h_scroll() + (r.end().x - view.end().x) / unit.x);
        }
        // Stops at the first scroll container found, so areas further out stay where they are.
        return;
    }
}

// The stack stores roots, not scopes, so the scope is looked up by its root. Null means that the
// base region is in use.
const FocusNavigator::Scope* FocusNavigator::top_scope() const {
    if (stack_.empty()) return nullptr;
    for (const auto& s : scopes_)
        if (s.root == stack_.back().root && !s.life.expired()) return &s;
    return nullptr;
}

// Compares each scope's is_open answer with its stored flag, so the stack changes only when a
// scope opens or closes, not while it stays open.
void FocusNavigator::track_scopes() {
    for (auto& s : scopes_) {
        Node* root = s.find ? s.find() : nullptr;
        if (root != s.root || (root && s.life.expired())) {
            // Another node (or none) under the same scope: whatever the old one had open is closed.
            close_scope(s);
            // Only after close_scope(), which finds the stack entry by the old root.
            s.root = root;
            s.life = root ? root->life_token() : std::weak_ptr<const void>{};
        }
        // A scope without a root or without an is_open function counts as closed.
        const bool now = root && s.is_open && s.is_open(*root);
        if (now == s.open) continue;
        if (now) {
            s.open = true;
            // A focus the player never chose is not worth returning to: the region's start is.
            stack_.push_back({s.root, s.life, auto_picked_ ? Held{} : focus_});
            // The new region starts with no focus and no wish left from an earlier closing;
            // settle_focus() then picks its start.
            focus_ = {};
            wanted_ = {};
        } else {
            close_scope(s);
        }
    }
    // settle_focus() reads stack_.back().root without a check of its own, so no dead root may
    // remain.
    std::erase_if(stack_, [](const Opened& o) { return o.life.expired(); });
}

// Closing the top scope hands its opener to wanted_. Closing one below passes its opener up: with
// A opened from x and B opened from a control in A, closing A makes B return to x. Calling it on a
// closed scope does nothing.
void FocusNavigator::close_scope(Scope& s) {
    if (!s.open) return;
    s.open = false;
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](const Opened& o) { return o.root == s.root; });
    if (it == stack_.end()) return;
    if (std::next(it) == stack_.end()) {
        wanted_ = it->opener;
        focus_ = {};
    } else {
        // A scope under the top one closed: the one above returns to where this one came from.
        std::next(it)->opener = it->opener;
    }
    stack_.erase(it);
}

// Keeps a focus that is still reachable, otherwise tries wanted_, otherwise takes the region's
// start. A change of region drops focus_ but leaves wanted_, which close_scope() may just have
// set.
void FocusNavigator::settle_focus() {
    Node* region = stack_.empty() ? (base ? base() : nullptr) : stack_.back().root;
    if (region != current_region()) {
        // A new screen in view starts at its first control; a closed scope gives the focus back (wanted_).
        region_ = region;
        region_life_ = region ? region->life_token() : std::weak_ptr<const void>{};
        focus_ = {};
    }
    if (!region) {
        focus_ = {};
        return;
    }
    const auto all = targets();
    const int at = index_of_focus(all);
    // This is 0 even for an empty list, so it is used as an index only once the list is known to
    // hold something.
    const int start = start_index(all);
    // A focus the player did not choose follows the region's first control while the region slides in.
    if (at >= 0 && at != start && auto_picked_) {
        set_focus(all[start]);
        // set_focus() has just cleared the flag; without this the focus would stop following after
        // one step.
        auto_picked_ = true;
    }
    if (at >= 0) return;
    focus_ = {};
    if (Control* back_to = wanted_.get()) {
        for (const auto& t : all)
            if (t.control == back_to && t.row == wanted_.row) {
                wanted_ = {};
                set_focus(t);
                return;
            }
    }
    // The wish is good for one try. Kept longer, it could pull the focus back once its control
    // became reachable again.
    wanted_ = {};
    if (all.empty()) return;
    set_focus(all[start]);
    auto_picked_ = true;
}

// Since the list is in reading order, the topmost member of k_first_group wins; without one, the
// first target does.
int FocusNavigator::start_index(const std::vector<FocusTarget>& all) {
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].control->is_in_group(k_first_group)) return static_cast<int>(i);
    return 0;
}

void FocusNavigator::refresh() {
    track_scopes();
    settle_focus();
}

void FocusNavigator::process(double) {
    refresh();
}

// The flag lives on the Gui, not here; with no tree or no Gui it reads as false.
bool FocusNavigator::keys_in_use() const {
    const Gui* gui = get_tree() ? Gui::find(get_tree()) : nullptr;
    return gui && gui->keys_in_use;
}

void FocusNavigator::set_keys_in_use(bool on) {
    if (SceneTree* tree = get_tree()) Gui::get(*tree).keys_in_use = on;
}

// Touches, clicks and pointer moves turn key use off, while releases and stick motion leave it
// alone. For a key press the state is refreshed first, so the key acts on the scopes open now, not
// on those of the last process step.
void FocusNavigator::input(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::ScreenTouch:
            if (static_cast<const InputEventScreenTouch&>(event).pressed) set_keys_in_use(false);
            return;
        case InputKind::MouseButton:
            if (static_cast<const InputEventMouseButton&>(event).pressed) set_keys_in_use(false);
            return;
        case InputKind::MouseMotion:
        case InputKind::ScreenDrag:
            set_keys_in_use(false);
            return;
        case InputKind::JoypadMotion:
            return;
        case InputKind::Key:
            break;
    }
    const auto& key = static_cast<const InputEventKey&>(event);
    if (!key.pressed) return;
    refresh();
    if (!current_region()) return;
    // The tree is asked for after handle_key(), since a back handler or a tap may have taken this
    // node out of it.
    if (handle_key(key.key, key.echo) && get_tree()) get_tree()->set_input_as_handled();
}

// True means the key was used up. Text entry is checked first, then back, then waking the ring,
// then the actions. Held keys repeat movement, but accept and back act once per press and swallow
// the repeats.
bool FocusNavigator::handle_key(const std::string& key, bool echo) {
    const bool is_dir = has_key(keys.left, key) || has_key(keys.right, key) || has_key(keys.up, key) ||
                        has_key(keys.down, key);
    const bool is_next = has_key(keys.next, key);
    const bool is_accept = has_key(keys.accept, key);
    const bool is_back = has_key(keys.back, key);
    if (!is_dir && !is_next && !is_accept && !is_back) return false;
    if (editing_field(get_tree())) {
        // Typing owns the keys, except those that leave the field: Tab, up, down and the gamepad.
        const bool leaves =
            is_next || has_key(keys.up, key) || has_key(keys.down, key) || key.starts_with("Pad ");
        // Keyboard left, right, accept and back thus stay with the field while it is being edited.
        if (!leaves) return false;
        // The key is not spent on leaving: it goes on below, so Down can leave the field and move
        // the focus in one press.
        if (Gui* gui = Gui::find(get_tree())) gui->set_focus(nullptr);
    }
    // Handled before the keys_in_use() test, so back works on the first press after a pointer and
    // does not bring up the ring.
    if (is_back) {
        if (!echo) go_back();
        return true;
    }
    if (!keys_in_use()) {
        // The first key after a pointer only shows where the focus is.
        set_keys_in_use(true);
        return true;
    }
    if (is_accept) {
        if (!echo) activate();
    } else if (is_next) {
        step_reading_order(is_shift_held() ? -1 : 1);
    } else if (has_key(keys.left, key)) {
        move(FocusDirection::Left);
    } else if (has_key(keys.right, key)) {
        move(FocusDirection::Right);
    } else if (has_key(keys.up, key)) {
        move(FocusDirection::Up);
    } else {
        move(FocusDirection::Down);
    }
    return true;
}

// Tries the top scope's handler, then base_back when no scope is open, then a request to the whole
// tree. An open scope without a handler goes to the tree, not to base_back.
void FocusNavigator::go_back() {
    const Scope* top = top_scope();
    if (top && top->back && top->root) {
        top->back(*top->root);
    } else if (!top && base_back) {
        base_back();
    } else if (SceneTree* tree = get_tree()) {
        tree->notify_all(Notification::GoBackRequest);
    }
}

void FocusNavigator::move(FocusDirection direction) {
    // Left and right change a focused slider instead of moving away, so only up, down and the next
    // key leave it.
    if (auto* slider = dynamic_cast<HSlider*>(focused_control());
        slider && (direction == FocusDirection::Left || direction == FocusDirection::Right)) {
        const double span = slider->get_max() - slider->get_min();
        // For a range of 0 to 100, a step of 1 moves by 5, and a step of 10 moves by 10.
        const double by = std::max(slider->get_step(), span * k_slider_share);
        slider->set_value(slider->get_value() + (direction == FocusDirection::Left ? -by : by));
        return;
    }
    const auto all = targets();
    const int from = index_of_focus(all);
    // With no reachable focus to start from, the press is spent on taking the first target.
    if (from < 0) {
        if (!all.empty()) set_focus(all.front());
        return;
    }
    // Uses the real rectangles, not the sorting ones, so that moves work between controls inside
    // one scroll area. Indices match `all`; at an edge the answer is -1 and the focus stays, with
    // no wrap.
    std::vector<Rect2> rects;
    rects.reserve(all.size());
    for (const auto& t : all) rects.push_back(t.rect);
    const int to = pick_in_direction(rects, from, direction);
    if (to >= 0) set_focus(all[to]);
}

void FocusNavigator::step_reading_order(int by) {
    const auto all = targets();
    if (all.empty()) return;
    const int n = static_cast<int>(all.size());
    const int from = index_of_focus(all);
    // Wraps both ways. C++ keeps the sign in %, so n is added before the second one: with 5
    // targets, stepping -1 from 0 gives -1, then 4.
    const int to = from < 0 ? 0 : ((from + by) % n + n) % n;
    set_focus(all[to]);
}

void FocusNavigator::activate() {
    Control* c = focused_control();
    if (!c || dynamic_cast<HSlider*>(c)) return;
    // Pressing counts as choosing. Set before the tap, so that if the tap opens a scope,
    // track_scopes() stores this focus to return to.
    auto_picked_ = false;
    tap({c, focus_.row, {}});
}

// Aims at the middle of the control, or of the row for a list, in the control's own coordinates.
// target.rect is not read, which is why activate() can leave it empty.
void FocusNavigator::tap(const FocusTarget& target) {
    if (!target.control || !get_tree()) return;
    Vec2 at = target.control->get_size() * 0.5f;
    if (auto* list = dynamic_cast<ItemList*>(target.control); list && target.row >= 0)
        at = list->get_item_rect(target.row).center();
    Gui& gui = Gui::get(*get_tree());
    // What a finger could not reach (under an input blocker, a fade, another panel) a key does not press.
    Control* hit = gui.control_at(target.control->get_global_transform_with_canvas().xform(at));
    // A hit on a descendant of the target still counts, so a child covering the middle of a button
    // does not block the press.
    if (hit != target.control && !target.control->is_ancestor_of(hit)) return;
    gui.tap(target.control, at);
}

// Names are tried in order of preference, against the region as last settled. The focus does not
// move, and true means that a target of that name was found, even if tap() held back because
// something covers it.
bool FocusNavigator::press_named(const std::vector<std::string>& names) {
    const auto all = targets();
    for (const auto& name : names)
        for (const auto& t : all)
            if (t.control->get_name() == name) {
                tap(t);
                return true;
            }
    return false;
}

}  // namespace engine
