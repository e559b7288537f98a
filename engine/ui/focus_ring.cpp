/*
 * Draws the breathing outline around whatever the navigator has focused. Frame updates advance a
 * clock, pulse() turns that clock into a 0 to 1 swell, and draw() uses the swell for both the
 * outline's size and its opacity. Visibility and position are read from the navigator at each
 * draw, so the ring holds no copy of the focus that could go stale.
 */
#include "engine/ui/focus_ring.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw/canvas.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/focus_navigator.hpp"

namespace engine {

void FocusRing::ready() {
    set_pause_mode(PauseMode::Process);
    set_process(true);
}

void FocusRing::process(double dt) {
    time_ += dt;
    // Wrapping by a whole period leaves the pulse unchanged and keeps the clock small. The guard
    // avoids a remainder by zero.
    if (pulse_period > 0.0f) time_ = std::fmod(time_, static_cast<double>(pulse_period));
}

float FocusRing::scale() const {
    return screen_size().y / 1080.0f;
}

float FocusRing::pulse() const {
    if (pulse_period <= 0.0f) return 0.0f;
    const double phase = time_ / pulse_period;
    // With a period of 1.2 this gives 0 at time 0, 1 at 0.6 and 0 again at 1.2, with no jump at
    // the wrap.
    return static_cast<float>(0.5 - 0.5 * std::cos(phase * 2.0 * k_pi));
}

Rect2 FocusRing::ring_rect() const {
    if (!navigator || !navigator->is_ring_visible()) return {};
    // With the default sizes on a 1080-high frame, the growth per side runs from 6 + 0 + 7 = 13 to
    // 6 + 6 + 7 = 19.
    return navigator->focused_rect().grown((margin + pulse_reach * pulse() + width) * scale());
}

void FocusRing::draw(Canvas& canvas) {
    const Rect2 r = ring_rect();
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    const float s = scale();
    Color bright = color;
    bright.a *= 0.75f + 0.25f * pulse();
    const float shadow_width = (width + 4.0f) * s;
    draw_outline(canvas, r.grown(-shadow_width * 0.5f), shadow_width, shadow_color);
    // Both strokes share one centre line, so the narrower bright one leaves a shadow rim of 2
    // scaled units on either side.
    draw_outline(canvas, r.grown(-shadow_width * 0.5f), width * s, bright);
}

void FocusRing::draw_outline(Canvas& canvas, const Rect2& r, float stroke, Color c) const {
    // Enough corner points that a large rounding (a pill, a round button) stays smooth.
    constexpr int k_per_corner = 16;
    // Half the shorter side caps the radius, so the corner arcs cannot overlap on a small control.
    const float radius = std::min(max_corner * scale(), std::min(r.size.x, r.size.y) * 0.5f);
    const Vec2 centres[4] = {{r.end().x - radius, r.position.y + radius},
                             {r.end().x - radius, r.end().y - radius},
                             {r.position.x + radius, r.end().y - radius},
                             {r.position.x + radius, r.position.y + radius}};
    Vec2 points[4 * k_per_corner];
    int k = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -k_pi * 0.5f + static_cast<float>(corner) * k_pi * 0.5f;
        for (int i = 0; i < k_per_corner; ++i) {
            const float a =
                start + k_pi * 0.5f * static_cast<float>(i) / static_cast<float>(k_per_corner - 1);
            points[k++] = centres[corner] + Vec2::from_angle(a) * radius;
        }
    }
    canvas.draw_polyline(points, 4 * k_per_corner, c, stroke, true);
}

}  // namespace engine
