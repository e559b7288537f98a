/*
 * Draws the parent-facing curve's baked points as one translucent polyline, only while debug
 * drawing is on.
 */
#include "engine/physics/path_2d.hpp"

namespace engine {

void Path2D::draw(Canvas& canvas) {
    if (!debug_draw || !curve) return;
    const auto& pts = curve->get_baked_points();
    canvas.draw_polyline(pts.data(), static_cast<int>(pts.size()), {0.5f, 0.8f, 1.0f, 0.8f}, 2.0f);
}

}  // namespace engine
