#pragma once
// Underpants: the wing flapper of decorative underpants sprites outside the item spawners.

#include <string>
#include <utility>

#include "engine/draw/animated_sprite.hpp"

namespace engine {
class Timer;
}

namespace quorvel {

/// An animated underpants sprite whose wings flap for a while, come to rest on their first frames, rest and
/// flap again; its child "WingsTimer" (one-shot) times both phases.
class Underpants : public engine::AnimatedSprite {
    QV_DUPLICABLE(Underpants)
  public:
    /// A flapper named "Underpants".
    explicit Underpants(std::string name = "Underpants");

    /// "Moving" while the wings flap, "Stopped" while they come to rest and rest.
    std::string state = "Stopped";
    /// The wing animation played (its frames 0 and 1 are the resting poses).
    std::string wings_animation = "standard";
    /// Bounds of a flapping phase, in seconds.
    std::pair<double, double> moving_time{1.0, 1.5};
    /// Bounds of a resting phase, in seconds.
    std::pair<double, double> stopped_time{0.5, 1.0};

    /// Starts a flapping phase: the wings timer runs and the wings move.
    void start_moving();

    void ready() override;

  private:
    void _on_WingsTimer_timeout();
    void _on_frame_changed();

    engine::Timer* wings_timer_ = nullptr;
};

}  // namespace quorvel
