/*
 * Describes collision shapes, places them in the world and decides whether two placed ones
 * overlap. place_shape must run first: it folds the transform into four corners for a rectangle,
 * or into a core segment with a radius for the other kinds, and stores the bounds. shapes_overlap
 * then rejects by bounds and picks a test by which sides are polygons. Shapes that just touch
 * count as overlapping.
 */
#include "engine/physics/shape_2d.hpp"

namespace engine {

Shape2D Shape2D::circle(float r) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.radius = r;
    return s;
}

// The extents are half sizes: place_shape puts corners at plus and minus them, so (2, 1) covers 4
// by 2 before the transform.
Shape2D Shape2D::rectangle(Vec2 e) {
    Shape2D s;
    s.kind = Kind::Rectangle;
    s.extents = e;
    return s;
}

// The height runs between the cap centres, so radius 1 and height 4 make a capsule 6 long.
Shape2D Shape2D::capsule(float r, float h) {
    Shape2D s;
    s.kind = Kind::Capsule;
    s.radius = r;
    s.height = h;
    return s;
}

Shape2D Shape2D::segment(Vec2 a, Vec2 b) {
    Shape2D s;
    s.kind = Kind::Segment;
    s.a = a;
    s.b = b;
    return s;
}

namespace {

// Needs at least one point, as p[0] seeds both corners. Points (0, 0) and (4, 0) grown by 1 give
// position (-1, -1) and size (6, 2).
Rect2 bounds_of(const Vec2* p, int n, float grow) {
    Vec2 lo = p[0], hi = p[0];
    for (int i = 1; i < n; ++i) {
        lo = {std::min(lo.x, p[i].x), std::min(lo.y, p[i].y)};
        hi = {std::max(hi.x, p[i].x), std::max(hi.y, p[i].y)};
    }
    return {lo - Vec2{grow, grow}, hi - lo + Vec2{2 * grow, 2 * grow}};
}

bool point_in_quad(Vec2 p, const Vec2* c) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        float cr = (c[(i + 1) % 4] - c[i]).cross(p - c[i]);
        int s = cr > 0 ? 1 : (cr < 0 ? -1 : 0);
        // A point on an edge's line takes no side, so the boundary counts as inside. Comparing
        // signs with each other accepts either winding, which a mirroring transform flips.
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

bool quads_overlap(const Vec2* a, const Vec2* b) {
    // Separating axes: the edge normals of both quadrilaterals.
    for (const Vec2* poly : {a, b}) {
        for (int i = 0; i < 4; ++i) {
            Vec2 e = poly[(i + 1) % 4] - poly[i];
            // The normal needs no unit length, since both projections scale by the same factor.
            Vec2 n{-e.y, e.x};
            float amin = n.dot(a[0]), amax = amin, bmin = n.dot(b[0]), bmax = bmin;
            for (int k = 1; k < 4; ++k) {
                amin = std::min(amin, n.dot(a[k])), amax = std::max(amax, n.dot(a[k]));
                bmin = std::min(bmin, n.dot(b[k])), bmax = std::max(bmax, n.dot(b[k]));
            }
            if (amax < bmin || bmax < amin) return false;
        }
    }
    return true;
}

// Which side of the line a-b the point p is on: 1 left, -1 right, 0 on it.
int side_of(Vec2 a, Vec2 b, Vec2 p) {
    // In double, the product of two float differences does not round.
    const double cr =
        static_cast<double>(b.x - a.x) * (p.y - a.y) - static_cast<double>(b.y - a.y) * (p.x - a.x);
    return cr > 0.0 ? 1 : (cr < 0.0 ? -1 : 0);
}

// An exact crossing test: two segments that cross meet at distance 0, which the closest-point distance
// (rounded in floats) can miss by a hair.
bool segments_cross(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2) {
    const int a = side_of(p1, q1, p2), b = side_of(p1, q1, q2), c = side_of(p2, q2, p1),
              d = side_of(p2, q2, q1);
    // A circle has equal ends, so as the first segment it also gives two zeros and is left to the
    // distance test.
    if (a == 0 && b == 0) return false;  // on one line: the distance test decides
    return a * b <= 0 && c * d <= 0;
}

bool disc_quad_overlap(const PlacedShape& d, const PlacedShape& q) {
    // A disc deep inside the quad can be farther than its radius from every edge, so containment
    // is tested first.
    if (point_in_quad(d.p0, q.corners) || point_in_quad(d.p1, q.corners)) return true;
    float r2 = d.r * d.r;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = q.corners[i], b = q.corners[(i + 1) % 4];
        if (segments_cross(d.p0, d.p1, a, b) || segment_segment_distance_sq(d.p0, d.p1, a, b) <= r2)
            return true;
    }
    return false;
}

}  // namespace

