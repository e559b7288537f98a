/*
 * Holds a path of cubic Bezier pieces and answers questions by distance along it. Edits change the
 * control points and set `dirty_`; the next baked query flattens the path into `baked_` and
 * measures it into `lengths_`, two arrays of equal size. Distance queries search the lengths for
 * the piece around an offset, then work on that straight piece. The queries are const yet may
 * rebuild this cache.
 */
#include "engine/physics/curve_2d.hpp"

#include <algorithm>

namespace engine {

namespace {

Vec2 bezier(Vec2 p0, Vec2 c0, Vec2 c1, Vec2 p1, float t) {
    float u = 1.0f - t;
    return p0 * (u * u * u) + c0 * (3.0f * u * u * t) + c1 * (3.0f * u * t * t) + p1 * (t * t * t);
}

}  // namespace

void Curve2D::add_point(Vec2 position, Vec2 in, Vec2 out, int index) {
    Point p{position, in, out};
    // A negative index, or one at or past the end, appends.
    if (index < 0 || index >= static_cast<int>(points_.size()))
        points_.push_back(p);
    else
        points_.insert(points_.begin() + index, p);
    dirty_ = true;
}

void Curve2D::set_point_position(int i, Vec2 p) {
    if (i < 0 || i >= get_point_count()) return;
    points_[i].position = p;
    dirty_ = true;
}

void Curve2D::set_point_in(int i, Vec2 in) {
    if (i < 0 || i >= get_point_count()) return;
    points_[i].in = in;
    dirty_ = true;
}

void Curve2D::set_point_out(int i, Vec2 out) {
    if (i < 0 || i >= get_point_count()) return;
    points_[i].out = out;
    dirty_ = true;
}

void Curve2D::remove_point(int i) {
    if (i < 0 || i >= get_point_count()) return;
    points_.erase(points_.begin() + i);
    dirty_ = true;
}

void Curve2D::clear_points() {
    points_.clear();
    dirty_ = true;
}

Vec2 Curve2D::get_point_position(int i) const {
    return i >= 0 && i < get_point_count() ? points_[i].position : Vec2{};
}

Vec2 Curve2D::interpolate(int i, float t) const {
    if (points_.empty()) return {};
    if (i < 0) return points_.front().position;
    // The last point starts no piece, so its index gives its position whatever `t` is.
    if (i >= get_point_count() - 1) return points_.back().position;
    const Point &a = points_[i], &b = points_[i + 1];
    // Handles are stored relative to their own point and made absolute here.
    return bezier(a.position, a.position + a.out, b.position + b.in, b.position, clamp(t, 0.0f, 1.0f));
}

void Curve2D::bake() const {
    if (!dirty_) return;
    dirty_ = false;
    baked_.clear();
    lengths_.clear();
    if (points_.empty()) return;
    baked_.push_back(points_.front().position);
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const Point &a = points_[i], &b = points_[i + 1];
        // Without handles the piece is a straight line, so its end point alone describes it
        // exactly.
        if (a.out == Vec2{} && b.in == Vec2{}) {
            baked_.push_back(b.position);
            continue;
        }
        // Pieces of about two units: fine enough that followers move evenly along curves.
        float rough = a.position.distance_to(a.position + a.out) +
                      (a.position + a.out).distance_to(b.position + b.in) +
                      (b.position + b.in).distance_to(b.position);
        // `rough` is the length of the control polygon, which is never shorter than the curve: 300
        // units give 150 pieces. The lower bound keeps short curves round, the upper one limits
        // memory.
        int pieces = clamp(static_cast<int>(rough / 2.0f), 8, 4096);
        for (int k = 1; k <= pieces; ++k)
            baked_.push_back(
                interpolate(static_cast<int>(i), static_cast<float>(k) / static_cast<float>(pieces)));
    }
    lengths_.resize(baked_.size());
    lengths_[0] = 0.0f;
    // Running totals never decrease, which the binary search in `piece_at` relies on.
    for (size_t k = 1; k < baked_.size(); ++k)
        lengths_[k] = lengths_[k - 1] + baked_[k - 1].distance_to(baked_[k]);
}

const std::vector<Vec2>& Curve2D::get_baked_points() const {
    bake();
    return baked_;
}

float Curve2D::get_baked_length() const {
    bake();
    return lengths_.empty() ? 0.0f : lengths_.back();
}

// Needs at least two baked points, or the clamp's upper bound falls below zero; callers check this
// first.
int Curve2D::piece_at(float offset) const {
    // The piece [k, k+1] whose measured range holds the offset.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), offset);
    // With lengths 0, 10, 30, offset 10 gives piece 1. Offset 30 finds no greater length and gives
    // 2, which the clamp brings back to 1, the last piece.
    int k = static_cast<int>(it - lengths_.begin()) - 1;
    return clamp(k, 0, static_cast<int>(baked_.size()) - 2);
}

Vec2 Curve2D::interpolate_baked(float offset) const {
    bake();
    if (baked_.empty()) return {};
    if (baked_.size() == 1) return baked_[0];
    offset = clamp(offset, 0.0f, lengths_.back());
    int k = piece_at(offset);
    float span = lengths_[k + 1] - lengths_[k];
    // With the same lengths, offset 15 lies a quarter of the way along piece 1. A zero-length
    // piece would divide by zero, so it yields its start.
    float t = span > 0.0f ? (offset - lengths_[k]) / span : 0.0f;
    return baked_[k].lerp(baked_[k + 1], t);
}

Vec2 Curve2D::tangent_baked(float offset) const {
    bake();
    if (baked_.size() < 2) return {1.0f, 0.0f};
    offset = clamp(offset, 0.0f, lengths_.back());
    int k = piece_at(offset);
    // Skip pieces of zero length (repeated points) so the direction is always defined.
    for (int j = k; j < static_cast<int>(baked_.size()) - 1; ++j)
        if (baked_[j + 1] != baked_[j]) return (baked_[j + 1] - baked_[j]).normalized();
    // Nothing but repeated points lies ahead, so the last real direction before the offset is
    // used.
    for (int j = k; j > 0; --j)
        if (baked_[j] != baked_[j - 1]) return (baked_[j] - baked_[j - 1]).normalized();
    // All baked points coincide, so the direction falls back to +x, as for a path with fewer than
    // two points.
    return {1.0f, 0.0f};
}

}  // namespace engine
