/*
 * Shows one child through a clipped window by placing it at the negated scroll offset. Drags, the
 * wheel, the setters and the glide go through scroll_to(), which clamps, moves the child and emits
 * the signal. Dragging also builds up a velocity, which internal_process() uses up once the finger
 * has lifted.
 */
#include "engine/ui/scroll_container.hpp"

#include <cmath>

#include "engine/core/scene_tree.hpp"

namespace engine {

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
    rect_clip_content = true;
    mouse_filter = MouseFilter::Stop;
}

void ScrollContainer::enter_tree() {
    Container::enter_tree();
    set_internal_process(true);
}

Control* ScrollContainer::content() const {
    // Hidden children are passed over, so hiding the first control makes the next visible one the
    // content.
    for (const auto& n : get_children())
        if (auto* c = dynamic_cast<Control*>(n.get()); c && c->visible) return c;
    return nullptr;
}

Vec2 ScrollContainer::get_max_scroll() const {
    Control* c = content();
    if (!c) return {};
    Vec2 size = get_size(), inner = c->get_combined_minimum_size();
    // Content 900 high in a window 300 high can scroll 600; content that fits gives 0.
    return {scroll_horizontal_enabled ? std::max(inner.x - size.x, 0.0f) : 0.0f,
            scroll_vertical_enabled ? std::max(inner.y - size.y, 0.0f) : 0.0f};
}

void ScrollContainer::scroll_to(Vec2 s) {
    Vec2 m = get_max_scroll();
    s = {clamp(s.x, 0.0f, m.x), clamp(s.y, 0.0f, m.y)};
    if (s == scroll_) return;
    scroll_ = s;
    arrange();
    scroll_changed.emit();
}

void ScrollContainer::set_h_scroll(float px) {
    scroll_to({px, scroll_.y});
}

void ScrollContainer::set_v_scroll(float px) {
    scroll_to({scroll_.x, px});
}

void ScrollContainer::arrange() {
    Control* c = content();
    if (!c) return;
    Vec2 size = get_size(), inner = c->get_combined_minimum_size();
    Vec2 m = get_max_scroll();
    // Clamps again because the content may have shrunk or the window grown since the last scroll.
    // This correction doesn't emit `scroll_changed`.
    scroll_ = {clamp(scroll_.x, 0.0f, m.x), clamp(scroll_.y, 0.0f, m.y)};
    Vec2 s{scroll_horizontal_enabled ? std::max(inner.x, size.x) : size.x,
           scroll_vertical_enabled ? std::max(inner.y, size.y) : size.y};
    c->anchor_left = c->anchor_top = c->anchor_right = c->anchor_bottom = 0.0f;
    c->set_rect({-scroll_, s});
}

bool ScrollContainer::on_gui_input(const InputEvent& e) {
    switch (e.kind) {
        case InputKind::ScreenTouch: {
            auto& t = static_cast<const InputEventScreenTouch&>(e);
            // Only one finger scrolls at a time, and -1 means none. Further touches are consumed
            // but ignored, and a new first touch stops a running glide.
            if (t.pressed && finger_ < 0) {
                finger_ = t.index;
                last_drag_ = t.position;
                velocity_ = {};
            } else if (!t.pressed && t.index == finger_) {
                finger_ = -1;
            }
            return true;
        }
        case InputKind::ScreenDrag: {
            auto& d = static_cast<const InputEventScreenDrag&>(e);
            if (d.index != finger_) return true;
            Vec2 moved = d.position - last_drag_;
            last_drag_ = d.position;
            if (!scroll_horizontal_enabled) moved.x = 0.0f;
            if (!scroll_vertical_enabled) moved.y = 0.0f;
            // Subtracting makes the content follow the finger: a move of 10 pixels up gives
            // moved.y = -10 and raises the scroll by 10.
            scroll_to(scroll_ - moved);
            // The glide keeps the latest finger speed, smoothed over a few events (assumed a frame apart).
            velocity_ = velocity_ * 0.5f + (-moved * static_cast<float>(SceneTree::k_physics_fps)) * 0.5f;
            return true;
        }
        case InputKind::MouseButton: {
            auto& b = static_cast<const InputEventMouseButton&>(e);
            if (b.button != 4 && b.button != 5) return false;
            float dir = b.button == 4 ? -1.0f : 1.0f;
            velocity_ = {};
            // The wheel moves the vertical axis when that is enabled, and the horizontal one only
            // otherwise.
            if (scroll_vertical_enabled)
                scroll_to({scroll_.x, scroll_.y + dir * wheel_step});
            else if (scroll_horizontal_enabled)
                scroll_to({scroll_.x + dir * wheel_step, scroll_.y});
            return true;
        }
        default:
            return false;
    }
}

void ScrollContainer::internal_process(double dt) {
    // Speeds of 1 pixel per second or less count as rest, the same limit is_scrolling() uses.
    if (finger_ >= 0 || velocity_.length_squared() <= 1.0f) return;
    scroll_to(scroll_ + velocity_ * static_cast<float>(dt));
    // Raising to the power of dt makes the decay independent of frame rate: at 0.05, a twentieth
    // of the speed is left after one second, however many frames it took.
    velocity_ *= static_cast<float>(std::pow(static_cast<double>(inertia_keep), dt));
    Vec2 m = get_max_scroll();
    // Hitting an end stops the glide on that axis.
    if (scroll_.x <= 0.0f || scroll_.x >= m.x) velocity_.x = 0.0f;
    if (scroll_.y <= 0.0f || scroll_.y >= m.y) velocity_.y = 0.0f;
}

}  // namespace engine