float segment_segment_distance_sq(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2) {
    // Closest points of two segments (after Ericson, Real-Time Collision Detection, 5.1.9).
    constexpr float eps = 1e-9f;
    Vec2 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    float s = 0.0f, t = 0.0f;
    if (a <= eps && e <= eps) return r.length_squared();
    if (a <= eps) {
        t = clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = d1.dot(r);
        if (e <= eps) {
            s = clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = d1.dot(d2), denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t follows from
            // it.
            s = denom > eps ? clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // When t leaves 0..1 it is clamped and s is solved again for that end. For (0, 0)-(4,
            // 0) and (6, 3)-(6, 1), s clamps to 1, t comes to 1.5 and clamps to 1, s stays 1, and
            // the squared distance is 5.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    Vec2 c1 = p1 + d1 * s, c2 = p2 + d2 * t;
    return (c1 - c2).length_squared();
}

PlacedShape place_shape(const Shape2D& s, const Transform2D& t) {
    PlacedShape out;
    switch (s.kind) {
        case Shape2D::Kind::Circle: {
            // The root of the larger square is the larger root, and the bounds of a disc need no loop.
            out.p0 = out.p1 = t.origin;
            out.r = s.radius * std::sqrt(std::max(t.x.length_squared(), t.y.length_squared()));
            out.bounds = {t.origin - Vec2{out.r, out.r}, Vec2{2 * out.r, 2 * out.r}};
            return out;
        }
        case Shape2D::Kind::Capsule:
            out.p0 = t.xform({0.0f, -s.height * 0.5f});
            out.p1 = t.xform({0.0f, s.height * 0.5f});
            // The radius follows the x axis scale alone, while the end points follow the y axis
            // through the transform.
            out.r = s.radius * t.x.length();
            break;
        case Shape2D::Kind::Segment:
            out.p0 = t.xform(s.a);
            out.p1 = t.xform(s.b);
            break;
        case Shape2D::Kind::Rectangle: {
            out.polygon = true;
            Vec2 e = s.extents;
            out.corners[0] = t.xform({-e.x, -e.y});
            out.corners[1] = t.xform({e.x, -e.y});
            out.corners[2] = t.xform({e.x, e.y});
            out.corners[3] = t.xform({-e.x, e.y});
            out.bounds = bounds_of(out.corners, 4, 0.0f);
            return out;
        }
    }
    Vec2 ends[2] = {out.p0, out.p1};
    out.bounds = bounds_of(ends, 2, out.r);
    return out;
}

bool shapes_overlap(const PlacedShape& a, const PlacedShape& b) {
    const Rect2 &ra = a.bounds, &rb = b.bounds;
    if (ra.position.x > rb.end().x || rb.position.x > ra.end().x || ra.position.y > rb.end().y ||
        rb.position.y > ra.end().y)
        return false;
    if (a.polygon && b.polygon) return quads_overlap(a.corners, b.corners);
    // disc_quad_overlap takes the round shape first and the polygon second, hence the swap.
    if (a.polygon) return disc_quad_overlap(b, a);
    if (b.polygon) return disc_quad_overlap(a, b);
    // Squared values spare a root: radii 1 and 2 with centres 3 apart compare 9 <= 9 and overlap.
    float reach = a.r + b.r;
    return segments_cross(a.p0, a.p1, b.p0, b.p1) ||
           segment_segment_distance_sq(a.p0, a.p1, b.p0, b.p1) <= reach * reach;
}

}  // namespace engine
