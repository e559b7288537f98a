#pragma once
// The broad phase of the overlap step: bounds bucketed on a uniform grid, so that an area only meets the
// areas near it and a step costs what it finds rather than the square of the areas.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

/// Buckets rectangles into square cells sized after the rectangles themselves, and lists the ones near
/// a query rectangle, each once. When few searches will be made, or few members are there to find, a plain
/// list of the members costs less than bucketing them: the grid then lists every member.
class OverlapGrid {
  public:
    /// Buckets the rectangles `bounds[i]` for every `i` in `members` (kept and reused across builds), for
    /// about `searches` calls of `for_each_near` before the next build.
    void build(const std::vector<Rect2>& bounds, const std::vector<int>& members, int searches);

    /// Calls `visit(j)` once for every member `j` whose cells meet the rectangle (itself included): every
    /// member whose rectangle touches `r` is among them.
    template <class Visit>
    void for_each_near(const Rect2& r, Visit&& visit) {
        if (listing_) {
            for (int j : members_) visit(j);
            return;
        }
        next_query();
        auto once = [&](int j) {
            if (stamp_[j] == query_) return;
            stamp_[j] = query_;
            visit(j);
        };
        for (int j : wide_) once(j);
        Span s;
        if (!span_of(r, s) || s.cells() > k_wide_cells) {
            for (int j : members_) once(j);
            return;
        }
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) {
                const int c = y * cols_ + x;
                for (int k = cell_start_[c]; k < cell_start_[c + 1]; ++k) once(cell_items_[k]);
            }
    }

  private:
    // A member spanning more cells than this sits in a list every query reads, instead of in its cells.
    static constexpr int k_wide_cells = 64;
    // Listing costs a bounds test per member and search; bucketing costs some tens of those per member
    // and per search, so below this many tests per (member + search) the list wins.
    static constexpr long k_list_tests_per_item = 8;

    // The cells a rectangle covers, clamped to the grid.
    struct Span {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int cells() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    static bool is_finite_rect(const Rect2& r) {
        return std::isfinite(r.position.x) && std::isfinite(r.position.y) && std::isfinite(r.size.x) &&
               std::isfinite(r.size.y);
    }
    // Truncation is the floor here: everything below the grid's first cell clamps to it anyway.
    static int cell_of(float v, float from, float inv_cell, int count) {
        const float at = (v - from) * inv_cell;
        if (!(at > 0.0f)) return 0;
        if (at >= static_cast<float>(count - 1)) return count - 1;
        return static_cast<int>(at);
    }
    bool span_of(const Rect2& r, Span& out) const {
        if (!is_finite_rect(r)) return false;
        out.x0 = cell_of(r.position.x, origin_.x, inv_cell_, cols_);
        out.x1 = cell_of(r.position.x + r.size.x, origin_.x, inv_cell_, cols_);
        out.y0 = cell_of(r.position.y, origin_.y, inv_cell_, rows_);
        out.y1 = cell_of(r.position.y + r.size.y, origin_.y, inv_cell_, rows_);
        return true;
    }
    void size_cells(const std::vector<Rect2>& bounds);
    void bucket(const std::vector<Rect2>& bounds);
    void next_query();

    Vec2 origin_;
    float inv_cell_ = 1.0f;
    int cols_ = 1;
    int rows_ = 1;
    bool listing_ = false;  // every search lists every member: the cells are not built
    std::vector<int> members_;
    std::vector<int> wide_;
    std::vector<Span> spans_;  // per member, in the order of members_
    std::vector<int> cell_start_;
    std::vector<int> cell_items_;
    std::vector<int> cell_fill_;        // where the next member of each cell goes while filling
    std::vector<std::uint32_t> stamp_;  // per rectangle: the last query that visited it
    std::uint32_t query_ = 0;
};

}  // namespace engine
