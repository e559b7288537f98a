/*
 * Routes a tree's input events to its controls. A press is hit-tested over the whole tree, may
 * move the focus, and records a capture, so later drags and the release go to the same control
 * wherever the finger is. Drags can pass from a child to a scrolling ancestor, wheel events climb
 * the parents until one uses them, and keys go to the focused control. Handlers may destroy
 * controls, so captures and deliveries carry life tokens that are checked before a control is
 * touched again.
 */
#include "engine/ui/gui.hpp"

#include <map>

#include "engine/core/scene_tree.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/control.hpp"

namespace engine {

namespace {

// Taps made for the keyboard use a finger number no screen has, so they never meet a real finger's.
constexpr int k_key_tap_index = 1000;

// A finger that moves this far on a scroll area's child starts scrolling instead of pressing the child.
constexpr float k_drag_takeover_px = 16.0f;

// Holds weak pointers, so an entry does not keep an interface alive; once its tree's hook is gone
// the lock yields null. The map itself is never destroyed, so it stays usable during static
// destruction.
std::map<const SceneTree*, std::weak_ptr<Gui>>& guis() {
    static auto* g = new std::map<const SceneTree*, std::weak_ptr<Gui>>;
    return *g;
}

// Orders hits from back to front, comparing the layer first, then the layer sequence, z and
// visiting order. An item at z 0 in layer 1 therefore beats one at z 50 in layer 0.
struct HitKey {
    int layer = -1000000;
    int layer_seq = 0;
    int z = 0;
    int seq = 0;
    bool operator<(const HitKey& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (layer_seq != o.layer_seq) return layer_seq < o.layer_seq;
        if (z != o.z) return z < o.z;
        return seq < o.seq;
    }
};

struct HitWalk {
    Vec2 point;
    int layer_count = 0;
    int seq = 0;
    Control* best = nullptr;
    HitKey best_key;

