#pragma once
// StopWing: the wing flaps of a flying background picture, which beat and rest by turns.

#include <string>

#include "engine/core/timer.hpp"

namespace quorvel {

/// A timer placed under a winged animated picture; each time it ends it starts or stops the picture's
/// animation, puts it back on its first frame and runs again for a new random time.
class StopWing : public engine::Timer {
    QV_DUPLICABLE(StopWing)
  public:
    /// Shortest time between two switches, in seconds.
    static constexpr double MIN_TIME = 0.5;
    /// Longest time between two switches, in seconds.
    static constexpr double MAX_TIME = 3.0;

    /// A flapper named "StopWing".
    explicit StopWing(std::string name = "StopWing");

    /// Starts or stops the parent's animation, back on its first frame, and runs again.
    void _on_StopWing_timeout();

    void ready() override;

  private:
    void start_random();
};

}  // namespace quorvel
