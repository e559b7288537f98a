#pragma once
// Small value types shared by every part of the engine: points, colours, rectangles, transforms.

#include <algorithm>
#include <cmath>

#include "engine/core/portable_math.hpp"

namespace engine {

/// The circle constant, for angles in radians.
inline constexpr float k_pi = 3.14159265358979323846f;

/// A pair of reals: a point, a size or a direction in pixels.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    /// Length of the vector.
    float length() const { return std::sqrt(x * x + y * y); }
    /// Squared length, cheaper when only comparing.
    constexpr float length_squared() const { return x * x + y * y; }
    /// Unit vector in the same direction, or zero for the zero vector.
    Vec2 normalized() const {
        float l = length();
        return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
    }
    /// Distance to another point.
    float distance_to(Vec2 o) const { return (o - *this).length(); }
    /// Dot product.
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    /// Z of the cross product: positive when `o` turns counter-clockwise from this.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    /// Angle from the positive x axis, in radians.
    float angle() const { return portable::atan2(y, x); }
    /// Angle from this point towards another, in radians.
    float angle_to_point(Vec2 o) const { return (*this - o).angle(); }
    /// This vector turned by `a` radians.
    Vec2 rotated(float a) const {
        float s, c;
        portable::sincos(a, s, c);
        return {x * c - y * s, x * s + y * c};
    }
    /// Linear blend towards `o` by `t` (0 gives this, 1 gives `o`).
    constexpr Vec2 lerp(Vec2 o, float t) const { return {x + (o.x - x) * t, y + (o.y - y) * t}; }
    /// Unit vector for an angle in radians.
    static Vec2 from_angle(float a) {
        float s, c;
        portable::sincos(a, s, c);
        return {c, s};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// A colour with components that may exceed 1 (drawn brighter), alpha is opacity.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;

    /// Linear blend towards `o` by `t`.
    constexpr Color lerp(Color o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    /// Builds a colour from 0..255 components.
    static constexpr Color from_rgba8(int r8, int g8, int b8, int a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
    /// Builds a colour from "#rrggbb" or "#rrggbbaa"; anything else gives white.
    static Color from_hex(const char* hex);
};

/// An axis-aligned rectangle: top-left corner and size.
struct Rect2 {
    Vec2 position;
    Vec2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vec2 p, Vec2 s) : position(p), size(s) {}
    constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}

    /// Bottom-right corner.
    constexpr Vec2 end() const { return position + size; }
    /// Middle of the rectangle.
    constexpr Vec2 center() const { return position + size * 0.5f; }
    /// True when the point lies inside (edges included on the top-left, excluded on the bottom-right).
    constexpr bool has_point(Vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
    }
    /// True when the two rectangles overlap with a positive area.
    constexpr bool intersects(const Rect2& o) const {
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
    /// Smallest rectangle holding both.
    Rect2 merge(const Rect2& o) const {
        Vec2 a{std::min(position.x, o.position.x), std::min(position.y, o.position.y)};
        Vec2 b{std::max(end().x, o.end().x), std::max(end().y, o.end().y)};
        return {a, b - a};
    }
    /// The same rectangle grown by `by` on every side.
    constexpr Rect2 grown(float by) const { return {position - Vec2{by, by}, size + Vec2{2 * by, 2 * by}}; }
    constexpr bool operator==(const Rect2&) const = default;
};

/// A 2D affine transform: columns x, y (the basis) and origin.
struct Transform2D {
    Vec2 x{1.0f, 0.0f};
    Vec2 y{0.0f, 1.0f};
    Vec2 origin;

    constexpr Transform2D() = default;
    constexpr Transform2D(Vec2 x_, Vec2 y_, Vec2 o) : x(x_), y(y_), origin(o) {}

    /// Transform from a position, a rotation in radians and a scale (scale applied first).
    static Transform2D from_parts(Vec2 position, float rotation, Vec2 scale) {
        // Most nodes never turn; cos and sin of zero are exactly 1 and 0, so skipping them changes nothing.
        float c = 1.0f, s = 0.0f;
        if (rotation != 0.0f) portable::sincos(rotation, s, c);
        return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, position};
    }
    /// Applies the transform to a point.
    constexpr Vec2 xform(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
    /// Applies only the basis (no translation) to a vector.
    constexpr Vec2 basis_xform(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
    /// Composition: the result applies `o` first, then this.
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
    }
    /// The inverse transform; a degenerate basis gives the identity.
    Transform2D affine_inverse() const {
        float det = x.x * y.y - y.x * x.y;
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        Vec2 nx{y.y * id, -x.y * id};
        Vec2 ny{-y.x * id, x.x * id};
        Transform2D t{nx, ny, {}};
        t.origin = -t.basis_xform(origin);
        return t;
    }
    /// Rotation in radians of the x axis.
    float rotation() const { return portable::atan2(x.y, x.x); }
    /// Length of each basis column; a mirrored basis gives a negative y scale.
    Vec2 scale() const {
        float det = x.x * y.y - y.x * x.y;
        return {x.length(), det < 0 ? -y.length() : y.length()};
    }
};

/// Clamps `v` into [lo, hi].
template <class T>
constexpr T clamp(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

/// Linear blend of two reals.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }

/// Radians from degrees.
constexpr float deg2rad(float d) { return d * k_pi / 180.0f; }

/// Degrees from radians.
constexpr float rad2deg(float r) { return r * 180.0f / k_pi; }

/// Wraps `v` into [lo, hi), like a modulo that works for negatives.
inline float wrapf(float v, float lo, float hi) {
    float range = hi - lo;
    if (range <= 0.0f) return lo;
    float r = std::fmod(v - lo, range);
    if (r < 0) r += range;
    return lo + r;
}

}  // namespace engine
