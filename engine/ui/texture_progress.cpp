/*
 * Layers up to three pictures: one under, the visible part of the progress picture, and one over.
 * The straight fill modes use the same rectangle in the picture and on the canvas, so the picture
 * is uncovered rather than squeezed. The circular modes go through draw_radial(), which builds a
 * fan of triangles in buffers reused between calls.
 */
#include "engine/ui/texture_progress.hpp"

namespace engine {

TextureProgress::TextureProgress(std::string name) : Range(std::move(name)) {
    mouse_filter = MouseFilter::Ignore;
    set_step(0.0);
}

Vec2 TextureProgress::get_minimum_size() const {
    // The first picture present, in this order, sets the size.
    for (const auto& t : {texture_under, texture_progress, texture_over})
        if (t) return t->get_size();
    return {};
}

void TextureProgress::draw_radial(Canvas& canvas, const Texture& t, float ratio) {
    Vec2 size = t.get_size();
    Vec2 c = size * 0.5f + radial_center_offset;
    float start = deg2rad(radial_initial_angle);
    float sweep = deg2rad(radial_fill_degrees) * ratio;
    if (fill_mode == FillMode::CounterClockwise) sweep = -sweep;
    // Points where rays from the centre leave the picture, a few degrees apart, joined in a fan.
    auto edge = [&](float a) {
        // Angle 0 points up and angles grow clockwise, since y runs downwards: 90 degrees gives
        // (1, 0).
        Vec2 d{std::sin(a), -std::cos(a)};
        // Distance along the ray to the left or right side it faces. A nearly vertical ray gets a
        // huge distance, so the other axis decides and nothing is divided by almost zero.
        float tx = d.x > 1e-6f ? (size.x - c.x) / d.x : (d.x < -1e-6f ? -c.x / d.x : 1e9f);
        float ty = d.y > 1e-6f ? (size.y - c.y) / d.y : (d.y < -1e-6f ? -c.y / d.y : 1e9f);
        // The nearer side is where the ray leaves the picture. The lower limit of 0 keeps the
        // point at the centre instead of behind it when the offset puts the centre outside.
        return c + d * std::max(std::min(tx, ty), 0.0f);
    };
    // A sweep of 90 degrees gives 22 + 1 = 23 steps, each just under 4 degrees.
    int steps = std::max(2, static_cast<int>(std::fabs(rad2deg(sweep)) / 4.0f) + 1);
    fan_.clear();
    indices_.clear();
    // The centre must be vertex 0, as each triangle below refers to it.
    fan_.push_back({c, tint_progress, c / size});
    for (int i = 0; i <= steps; ++i) {
        Vec2 p = edge(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        fan_.push_back({p, tint_progress, p / size});
        // Edge point i is stored as vertex i + 1, so a triangle joins the centre to the previous
        // and the current point; the first point has no previous one.
        if (i > 0) {
            indices_.push_back(0);
            indices_.push_back(i);
            indices_.push_back(i + 1);
        }
    }
    canvas.draw_triangles(&t, fan_.data(), static_cast<int>(fan_.size()), indices_.data(),
                          static_cast<int>(indices_.size()));
}

void TextureProgress::draw(Canvas& canvas) {
    if (texture_under) canvas.draw_texture(*texture_under, {}, tint_under);
    float ratio = static_cast<float>(get_as_ratio());
    if (texture_progress && ratio > 0.0f) {
        const Texture& t = *texture_progress;
        Vec2 s = t.get_size();
        switch (fill_mode) {
            case FillMode::LeftToRight:
                canvas.draw_texture_rect_region(t, {0, 0, s.x * ratio, s.y}, {0, 0, s.x * ratio, s.y},
                                                tint_progress);
                break;
            case FillMode::RightToLeft:
                // At a ratio of 0.25, a picture 200 wide shows its last 50 pixels, starting at
                // 150.
                canvas.draw_texture_rect_region(t, {s.x * (1 - ratio), 0, s.x * ratio, s.y},
                                                {s.x * (1 - ratio), 0, s.x * ratio, s.y}, tint_progress);
                break;
            case FillMode::TopToBottom:
                canvas.draw_texture_rect_region(t, {0, 0, s.x, s.y * ratio}, {0, 0, s.x, s.y * ratio},
                                                tint_progress);
                break;
            case FillMode::BottomToTop:
                canvas.draw_texture_rect_region(t, {0, s.y * (1 - ratio), s.x, s.y * ratio},
                                                {0, s.y * (1 - ratio), s.x, s.y * ratio}, tint_progress);
                break;
            case FillMode::Clockwise:
            case FillMode::CounterClockwise:
                // A full circle is drawn as the plain picture, because the fan's straight edges
                // could cut across the picture's corners.
                if (ratio >= 1.0f && radial_fill_degrees >= 360.0f)
                    canvas.draw_texture(t, {}, tint_progress);
                else
                    draw_radial(canvas, t, ratio);
                break;
        }
    }
    if (texture_over) canvas.draw_texture(*texture_over, {}, tint_over);
}

}  // namespace engine
