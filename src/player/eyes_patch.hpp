#pragma once
// The eyelids: an image over the eyes that shows for a blink at random moments.

#include "engine/draw/sprite.hpp"

namespace quorvel {

/// The eyelid blinker; its child "BlinkTimer" times the open and the closed spells.
class EyesPatch : public engine::Sprite {
  public:
    /// Eyelids named "EyesPatch".
    explicit EyesPatch(std::string name = "EyesPatch") : engine::Sprite(std::move(name)) {}

    /// Shortest open spell, seconds.
    double open_min = 0.5;
    /// Longest open spell, seconds.
    double open_max = 5.0;
    /// Shortest blink, seconds.
    double closed_min = 0.05;
    /// Longest blink, seconds.
    double closed_max = 0.2;

    /// Opens the eyes and holds the blinking.
    void stop_blinking();
    /// Lets the blinking go on.
    void start_blinking();

    void ready() override;

  private:
    void on_blink_timeout();
};

}  // namespace quorvel
