/*
 * Turns a touch press and its release into at most one swipe signal. input() stores the press
 * point, and on release may_start_at() vets that point before direction_of() judges the stroke.
 * Under a StartScene parent, ready() routes the four signals to its move_by_swipe(); under another
 * parent they are still raised, but no scroll areas are tested.
 */
#include "menus/swipe_detector.hpp"

#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/control.hpp"
#include "menus/start_scene.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
float unit_scale() {
    // Distances are written for a screen 1080 high. At height 2160 the factor is 2, so the default
    // 150 strip becomes 300 and the 275 threshold 550.
    return engine::screen_size().y / 1080.0f;
}
}  // namespace

SwipeDetector::SwipeDetector(std::string name) : engine::Node(std::move(name)) {}

void SwipeDetector::ready() {
    set_process_input(true);
    if (auto* scene = dynamic_cast<StartScene*>(get_parent())) {
        left_swipe.connect(scene, [scene] { scene->move_by_swipe("left"); });
        right_swipe.connect(scene, [scene] { scene->move_by_swipe("right"); });
        down_swipe.connect(scene, [scene] { scene->move_by_swipe("down"); });
        up_swipe.connect(scene, [scene] { scene->move_by_swipe("up"); });
    }
}

bool SwipeDetector::listening() const {
    const GlobalState& g = G();
    return !g.IS_LOGS_PANEL_VISIBLE && !g.NEW_GAME_ANIM_SHOWING && g.WAS_GRAPHICS_SET;
}

bool SwipeDetector::may_start_at(engine::Vec2 start) const {
    const float strip = edge_strip * unit_scale();
    const float width = engine::screen_size().x;
    if (start.x < strip || start.x > width - strip) return false;
    auto* scene = dynamic_cast<StartScene*>(get_parent());
    if (!scene) return true;
    for (engine::Control* slider : scene->sliders) {
        // A hidden scroll area blocks nothing; a visible one blocks its borders too.
        if (!slider->is_visible_in_tree()) continue;
        const engine::Rect2 r = slider->get_global_rect();
        const bool outside_x = start.x < r.position.x || start.x > r.end().x;
        const bool outside_y = start.y < r.position.y || start.y > r.end().y;
        if (!outside_x && !outside_y) return false;
    }
    return true;
}

std::string SwipeDetector::direction_of(engine::Vec2 start, engine::Vec2 end) const {
    const float limit = min_distance * unit_scale();
    const engine::Vec2 d = end - start;
    // Horizontal wins once it passes the limit: at scale 1 a stroke of (300, -500) is "right", not
    // "up". Exactly 275 is not enough.
    if (std::abs(d.x) > limit) return d.x > 0.0f ? "right" : "left";
    if (std::abs(d.y) > limit) return d.y > 0.0f ? "down" : "up";
    return {};
}

void SwipeDetector::input(const engine::InputEvent& event) {
    if (event.kind != engine::InputKind::ScreenTouch || !listening()) return;
    const auto& touch = static_cast<const engine::InputEventScreenTouch&>(event);
    if (touch.index != 0) return;
    if (touch.pressed) {
        start_ = touch.position;
        started_ = true;
        return;
    }
    if (!started_) return;
    // A press serves one release; another release without a new press stops at the check above.
    started_ = false;
    if (!may_start_at(start_)) return;
    emit_direction(direction_of(start_, touch.position));
}

void SwipeDetector::emit_direction(const std::string& direction) {
    if (direction == "left")
        left_swipe.emit();
    else if (direction == "right")
        right_swipe.emit();
    else if (direction == "down")
        down_swipe.emit();
    else if (direction == "up")
        up_swipe.emit();
}

}  // namespace quorvel
