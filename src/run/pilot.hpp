#pragma once
// The built-in pilot of --autoplay: it plays through the same input path as a person, with synthetic touches
// on the joystick and the bonus buttons.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"

namespace engine {
class CanvasItem;
}

namespace quorvel {

/// Steers toward underpants and bonuses, away from hazards, and switches the shield on when one is close.
class Pilot : public engine::Node {
  public:
    /// A pilot that uses its own touch index, so a person's touches never get mixed up with it.
    Pilot();

    /// The touch index the pilot drags the joystick with.
    static constexpr int k_steer_touch = 7;
    /// The touch index the pilot taps buttons with.
    static constexpr int k_tap_touch = 8;

    /// Distance (in pixels on the reference screen) at which a hazard makes the pilot flee.
    float danger_radius = 330.0f;
    /// Distance at which a hazard makes the pilot switch the shield on.
    float shield_radius = 190.0f;

    void ready() override;
    void process(double dt) override;

  private:
    engine::Vec2 wanted_direction() const;
    void steer(engine::Vec2 direction);
    void tap_button(const char* name);
    void tap_at(engine::Vec2 frame_point);
    void release_steering();
    engine::CanvasItem* ring();

    bool steering_ = false;
    double tap_cooldown_ = 0.0;
    double think_left_ = 0.0;
    engine::Vec2 last_direction_;
    engine::CanvasItem* ring_ = nullptr;
    std::weak_ptr<const void> ring_life_;
};

}  // namespace quorvel
