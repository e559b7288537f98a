/*
 * Computes what containers need from their children's combined minimum sizes and then gives the
 * children rectangles through `fit_child()`. Minimum sizes flow up from the children, and
 * placement flows down when `arrange()` runs. Hidden children take no part in either.
 */
#include "engine/ui/container.hpp"

#include <vector>

namespace engine {

namespace {

template <class F>
void each_child(const Control* parent, F&& fn) {
    for (const auto& n : parent->get_children())
        if (auto* c = dynamic_cast<Control*>(n.get()); c && c->visible) fn(c);
}

}  // namespace

// Fill takes the whole extent. Otherwise the child shrinks to its minimum: 40 pixels in a room of
// 100 move by 30 when centered, by 60 at the end, and stay at the start with neither flag.
void Container::fit_child(Control* child, const Rect2& area) {
    Vec2 min = child->get_combined_minimum_size();
    Rect2 r = area;
    auto place = [&](int flags, float& pos, float& size, float min_size) {
        if (flags & k_size_fill) return;
        float room = size;
        size = min_size;
        if (flags & k_size_shrink_center) pos += std::floor((room - size) * 0.5f);
        if (flags & k_size_shrink_end) pos += room - size;
    };
    place(child->size_flags_horizontal, r.position.x, r.size.x, min.x);
    place(child->size_flags_vertical, r.position.y, r.size.y, min.y);
    // Zero anchors make the offsets equal the rectangle itself and stop the child from asking this
    // parent for its size, which would loop back through the minimum sizes.
    child->anchor_left = child->anchor_top = child->anchor_right = child->anchor_bottom = 0.0f;
    child->set_rect(r);
}

// Sums the children along the box and takes the largest across it; n children have n - 1 gaps, and
// none for an empty box.
Vec2 BoxContainer::get_minimum_size() const {
    Vec2 s;
    int n = 0;
    each_child(this, [&](Control* c) {
        Vec2 m = c->get_combined_minimum_size();
        if (vertical_) {
            s.y += m.y;
            s.x = std::max(s.x, m.x);
        } else {
            s.x += m.x;
            s.y = std::max(s.y, m.y);
        }
        ++n;
    });
    float gaps = separation * static_cast<float>(std::max(n - 1, 0));
    (vertical_ ? s.y : s.x) += gaps;
    return s;
}

void BoxContainer::arrange() {
    // A wrapping label's height depends on the width it is given: place, then place again if that changed
    // what the children need.
    for (int round = 0; round < 3; ++round) {
        Vec2 before = get_minimum_size();
        arrange_once();
        if (get_minimum_size() == before) break;
    }
}

void BoxContainer::arrange_once() {
    std::vector<Control*>& kids = kids_;
    // The list is refilled on each pass but keeps its capacity, so repeated arranging seldom
    // allocates. Its pointers are meant for this pass only.
    kids.clear();
    each_child(this, [&](Control* c) { kids.push_back(c); });
    if (kids.empty()) return;
    Vec2 size = get_size();
    float total = vertical_ ? size.y : size.x;
    float used = separation * static_cast<float>(kids.size() - 1);
    float stretch = 0.0f;
    for (Control* c : kids) {
        Vec2 m = c->get_combined_minimum_size();
        used += vertical_ ? m.y : m.x;
        int flags = vertical_ ? c->size_flags_vertical : c->size_flags_horizontal;
        if (flags & k_size_expand) stretch += c->size_flags_stretch_ratio;
    }
    // When the children need more than the box has, they keep their minimum lengths and run past
    // its end.
    float spare = std::max(total - used, 0.0f);
    float at = 0.0f;
    // Alignment matters only when no child expands, since expanding children use up the spare
    // room.
    if (stretch <= 0.0f) {
        if (alignment == Alignment::Center) at = std::floor(spare * 0.5f);
        if (alignment == Alignment::End) at = spare;
    }
    for (Control* c : kids) {
        Vec2 m = c->get_combined_minimum_size();
        float len = vertical_ ? m.y : m.x;
        int flags = vertical_ ? c->size_flags_vertical : c->size_flags_horizontal;
        // In a row 310 wide with a gap of 10 and two children of at least 50, 200 is spare. Ratios
        // 1 and 3 add 50 and 150, giving 100 + 10 + 200 = 310.
        if (stretch > 0.0f && (flags & k_size_expand)) len += spare * c->size_flags_stretch_ratio / stretch;
        Rect2 area = vertical_ ? Rect2{0.0f, at, size.x, len} : Rect2{at, 0.0f, len, size.y};
        // Along the box's direction the child takes exactly its slot; across it, its size flags decide.
        int along = vertical_ ? c->size_flags_vertical : c->size_flags_horizontal;
        if (vertical_)
            c->size_flags_vertical = k_size_fill;
        else
            c->size_flags_horizontal = k_size_fill;
        fit_child(c, area);
        // The child's own flags must come back, because the next pass reads the expand bit from
        // them.
        if (vertical_)
            c->size_flags_vertical = along;
        else
            c->size_flags_horizontal = along;
        at += len + separation;
    }
}

// Children share one area, so the largest width and the largest height count, not the sum. The
// margins are added even with no children.
Vec2 MarginContainer::get_minimum_size() const {
    Vec2 s;
    each_child(this, [&](Control* c) {
        Vec2 m = c->get_combined_minimum_size();
        s = {std::max(s.x, m.x), std::max(s.y, m.y)};
    });
    return s + Vec2{margin_left + margin_right, margin_top + margin_bottom};
}

void MarginContainer::arrange() {
    Vec2 size = get_size();
    Rect2 inner{margin_left, margin_top, size.x - margin_left - margin_right,
                size.y - margin_top - margin_bottom};
    // Each visible child gets the same inner rectangle, so several children overlap.
    each_child(this, [&](Control* c) { fit_child(c, inner); });
}

}  // namespace engine
