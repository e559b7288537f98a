#include "engine/ui/focus_ring.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw/viewport.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

void FocusRing::ready() {
    set_pause_mode(PauseMode::Process);
    set_process(true);
}

void FocusRing::process(double dt) {
    time_ += dt;
    if (pulse_period > 0.0f) time_ = std::fmod(time_, static_cast<double>(pulse_period));
}

float FocusRing::scale() const {
    return screen_size().y / 1080.0f;
}

float FocusRing::pulse() const {
    if (pulse_period <= 0.0f) return 0.0f;
    const double phase = time_ / pulse_period;
    return static_cast<float>(0.5 - 0.5 * std::cos(phase * 2.0 * k_pi));
}

Rect2 FocusRing::ring_rect() const {
    if (!navigator || !navigator->is_ring_visible()) return {};
    return navigator->focused_rect().grown((margin + pulse_reach * pulse() + width) * scale());
}

void FocusRing::draw(Canvas& canvas) {
    const Rect2 r = ring_rect();
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    const float s = scale();
    const float corner = std::min(max_corner * s, std::min(r.size.x, r.size.y) * 0.5f);
    Color bright = color;
    bright.a *= 0.75f + 0.25f * pulse();
    StyleBox under = StyleBox::flat({0.0f, 0.0f, 0.0f, 0.0f}, corner, (width + 4.0f) * s, shadow_color);
    under.draw(canvas, r);
    StyleBox stroke = StyleBox::flat({0.0f, 0.0f, 0.0f, 0.0f}, corner - 2.0f * s, width * s, bright);
    stroke.draw(canvas, r.grown(-2.0f * s));
}

}  // namespace engine
