#pragma once
// SwipeDetector: turns long finger strokes on the menu into left, right, up and down swipes.

#include <string>

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace quorvel {

/// Watches touches; a stroke longer than `min_distance` on one axis is a swipe, the horizontal test first.
class SwipeDetector : public engine::Node {
  public:
    /// A detector named "SwipeDetector".
    explicit SwipeDetector(std::string name = "SwipeDetector");

    /// Raised for a stroke to the left.
    engine::Signal<> left_swipe;
    /// Raised for a stroke to the right.
    engine::Signal<> right_swipe;
    /// Raised for a stroke downwards.
    engine::Signal<> down_swipe;
    /// Raised for a stroke upwards.
    engine::Signal<> up_swipe;

    /// Width of the strips along the left and right edges where a stroke never starts a swipe (reference
    /// units).
    float edge_strip = 150.0f;
    /// Length a stroke must exceed on an axis to count (reference units).
    float min_distance = 275.0f;

    /// The direction word of a stroke from `start` to `end`, or "" when it is no swipe.
    std::string direction_of(engine::Vec2 start, engine::Vec2 end) const;
    /// True when a stroke may start at `start`: away from the edge strips and outside every scroll area.
    bool may_start_at(engine::Vec2 start) const;

    void ready() override;
    void input(const engine::InputEvent& event) override;

  private:
    bool listening() const;
    void emit_direction(const std::string& direction);

    engine::Vec2 start_;
    bool started_ = false;
};

}  // namespace quorvel
