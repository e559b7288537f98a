/*
 * Turns a control's name or path into the point where a tap would press it; it sends no tap
 * itself. A name with a slash is looked up from the current scene, and one without is searched for
 * through the whole tree and must match exactly one usable control. Both ways go through refusal,
 * which wants the target visible, not disabled and with its tap point on the screen. Failures are
 * logged with the reason and come back as nullopt.
 */
#include "engine/ui/press_target.hpp"

#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/touch_screen_button.hpp"

namespace engine {

namespace {

// Containers place their children when drawn; a frame that was not drawn (headless) must place them first,
// from the outermost down, as the hit test does.
void arrange_ancestors(const Control& c) {
    // Walking up finds the innermost box first, so the loop below runs in reverse: an outer box
    // has to place an inner one before that one places its children.
    std::vector<Container*> boxes;
    for (Node* n = c.get_parent(); n; n = n->get_parent())
        if (auto* box = dynamic_cast<Container*>(n)) boxes.push_back(box);
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) (*it)->arrange();
}

Vec2 centre_of(const Control& c) {
    // Must come before the transform and size are read, or an undrawn frame gives stale places. A
    // control of 100 by 40 then yields its local point (50, 20), mapped to the canvas.
    arrange_ancestors(c);
    return c.get_global_transform_with_canvas().xform(c.get_size() * 0.5f);
}

// A touch button pressed by a script, like the run's pause button, is tapped on its touch area's middle.
Vec2 centre_of(const TouchScreenButton& b) {
    return b.get_global_transform_with_canvas().xform(b.get_touch_centre());
}

Vec2 centre_of(const CanvasItem& item) {
    if (auto* c = dynamic_cast<const Control*>(&item)) return centre_of(*c);
    // The cast is unchecked: it holds because the items come from pressable, which returns
    // controls and touch buttons alone.
    return centre_of(static_cast<const TouchScreenButton&>(item));
}

// The items a press may name: controls and touch buttons.
CanvasItem* pressable(Node* node) {
    // A null node passes through both casts as null, which press_by_path relies on for a path that
    // leads nowhere.
    if (auto* c = dynamic_cast<Control*>(node)) return c;
    return dynamic_cast<TouchScreenButton*>(node);
}

bool on_screen(Vec2 p) {
    const Vec2 screen = screen_size();
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
}

// Empty when a tap could reach the control, else why not.
std::string refusal(const CanvasItem& c) {
    // The first test that fails gives the reason. The last one arranges a control's ancestors
    // through centre_of, so asking can move things.
    if (!c.is_inside_tree() || !c.is_visible_in_tree()) return "it is hidden";
    if (auto* b = dynamic_cast<const BaseButton*>(&c); b && b->disabled) return "it is disabled";
    if (!on_screen(centre_of(c))) return "it is off the screen";
    return {};
}

void collect_named(Node* node, const std::string& name, std::vector<CanvasItem*>& out) {
    for (const auto& child : node->get_children()) {
        // Matches are listed parent first, and the children of a match are searched too. The node
        // passed in at the start is not tested itself.
        if (child->get_name() == name)
            if (CanvasItem* c = pressable(child.get())) out.push_back(c);
        collect_named(child.get(), name, out);
    }
}

std::optional<Vec2> press_by_path(SceneTree& tree, const std::string& path) {
    Node* scene = tree.current_scene();
    CanvasItem* control = scene ? pressable(scene->get_node_or_null(path)) : nullptr;
    if (!control) {
        log_line("press " + path + ": no control at that path in the current scene");
        return std::nullopt;
    }
    if (std::string why = refusal(*control); !why.empty()) {
        log_line("press " + path + ": not pressed, " + why);
        return std::nullopt;
    }
    return centre_of(*control);
}

std::optional<Vec2> press_by_name(SceneTree& tree, const std::string& name) {
    std::vector<CanvasItem*> named;
    collect_named(tree.root(), name, named);
    // Narrowing to usable controls lets a name be shared: of two buttons called Close, one of them
    // in a hidden panel, the visible one is pressed.
    std::vector<CanvasItem*> usable;
    for (CanvasItem* c : named)
        if (refusal(*c).empty()) usable.push_back(c);
    if (usable.size() == 1) return centre_of(*usable.front());
    // With several matches, the reason logged is that of the first in tree order.
    if (usable.empty()) {
        if (named.empty())
            log_line("press " + name + ": no control of that name");
        else
            log_line("press " + name + ": not pressed, " + refusal(*named.front()) +
                     (named.size() > 1 ? " (and so are the others of that name)" : ""));
        return std::nullopt;
    }
    std::string candidates;
    for (CanvasItem* c : usable) candidates += " " + c->get_path();
    log_line("press " + name + ": not pressed, several visible controls have that name:" + candidates);
    return std::nullopt;
}

}  // namespace

std::optional<Vec2> find_press_point(SceneTree& tree, const std::string& name) {
    // A direct child of the scene given without a slash is searched for by name, so it can clash
    // with others elsewhere in the tree.
    if (name.find('/') != std::string::npos) return press_by_path(tree, name);
    return press_by_name(tree, name);
}

}  // namespace engine
