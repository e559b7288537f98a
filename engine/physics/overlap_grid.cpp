#include "engine/physics/overlap_grid.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Room for twice as many cells as members keeps most cells at one or two members without letting a
// stray far-off rectangle make the grid huge.
constexpr double k_cells_per_member = 2.0;
constexpr double k_min_cells = 64.0;

}  // namespace

void OverlapGrid::size_cells(const std::vector<Rect2>& bounds) {
    Vec2 lo{0.0f, 0.0f}, hi{0.0f, 0.0f};
    double extent_sum = 0.0;
    int counted = 0;
    for (int i : members_) {
        const Rect2& r = bounds[i];
        if (!is_finite_rect(r)) continue;
        const Vec2 end = r.end();
        lo = counted == 0 ? r.position : Vec2{std::min(lo.x, r.position.x), std::min(lo.y, r.position.y)};
        hi = counted == 0 ? end : Vec2{std::max(hi.x, end.x), std::max(hi.y, end.y)};
        extent_sum += std::max(r.size.x, r.size.y);
        ++counted;
    }
    origin_ = lo;
    const double width = std::max(static_cast<double>(hi.x) - lo.x, 0.0);
    const double height = std::max(static_cast<double>(hi.y) - lo.y, 0.0);
    // Cells about as wide as a typical member: each member covers a few cells and each cell holds a few.
    double cell = counted ? extent_sum / counted : 1.0;
    cell = std::max({cell, std::max(width, height) / 4096.0, 1e-3});
    const double most = std::max(k_min_cells, k_cells_per_member * static_cast<double>(members_.size()));
    double cols = std::floor(width / cell) + 1.0, rows = std::floor(height / cell) + 1.0;
    if (cols * rows > most) {
        cell *= std::sqrt(cols * rows / most);
        cols = std::floor(width / cell) + 1.0;
        rows = std::floor(height / cell) + 1.0;
        while (cols * rows > most) {
            cell *= 1.05;
            cols = std::floor(width / cell) + 1.0;
            rows = std::floor(height / cell) + 1.0;
        }
    }
    inv_cell_ = static_cast<float>(1.0 / cell);
    cols_ = static_cast<int>(cols);
    rows_ = static_cast<int>(rows);
}

void OverlapGrid::build(const std::vector<Rect2>& bounds, const std::vector<int>& members, int searches) {
    members_ = members;
    const long count = static_cast<long>(members_.size());
    listing_ = count * searches <= k_list_tests_per_item * (count + searches);
    if (!listing_) bucket(bounds);
}

void OverlapGrid::bucket(const std::vector<Rect2>& bounds) {
    if (stamp_.size() != bounds.size()) {
        stamp_.assign(bounds.size(), 0);
        query_ = 0;
    }
    size_cells(bounds);
    wide_.clear();
    spans_.resize(members_.size());
    cell_start_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_) + 1, 0);
    // Counting sort: count each cell's members, turn the counts into starts, then fill.
    for (size_t m = 0; m < members_.size(); ++m) {
        Span& s = spans_[m];
        if (!span_of(bounds[members_[m]], s) || s.cells() > k_wide_cells) {
            wide_.push_back(members_[m]);
            s.x1 = s.x0 - 1;  // in no cell
            continue;
        }
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) ++cell_start_[y * cols_ + x + 1];
    }
    for (size_t c = 1; c < cell_start_.size(); ++c) cell_start_[c] += cell_start_[c - 1];
    cell_items_.resize(static_cast<size_t>(cell_start_.back()));
    std::vector<int>& fill = cell_fill_;
    fill.assign(cell_start_.begin(), cell_start_.end() - 1);
    for (size_t m = 0; m < members_.size(); ++m) {
        const Span& s = spans_[m];
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) cell_items_[fill[y * cols_ + x]++] = members_[m];
    }
}

void OverlapGrid::next_query() {
    if (++query_ != 0) return;
    // The counter wrapped: old stamps could pass for the new query.
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    query_ = 1;
}

}  // namespace engine
