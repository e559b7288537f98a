#include "player/bonus_ring.hpp"

#include <algorithm>
#include <array>
#include <cmath>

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
    // A fan of triangles from the centre, clockwise from the top; each ray ends on the picture's border so
    // the mapping stays inside it.
    const engine::Vec2 centre = rect.center();
    const engine::Vec2 half = rect.size * 0.5f;
    const int steps = std::max(2, static_cast<int>(std::ceil(k_arc_steps * ratio)));
    std::array<engine::CanvasVertex, k_arc_steps + 2> vertices;
    std::array<int, 3 * k_arc_steps> indices;
    vertices[0] = {centre, {}, {0.5f, 0.5f}};
    const double start = -engine::k_pi / 2.0;
    for (int i = 0; i <= steps; ++i) {
        const double a = start + 2.0 * engine::k_pi * ratio * i / steps;
        const float dx = static_cast<float>(std::cos(a)), dy = static_cast<float>(std::sin(a));
        const float tx = std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : 1e9f;
        const float ty = std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : 1e9f;
        const engine::Vec2 edge = engine::Vec2{dx, dy} * std::min(tx, ty);
        // Rounding can push a border coordinate a hair outside 0..1, which the renderer refuses outright.
        engine::Vec2 uv{std::clamp(0.5f + edge.x / rect.size.x, 0.0f, 1.0f),
                        std::clamp(0.5f + edge.y / rect.size.y, 0.0f, 1.0f)};
        if (flip_h) uv.x = 1.0f - uv.x;
        if (flip_v) uv.y = 1.0f - uv.y;
        vertices[static_cast<size_t>(i) + 1] = {centre + edge, {}, uv};
        if (i == 0) continue;
        indices[3 * static_cast<size_t>(i - 1)] = 0;
        indices[3 * static_cast<size_t>(i - 1) + 1] = i;
        indices[3 * static_cast<size_t>(i - 1) + 2] = i + 1;
    }
    canvas.draw_triangles(texture.get(), vertices.data(), steps + 2, indices.data(), 3 * steps);
}

}  // namespace quorvel
