#include "engine/draw/parallax_layer.hpp"

#include <cmath>

namespace engine {

void ParallaxLayer::enter_tree() {
    if (base_taken_) return;
    base_position = position;
    base_scale = scale;
    base_taken_ = true;
}

void ParallaxLayer::set_base_offset_and_scale(Vec2 offset, float zoom, Vec2 screen_offset) {
    Vec2 p =
        screen_offset + (offset - screen_offset) * motion_scale + motion_offset * zoom + base_position * zoom;
    // A repeating layer keeps its position within one repeat to the left of (or at) the screen's edge.
    Vec2 m = motion_mirroring * zoom;
    if (m.x > 0.0f) p.x -= m.x * std::ceil(p.x / m.x);
    if (m.y > 0.0f) p.y -= m.y * std::ceil(p.y / m.y);
    position = p;
    scale = base_scale * zoom;
}

}  // namespace engine
