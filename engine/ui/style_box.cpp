/*
 * Paints a rectangle as a flat shape or a picture. A flat box is built up from shadow, fill and
 * border, in that order, so each covers the one before; with rounded corners, the outlines come
 * from rounded_outline(). A picture is either stretched whole or cut into nine patches, depending
 * on its margin.
 */
#include "engine/ui/style_box.hpp"

#include <vector>

namespace engine {

StyleBox StyleBox::flat(Color bg, float radius, float border_width, Color border) {
    StyleBox s;
    s.kind = Kind::Flat;
    s.bg_color = bg;
    s.corner_radius = radius;
    s.border_width = border_width;
    s.border_color = border;
    return s;
}

StyleBox StyleBox::textured(std::shared_ptr<Texture> texture, float margin) {
    StyleBox s;
    s.kind = Kind::Texture;
    s.texture = std::move(texture);
    s.texture_margin = margin;
    return s;
}

StyleBox StyleBox::empty() {
    StyleBox s;
    s.kind = Kind::Empty;
    return s;
}

// With the default margins, a 100 by 40 box at the origin gives an 84 by 28 rectangle at (8, 6).
Rect2 StyleBox::content_rect(const Rect2& r) const {
    return {r.position + Vec2{content_margin_left, content_margin_top},
            r.size -
                Vec2{content_margin_left + content_margin_right, content_margin_top + content_margin_bottom}};
}

namespace {

// The outline of a rounded rectangle, a few corners per quarter circle.
void rounded_outline(const Rect2& r, float radius, Vec2* out, int per_corner) {
    // The radius can't exceed half of either side, or the corner arcs would overlap: 30 on a 100
    // by 20 box becomes 10.
    radius = std::min({radius, r.size.x * 0.5f, r.size.y * 0.5f});
    // The order is top right, bottom right, bottom left, top left. It must match the start angles
    // below, which begin at -90 degrees and grow by 90 per corner, so that the points run once
    // around the shape.
    const Vec2 centers[4] = {{r.end().x - radius, r.position.y + radius},
                             {r.end().x - radius, r.end().y - radius},
                             {r.position.x + radius, r.end().y - radius},
                             {r.position.x + radius, r.position.y + radius}};
    int k = 0;
    for (int c = 0; c < 4; ++c) {
        float start = -k_pi * 0.5f + static_cast<float>(c) * k_pi * 0.5f;
        for (int i = 0; i < per_corner; ++i) {
            // Dividing by per_corner - 1 puts a point on both ends of the arc; 6 points lie 18
            // degrees apart. `per_corner` must be at least 2, and `out` must hold four times as
            // many points.
            float a = start + k_pi * 0.5f * static_cast<float>(i) / static_cast<float>(per_corner - 1);
            out[k++] = centers[c] + Vec2::from_angle(a) * radius;
        }
    }
}

}  // namespace

void StyleBox::draw(Canvas& canvas, const Rect2& r) const {
    if (kind == Kind::Empty || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    if (kind == Kind::Texture) {
        if (!texture) return;
        Vec2 ts = texture->get_size();
        // The margin is limited by both the picture and the box, so opposite corners never
        // overlap: a margin of 12 in a box 16 high becomes at most 8.
        float m = std::min({texture_margin, ts.x * 0.5f, ts.y * 0.5f, r.size.x * 0.5f, r.size.y * 0.5f});
        if (m <= 0.0f) {
            canvas.draw_texture_rect(*texture, r, modulate);
            return;
        }
        // Nine patches: corners keep their size, edges stretch one way, the middle both ways.
        const float dx[4] = {r.position.x, r.position.x + m, r.end().x - m, r.end().x};
        const float dy[4] = {r.position.y, r.position.y + m, r.end().y - m, r.end().y};
        // These are the cuts in the picture, matching the cuts in the box above. Patch (i, j) runs
        // from cut i to i + 1 across and from j to j + 1 down.
        const float sx[4] = {0.0f, m, ts.x - m, ts.x};
        const float sy[4] = {0.0f, m, ts.y - m, ts.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                canvas.draw_texture_rect_region(
                    *texture, {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]},
                    {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]}, modulate);
        return;
    }
    constexpr int per_corner = 6;
    Vec2 outline[4 * per_corner];
    if (shadow_color.a > 0.0f) {
        rounded_outline({r.position + shadow_offset, r.size}, corner_radius, outline, per_corner);
        canvas.draw_polygon(outline, 4 * per_corner, shadow_color);
    }
    if (corner_radius <= 0.0f) {
        canvas.draw_rect(r, bg_color);
        if (border_width > 0.0f)
            canvas.draw_rect({r.position + Vec2{border_width, border_width} * 0.5f,
                              r.size - Vec2{border_width, border_width}},
                             border_color, false, border_width);
        return;
    }
    rounded_outline(r, corner_radius, outline, per_corner);
    canvas.draw_polygon(outline, 4 * per_corner, bg_color);
    if (border_width > 0.0f) {
        // The border's path lies half its width inside the box: a 4 pixel border on a box 100 wide
        // runs from 2 to 98. The radius shrinks by the same half, so 10 becomes 8 and the curves
        // keep their centres.
        Rect2 inner{r.position + Vec2{border_width, border_width} * 0.5f,
                    r.size - Vec2{border_width, border_width}};
        rounded_outline(inner, std::max(corner_radius - border_width * 0.5f, 0.0f), outline, per_corner);
        canvas.draw_polyline(outline, 4 * per_corner, border_color, border_width, true);
    }
}

}  // namespace engine