    // Visits parents before children and keeps the greatest key, so at equal layer and z a child
    // beats its parent and a later sibling beats an earlier one. An invisible item ends the
    // descent, which hides its whole subtree from touches.
    void visit(Node* node, const Transform2D& canvas, const Transform2D& parent, int layer, int layer_seq,
               int z) {
        Transform2D xform = parent;
        if (auto* item = dynamic_cast<CanvasItem*>(node)) {
            if (!item->visible) return;
            // Containers lay their children out when drawn; a frame that is not drawn (headless runs) must
            // still hit the children where the next drawing will put them.
            if (auto* box = dynamic_cast<Container*>(item)) box->arrange();
            xform = parent * item->get_transform();
            // Relative z adds up down the tree: a child with index 2 under a parent at 3 gets 5,
            // while an absolute one gets 2.
            z = item->z_as_relative ? z + item->z_index : item->z_index;
            HitKey key{layer, layer_seq, z, seq++};
            Vec2 local = (canvas * xform).affine_inverse().xform(point);
            auto* c = dynamic_cast<Control*>(item);
            if (c && c->mouse_filter != Control::MouseFilter::Ignore && c->can_process() &&
                c->has_point(local) && (!best || best_key < key)) {
                best = c;
                best_key = key;
            }
            // The item itself has already been tested; this cuts off just its children, which
            // cannot be hit where they are clipped away.
            if (item->clips_children() && !item->clip_rect().has_point(local)) return;
        } else if (auto* cl = dynamic_cast<CanvasLayer*>(node)) {
            if (!cl->visible) return;
            for (const auto& child : node->get_children())
                visit(child.get(), cl->get_transform(), {}, cl->layer, ++layer_count, 0);
            return;
        } else {
            // A node that is not a canvas item breaks the chain, so items below it start from the
            // identity transform and z 0.
            xform = {};
            z = 0;
        }
        for (const auto& child : node->get_children()) visit(child.get(), canvas, xform, layer, layer_seq, z);
    }
};

// Returns a copy in the control's own coordinates and leaves the original in frame coordinates, so
// each control on a bubbling path can convert it afresh. Positions take the full inverse, relative
// motion just its basis, since an offset must not be shifted. For a control at (100, 50) scaled by
// 2, a point (120, 70) becomes (10, 10) and a motion of (4, 0) becomes (2, 0).
std::unique_ptr<InputEvent> localised(const InputEvent& e, const Control* c) {
    Transform2D inv = c->get_global_transform_with_canvas().affine_inverse();
    auto copy = e.clone();
    switch (copy->kind) {
        case InputKind::ScreenTouch: {
            auto& t = static_cast<InputEventScreenTouch&>(*copy);
            t.position = inv.xform(t.position);
            break;
        }
        case InputKind::ScreenDrag: {
            auto& d = static_cast<InputEventScreenDrag&>(*copy);
            d.position = inv.xform(d.position);
            d.relative = inv.basis_xform(d.relative);
            break;
        }
        case InputKind::MouseButton: {
            auto& b = static_cast<InputEventMouseButton&>(*copy);
            b.position = inv.xform(b.position);
            break;
        }
        case InputKind::MouseMotion: {
            auto& m = static_cast<InputEventMouseMotion&>(*copy);
            m.position = inv.xform(m.position);
            m.relative = inv.basis_xform(m.relative);
            break;
        }
        case InputKind::Key:
        case InputKind::JoypadMotion:
            break;
    }
    return copy;
}

// Finds the next control up that accepts input. Ignoring controls and plain canvas items are
// passed through, but any other node, such as a canvas layer, ends the search.
Control* parent_control(const Control* c) {
    for (Node* n = c->get_parent(); n; n = n->get_parent()) {
        if (auto* pc = dynamic_cast<Control*>(n)) {
            if (pc->mouse_filter != Control::MouseFilter::Ignore) return pc;
            continue;
        }
        if (!dynamic_cast<CanvasItem*>(n)) return nullptr;
    }
    return nullptr;
}

}  // namespace

Gui& Gui::get(SceneTree& tree) {
    auto& all = guis();
    if (auto it = all.find(&tree); it != all.end())
        if (auto g = it->second.lock()) return *g;
    std::shared_ptr<Gui> gui(new Gui(&tree));
    // The tree's hook owns the interface, so it lives exactly as long as the tree.
    tree.gui_input = [gui](const InputEvent& e) { return gui->handle(e); };
    all[&tree] = gui;
    return *gui;
}

Gui* Gui::find(const SceneTree* tree) {
    auto it = guis().find(tree);
    if (it == guis().end()) return nullptr;
    return it->second.lock().get();
}

Control* Gui::control_at(Vec2 frame_point) const {
    HitWalk walk;
    walk.point = frame_point;
    walk.visit(tree_->root(), Viewport::get().canvas_transform(tree_), {}, 0, 0, 0);
    return walk.best;
}

Control* Gui::captured(int index) const {
    auto it = captures_.find(index);
    if (it == captures_.end() || it->second.life.expired()) return nullptr;
    return it->second.control;
}

void Gui::set_focus(Control* control) {
    if (control == focus_) return;
    Control* old = focus_;
    // The new owner is stored before the callbacks run, so a handler that asks for the focus owner
    // sees the new one.
    focus_ = control;
    if (old) {
        old->on_focus_changed(false);
        old->focus_exited.emit();
    }
    if (control) {
        control->on_focus_changed(true);
        control->focus_entered.emit();
    }
}

void Gui::tap(Control* control, Vec2 local) {
    if (!control) return;
    // Goes to frame coordinates because deliver() converts back separately for every control the
    // press reaches.
    const Vec2 at = control->get_global_transform_with_canvas().xform(local);
    if (control->focus_mode == Control::FocusMode::None) {
        if (focus_ && focus_ != control) set_focus(nullptr);
    } else {
        set_focus(control);
    }
    auto life = control->life_token();
    deliver(control, InputEventScreenTouch(k_key_tap_index, true, at), true);
    // The press may have destroyed the control, for instance by closing its panel, and then there
    // is nothing left to release.
    if (life.expired()) return;
    deliver(control, InputEventScreenTouch(k_key_tap_index, false, at), false);
}

void Gui::text_input(std::string_view text) {
    if (focus_) focus_->on_text_input(text);
}

// Clears each raw pointer kept here to the control. Dropping the focus goes through set_focus(),
// so the exit callbacks still run, while hover and captures are forgotten silently.
void Gui::control_left(Control* control) {
    if (focus_ == control) set_focus(nullptr);
    if (hovered_ == control) hovered_ = nullptr;
    for (auto it = captures_.begin(); it != captures_.end();)
        it = it->second.control == control ? captures_.erase(it) : std::next(it);
}

// Gives the event to the control's own handler, then to its signal listeners, and climbs while
// bubbling until a Stop filter ends it. The result says whether a Stop filter was met, not what
// the handlers returned.
bool Gui::deliver(Control* target, const InputEvent& event, bool bubble) {
    bool stopped = false;
    for (Control* c = target; c; c = bubble ? parent_control(c) : nullptr) {
        auto local = localised(event, c);
        auto life = c->life_token();
        c->on_gui_input(*local);
        // A destroyed control can no longer be read, not even for its parent, so the walk ends and
        // the event counts as used.
        if (life.expired()) return true;
        c->gui_input.emit(local.get());
        if (life.expired()) return true;
        if (c->mouse_filter == Control::MouseFilter::Stop) {
            stopped = true;
            break;
        }
        if (!bubble) break;
    }
    return stopped;
}

void Gui::take_over_drag(int index, Capture& cap, const InputEvent& event) {
    for (Control* c = parent_control(cap.control); c; c = parent_control(c)) {
        if (!c->takes_over_drags()) continue;
        cap.control->on_gui_cancel();
        cap.control = c;
        cap.life = c->life_token();
        cap.scrolling = true;
        // The scrolling ancestor missed the original press, so it gets one at the starting point
        // before the current drag. A touch from y 300 now at y 320 has moved 20, past the limit of
        // 16, and scrolls from 300.
        InputEventScreenTouch press(index, true, cap.start);
        deliver(c, press, false);
        deliver(c, event, false);
        return;
    }
    cap.scrolling = true;  // nothing scrolls here: stop looking for the rest of this touch
    deliver(cap.control, event, false);
}

void Gui::update_hover(Vec2 p) {
    Control* now = control_at(p);
    if (now == hovered_) return;
    Control* old = hovered_;
    hovered_ = now;
    if (old) old->mouse_exited.emit();
    if (now) now->mouse_entered.emit();
}

bool Gui::handle(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::ScreenTouch: {
            auto& t = static_cast<const InputEventScreenTouch&>(event);
            if (t.pressed) {
                Control* target = control_at(t.position);
                if (!target || target->focus_mode == Control::FocusMode::None) {
                    if (focus_ && focus_ != target) set_focus(nullptr);
                } else {
                    set_focus(target);
                }
                if (!target) return false;
                // A target that takes over drags itself starts as scrolling, so its drags are not
                // handed to an outer area.
                captures_[t.index] = {target, target->life_token(), t.position, target->takes_over_drags()};
                return deliver(target, event, true);
            }
            auto it = captures_.find(t.index);
            if (it == captures_.end()) return false;
            // The capture is copied and erased before delivery, so a handler that changes the
            // captures cannot invalidate what is being used here.
            Capture cap = it->second;
            captures_.erase(it);
            if (!cap.life.expired()) deliver(cap.control, event, false);
            return true;
        }
        case InputKind::ScreenDrag: {
            auto& d = static_cast<const InputEventScreenDrag&>(event);
            auto it = captures_.find(d.index);
            if (it == captures_.end()) return false;
            Capture& cap = it->second;
            if (cap.life.expired()) {
                captures_.erase(it);
                return false;
            }
            if (!cap.scrolling && d.position.distance_to(cap.start) > k_drag_takeover_px) {
                take_over_drag(d.index, cap, event);
                return true;
            }
            deliver(cap.control, event, false);
            return true;
        }
        case InputKind::MouseMotion: {
            auto& m = static_cast<const InputEventMouseMotion&>(event);
            update_hover(m.position);
            if (hovered_) deliver(hovered_, event, false);
            return false;
        }
        case InputKind::MouseButton: {
            auto& b = static_cast<const InputEventMouseButton&>(event);
            // The left button arrives as touch 0; only the wheel and other buttons are handled here.
            if (b.button == 1 || !b.pressed) return false;
            Control* target = control_at(b.position);
            for (Control* c = target; c; c = parent_control(c)) {
                auto local = localised(event, c);
                // Here the handler's own return value decides, not the mouse filter. An editable
                // slider keeps wheel steps, while a locked one returns false and lets a
                // surrounding control have them.
                if (c->on_gui_input(*local)) return true;
            }
            return false;
        }
        case InputKind::Key: {
            if (!focus_) return false;
            auto local = localised(event, focus_);
            return focus_->on_gui_input(*local);
        }
        case InputKind::JoypadMotion:
            return false;  // sticks steer; the d-pad keys they double as move the focus
    }
    return false;
}

}  // namespace engine
