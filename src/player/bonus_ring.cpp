#include "player/bonus_ring.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/draw/canvas.hpp"

namespace quorvel {

namespace {

// Enough corners for the cut edge to look round at the ring's drawn size.
constexpr int k_arc_steps = 48;

}  // namespace

double BonusRing::fill_ratio() const {
    if (max_value <= min_value) return value >= max_value ? 1.0 : 0.0;
    return std::clamp((value - min_value) / (max_value - min_value), 0.0, 1.0);
}

void BonusRing::draw(engine::Canvas& canvas) {
    if (!texture) return;
    const double ratio = fill_ratio();
    if (ratio <= 0.0) return;
    const engine::Rect2 rect = get_rect();
    if (ratio >= 1.0) {
        canvas.draw_texture_rect(*texture, rect, {}, flip_h, flip_v);
        return;
    }
    // A pie from the top, clockwise; each ray ends on the picture's border so the mapping stays inside it.
    const engine::Vec2 centre = rect.center();
    const engine::Vec2 half = rect.size * 0.5f;
    const int steps = std::max(2, static_cast<int>(std::ceil(k_arc_steps * ratio)));
    std::vector<engine::Vec2> points;
    std::vector<engine::Vec2> uvs;
    points.reserve(static_cast<size_t>(steps) + 2);
    uvs.reserve(static_cast<size_t>(steps) + 2);
    points.push_back(centre);
    uvs.push_back({0.5f, 0.5f});
    const double start = -engine::k_pi / 2.0;
    for (int i = 0; i <= steps; ++i) {
        const double a = start + 2.0 * engine::k_pi * ratio * i / steps;
        const float dx = static_cast<float>(std::cos(a)), dy = static_cast<float>(std::sin(a));
        const float tx = std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : 1e9f;
        const float ty = std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : 1e9f;
        const float t = std::min(tx, ty);
        const engine::Vec2 edge{dx * t, dy * t};
        points.push_back(centre + edge);
        engine::Vec2 uv{0.5f + edge.x / rect.size.x, 0.5f + edge.y / rect.size.y};
        if (flip_h) uv.x = 1.0f - uv.x;
        if (flip_v) uv.y = 1.0f - uv.y;
        uvs.push_back(uv);
    }
    canvas.draw_textured_polygon(*texture, points.data(), uvs.data(), static_cast<int>(points.size()), {});
}

}  // namespace quorvel
