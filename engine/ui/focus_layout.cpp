#include "engine/ui/focus_layout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace engine {

namespace {

// A candidate off the current band across the axis pays this much per unit of its gap, so a control that
// lies straight ahead beats a nearer one that is mostly sideways.
constexpr float k_cross_gap_weight = 3.0f;
// Centres within this distance along the axis count as level with the current one, not beyond it.
constexpr float k_level_slack = 1.0f;

struct Axes {
    float along;   // distance from the current centre to the candidate's centre, positive ahead
    float gap;     // empty room between the two bands across the axis (0 when they overlap)
    float offset;  // distance between the centres across the axis
};

float band_gap(float a0, float a1, float b0, float b1) {
    if (b1 < a0) return a0 - b1;
    if (a1 < b0) return b0 - a1;
    return 0.0f;
}

Axes measure(const Rect2& from, const Rect2& to, FocusDirection d) {
    const Vec2 a = from.center();
    const Vec2 b = to.center();
    switch (d) {
        case FocusDirection::Left:
            return {a.x - b.x, band_gap(from.position.y, from.end().y, to.position.y, to.end().y),
                    std::abs(a.y - b.y)};
        case FocusDirection::Right:
            return {b.x - a.x, band_gap(from.position.y, from.end().y, to.position.y, to.end().y),
                    std::abs(a.y - b.y)};
        case FocusDirection::Up:
            return {a.y - b.y, band_gap(from.position.x, from.end().x, to.position.x, to.end().x),
                    std::abs(a.x - b.x)};
        case FocusDirection::Down:
            break;
    }
    return {b.y - a.y, band_gap(from.position.x, from.end().x, to.position.x, to.end().x),
            std::abs(a.x - b.x)};
}

}  // namespace

int pick_in_direction(const std::vector<Rect2>& rects, int from, FocusDirection direction) {
    if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
    int best = -1;
    bool best_in_band = false;
    float best_score = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        if (i == from) continue;
        const Axes m = measure(rects[from], rects[i], direction);
        if (m.along <= k_level_slack) continue;
        const bool in_band = m.gap <= 0.0f;
        const float score = m.along + k_cross_gap_weight * m.gap + 0.01f * m.offset;
        if (best >= 0 && best_in_band && !in_band) continue;
        if (best >= 0 && in_band == best_in_band && score >= best_score) continue;
        best = i;
        best_in_band = in_band;
        best_score = score;
    }
    return best;
}

std::vector<int> reading_order(const std::vector<Rect2>& rects) {
    std::vector<int> by_height(rects.size());
    std::iota(by_height.begin(), by_height.end(), 0);
    std::stable_sort(by_height.begin(), by_height.end(),
                     [&](int a, int b) { return rects[a].center().y < rects[b].center().y; });
    std::vector<int> order;
    order.reserve(rects.size());
    size_t row_start = 0;
    while (row_start < by_height.size()) {
        const Rect2& first = rects[by_height[row_start]];
        const float limit = first.center().y + first.size.y * 0.5f;
        size_t row_end = row_start + 1;
        while (row_end < by_height.size() && rects[by_height[row_end]].center().y < limit) ++row_end;
        std::vector<int> row(by_height.begin() + static_cast<long>(row_start),
                             by_height.begin() + static_cast<long>(row_end));
        std::stable_sort(row.begin(), row.end(),
                         [&](int a, int b) { return rects[a].center().x < rects[b].center().x; });
        order.insert(order.end(), row.begin(), row.end());
        row_start = row_end;
    }
    return order;
}

}  // namespace engine
