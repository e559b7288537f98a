/*
 * Turns shapes into indexed triangles and hands them to the backend. A drawing call fills `local_`
 * with corners in local units, plus `indices_` where the shape has no fixed layout, and ends in
 * `submit`, which applies the transform and tint and sends one batch. The scratch buffers are
 * shared by all drawing calls, so their contents last only until the next one, and one canvas
 * can't be drawn on from two threads at once. Transform, tint and blend mode are read at submit
 * time, so they must be set before the call.
 */
#include "engine/draw/canvas.hpp"

namespace engine {

namespace {

// Compares the turn direction at each corner. Nearly straight corners are skipped, since the sign
// of a cross product close to zero is mostly rounding noise.
bool is_convex(const Vec2* p, int n) {
    int sign = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        float cr = (b - a).cross(c - b);
        if (std::fabs(cr) < 1e-6f) continue;
        int s = cr > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

// The sign tells the winding, which the ear test needs. The square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and gives +1; listed backwards it gives -1.
float signed_area(const Vec2* p, int n) {
    float a = 0.0f;
    for (int i = 0; i < n; ++i) a += p[i].cross(p[(i + 1) % n]);
    return a * 0.5f;
}

// Works for either winding, because the point is outside only when the three edge tests disagree
// in sign. A point on an edge counts as inside.
bool point_in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

}  // namespace

Canvas::Canvas(RenderBackend& backend, Vec2 frame_size) : backend_(backend), frame_size_(frame_size) {
    local_.reserve(1024);
    out_.reserve(1024);
    indices_.reserve(1536);
}

void Canvas::set_clip(const Rect2& r) {
    backend_.set_clip(r);
}

void Canvas::clear(Color c) {
    backend_.clear(c);
}

void Canvas::draw_triangles(const Texture* texture, const CanvasVertex* v, int count, const int* indices,
                            int index_count) {
    if (count <= 0) return;
    // A vector must not be assigned from a range of its own elements, so vertices already in
    // `local_` are left where they are.
    if (local_.data() != v) local_.assign(v, v + count);
    // Without indices, successive vertices form triangles: 0, 1, 2, then 3, 4, 5.
    if (!indices) {
        indices_.resize(count);
        for (int i = 0; i < count; ++i) indices_[i] = i;
        indices = indices_.data();
        index_count = count;
    } else if (indices != indices_.data()) {
        indices_.assign(indices, indices + index_count);
        indices = indices_.data();
    }
    submit(texture, indices, index_count);
}

// Transforms the whole of `local_`, so callers must clear old corners first, and the indices must
// refer to positions in it. `local_` keeps its untransformed values.
void Canvas::submit(const Texture* texture, const int* indices, int index_count) {
    const int count = static_cast<int>(local_.size());
    out_.resize(count);
    for (int i = 0; i < count; ++i) {
        const CanvasVertex& cv = local_[i];
        out_[i] = {transform_.xform(cv.position), cv.color * modulate_, cv.uv};
    }
    backend_.draw_triangles(texture, out_.data(), count, indices, index_count, blend_);
    ++batches_;
}

void Canvas::draw_rect(const Rect2& r, Color c, bool filled, float width) {
    Vec2 a = r.position, b{r.end().x, r.position.y}, d{r.position.x, r.end().y}, e = r.end();
    if (!filled) {
        // The corners go round the edge (a, b, e, d); swapping the last two would draw the
        // diagonals.
        Vec2 pts[4] = {a, b, e, d};
        draw_polyline(pts, 4, c, width, true);
        return;
    }
    local_.clear();
    local_.push_back({a, c, {0, 0}});
    local_.push_back({b, c, {1, 0}});
    local_.push_back({e, c, {1, 1}});
    local_.push_back({d, c, {0, 1}});
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    submit(nullptr, quad, 6);
}

void Canvas::draw_line(Vec2 a, Vec2 b, Color c, float width) {
    Vec2 dir = (b - a).normalized();
    // A zero direction has no perpendicular to widen the line along.
    if (dir == Vec2{}) return;
    // Half the width goes to each side: a horizontal line of width 4 gets `n` = (0, 2).
    Vec2 n = Vec2{-dir.y, dir.x} * (width * 0.5f);
    local_.clear();
    local_.push_back({a + n, c, {}});
    local_.push_back({b + n, c, {}});
    local_.push_back({b - n, c, {}});
    local_.push_back({a - n, c, {}});
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    submit(nullptr, quad, 6);
}

void Canvas::draw_polyline(const Vec2* p, int count, Color c, float width, bool closed) {
    if (count < 2) return;
    local_.clear();
    indices_.clear();
    // Closing adds the segment from the last point to the first, so four points give four segments
    // instead of three.
    int segments = closed ? count : count - 1;
    float h = width * 0.5f;
    for (int i = 0; i < segments; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % count];
        Vec2 dir = (b - a).normalized();
        if (dir == Vec2{}) continue;
        // Each segment runs half a width past its ends so that corners close.
        a -= dir * h;
        b += dir * h;
        Vec2 n{-dir.y * h, dir.x * h};
        // Taken from the buffer size rather than 4 * i, because skipped segments add no corners.
        int base = static_cast<int>(local_.size());
        local_.push_back({a + n, c, {}});
        local_.push_back({b + n, c, {}});
        local_.push_back({b - n, c, {}});
        local_.push_back({a - n, c, {}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    if (!indices_.empty()) submit(nullptr, indices_.data(), static_cast<int>(indices_.size()));
}

// Convex shapes become a fan around corner 0; other shapes are cut into triangles ear by ear. Both
// paths index the same corners, so colours and picture coordinates carry over unchanged.
void Canvas::fan(const Vec2* p, int count, Color c, const Texture* texture, const Vec2* uvs) {
    if (count < 3) return;
    local_.clear();
    indices_.clear();
    for (int i = 0; i < count; ++i) local_.push_back({p[i], c, uvs ? uvs[i] : Vec2{}});
    if (is_convex(p, count)) {
        for (int i = 1; i + 1 < count; ++i) {
            indices_.push_back(0);
            indices_.push_back(i);
            indices_.push_back(i + 1);
        }
    } else {
        // Ear clipping: fine for the few dozen corners a hand-drawn shape has.
        ears_.clear();
        for (int i = 0; i < count; ++i) ears_.push_back(i);
        bool ccw = signed_area(p, count) > 0;
        // A pass either removes one corner or leaves the loop, so this bound is only a backstop.
        int guard = count * count;
        while (ears_.size() > 3 && guard-- > 0) {
            int n = static_cast<int>(ears_.size());
            bool clipped = false;
            for (int i = 0; i < n; ++i) {
                int ia = ears_[(i + n - 1) % n], ib = ears_[i], ic = ears_[(i + 1) % n];
                float cr = (p[ib] - p[ia]).cross(p[ic] - p[ib]);
                // An ear must turn the same way as the whole outline; inward and flat corners are
                // passed over.
                if ((cr > 0) != ccw || std::fabs(cr) < 1e-9f) continue;
                bool inside = false;
                for (int k = 0; k < n && !inside; ++k) {
                    int ik = ears_[k];
                    // The ear's own corners lie on its edges and would count as inside, so they
                    // are left out of the test.
                    if (ik != ia && ik != ib && ik != ic)
                        inside = point_in_triangle(p[ik], p[ia], p[ib], p[ic]);
                }
                if (inside) continue;
                indices_.push_back(ia);
                indices_.push_back(ib);
                indices_.push_back(ic);
                // Removing the tip makes its neighbours adjacent, which can create new ears, so
                // the search restarts from the first corner.
                ears_.erase(ears_.begin() + i);
                clipped = true;
                break;
            }
            // With no ear left to cut, the triangles found so far are still drawn.
            if (!clipped) break;
        }
        if (ears_.size() == 3)
            for (int k : ears_) indices_.push_back(k);
    }
    if (!indices_.empty()) submit(texture, indices_.data(), static_cast<int>(indices_.size()));
}

void Canvas::draw_polygon(const Vec2* p, int count, Color c) {
    fan(p, count, c, nullptr, nullptr);
}

void Canvas::draw_textured_polygon(const Texture& t, const Vec2* p, const Vec2* uvs, int count, Color c) {
    fan(p, count, c, &t, uvs);
}

void Canvas::draw_circle(Vec2 center, float radius, Color c) {
    // Enough corners that the edge looks round at the size it is drawn.
    float px = radius * transform_.x.length();
    // A radius of 40 pixels gives 20 + 12 = 32 corners; the cap of 96 is reached at 168 pixels.
    int n = clamp(static_cast<int>(px * 0.5f) + 12, 12, 96);
    local_.clear();
    indices_.clear();
    local_.push_back({center, c, {}});
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * k_pi * static_cast<float>(i) / static_cast<float>(n);
        local_.push_back({center + Vec2::from_angle(a) * radius, c, {}});
        indices_.push_back(0);
        indices_.push_back(1 + i);
        // The wrap joins the last rim corner to the first: with n = 32 and i = 31 this is 1, not
        // 33.
        indices_.push_back(1 + (i + 1) % n);
    }
    submit(nullptr, indices_.data(), static_cast<int>(indices_.size()));
}

void Canvas::draw_arc(Vec2 center, float radius, float from, float to, int segments, Color c, float width) {
    if (segments < 1) return;
    local_.clear();
    indices_.clear();
    float h = width * 0.5f;
    // Runs one step past the segment count because n segments need n + 1 outer and inner pairs.
    for (int i = 0; i <= segments; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        Vec2 d = Vec2::from_angle(a);
        local_.push_back({center + d * (radius + h), c, {}});
        local_.push_back({center + d * (radius - h), c, {}});
        if (i > 0) {
            int b = 2 * i;
            // Joins this pair to the previous one; at i = 1 the triangles are 0, 1, 2 and 1, 3, 2.
            for (int k : {b - 2, b - 1, b, b - 1, b + 1, b}) indices_.push_back(k);
        }
    }
    submit(nullptr, indices_.data(), static_cast<int>(indices_.size()));
}

void Canvas::draw_texture(const Texture& t, Vec2 position, Color c) {
    draw_texture_rect(t, {position, t.get_size()}, c);
}

void Canvas::draw_texture_rect(const Texture& t, const Rect2& dest, Color c, bool flip_h, bool flip_v) {
    draw_texture_rect_region(t, dest, {{0, 0}, t.get_size()}, c, flip_h, flip_v);
}

void Canvas::draw_texture_rect_region(const Texture& t, const Rect2& dest, const Rect2& src, Color c,
                                      bool flip_h, bool flip_v) {
    Vec2 size = t.get_size();
    if (size.x <= 0 || size.y <= 0) return;
    // Source units become fractions of the picture: x = 32 in a picture 128 wide gives 0.25.
    float u0 = src.position.x / size.x, v0 = src.position.y / size.y;
    float u1 = src.end().x / size.x, v1 = src.end().y / size.y;
    // Swapping the picture coordinates mirrors the image while the rectangle's corners stay in
    // place.
    if (flip_h) std::swap(u0, u1);
    if (flip_v) std::swap(v0, v1);
    Vec2 a = dest.position, e = dest.end();
    local_.clear();
    local_.push_back({a, c, {u0, v0}});
    local_.push_back({{e.x, a.y}, c, {u1, v0}});
    local_.push_back({e, c, {u1, v1}});
    local_.push_back({{a.x, e.y}, c, {u0, v1}});
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    submit(&t, quad, 6);
}

}  // namespace engine
