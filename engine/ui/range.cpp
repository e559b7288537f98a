/*
 * Keeps a stored number inside its limits by passing each new value or limit through fit().
 */
#include "engine/ui/range.hpp"

#include <cmath>

namespace engine {

double Range::fit(double v) const {
    // Steps count from the minimum: with minimum 5 and step 10, 12 becomes 15.
    if (step_ > 0.0) v = min_ + std::round((v - min_) / step_) * step_;
    return std::clamp(v, min_, std::max(min_, max_));
}

void Range::set_value(double v) {
    v = fit(v);
    if (v == value_) return;
    value_ = v;
    value_changed.emit(v);
}

void Range::set_value_no_signal(double v) {
    value_ = fit(v);
}

void Range::set_min(double v) {
    min_ = v;
    value_ = fit(value_);
}

void Range::set_max(double v) {
    max_ = v;
    value_ = fit(value_);
}

}  // namespace engine
