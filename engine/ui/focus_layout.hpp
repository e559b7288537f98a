#pragma once
// Where keyboard focus goes: the nearest rectangle in a direction, and the reading order of a layout.

#include <vector>

#include "engine/core/math.hpp"

namespace engine {

/// A direction the arrows and the d-pad move the focus in.
enum class FocusDirection { Left, Right, Up, Down };

/// The index of the rectangle the focus moves to from `rects[from]` in `direction`, or -1 when nothing lies
/// that way. Rectangles beyond the current one on the direction's axis compete; those that share its band
/// across the axis win over those that only lie diagonally, then the nearest wins.
int pick_in_direction(const std::vector<Rect2>& rects, int from, FocusDirection direction);

/// The indices of `rects` in reading order: rows from top to bottom, each row from left to right. Rectangles
/// whose centres are closer in height than half the row's first rectangle share a row.
std::vector<int> reading_order(const std::vector<Rect2>& rects);

}  // namespace engine
