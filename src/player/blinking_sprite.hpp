#pragma once
// A two-frame picture that blinks: frame 0 for a long spell, frame 1 for a short one.

#include "engine/draw/animated_sprite.hpp"

namespace quorvel {

/// A two-frame blinker (the Van's face); its child "BlinkTimer" times the spells.
class BlinkingSprite : public engine::AnimatedSprite {
  public:
    /// A blinker named "BlinkingSprite".
    explicit BlinkingSprite(std::string name = "BlinkingSprite") : engine::AnimatedSprite(std::move(name)) {}

    /// Shortest spell on frame 0, seconds.
    double open_min = 1.0;
    /// Longest spell on frame 0, seconds.
    double open_max = 4.0;
    /// Shortest spell on frame 1, seconds.
    double closed_min = 0.05;
    /// Longest spell on frame 1, seconds.
    double closed_max = 0.15;

    void ready() override;

  private:
    void on_blink_timeout();
};

}  // namespace quorvel
