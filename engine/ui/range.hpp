#pragma once
// A value between a minimum and a maximum, kept on a step: the base of sliders and progress bars.

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

namespace engine {

/// Holds a number in [min_value, max_value], rounded to `step`.
class Range : public Control {
    QV_DUPLICABLE(Range)
  public:
    /// A range from 0 to 100 with a step of 1.
    explicit Range(std::string name = "Range") : Control(std::move(name)) {}

    /// Raised when the value changes.
    Signal<double> value_changed;

    /// Sets the value (clamped and stepped); raises `value_changed` on a change.
    void set_value(double v);
    /// Sets the value without raising anything.
    void set_value_no_signal(double v);
    /// The value.
    double get_value() const { return value_; }
    /// Sets the smallest value.
    void set_min(double v);
    /// Sets the largest value.
    void set_max(double v);
    /// The smallest value.
    double get_min() const { return min_; }
    /// The largest value.
    double get_max() const { return max_; }
    /// Sets the step values are rounded to (0 for none).
    void set_step(double s) { step_ = s; }
    /// The step.
    double get_step() const { return step_; }
    /// Sets the value as a fraction (0..1) of the range.
    void set_as_ratio(double r) { set_value(min_ + (max_ - min_) * r); }
    /// The value as a fraction (0..1) of the range.
    double get_as_ratio() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0; }

  private:
    double fit(double v) const;
    double value_ = 0.0;
    double min_ = 0.0;
    double max_ = 100.0;
    double step_ = 1.0;
};

}  // namespace engine
