#pragma once
// A wheel of the Van: slow idle turns back and forth, and a continuous spin during the lunges.

#include "engine/draw/sprite.hpp"

namespace engine {
class Timer;
class Tween;
}  // namespace engine

namespace quorvel {

/// A wheel sprite on the Van's "Wheels" area; its children "SpinTimer" and "SpinTween" time the idle turns.
class VanWheel : public engine::Sprite {
    QV_DUPLICABLE(VanWheel)
  public:
    /// A wheel named "Wheel1".
    explicit VanWheel(std::string name = "Wheel1") : engine::Sprite(std::move(name)) {}
    /// A copy takes the settings; the found parts belong to the original.
    VanWheel(const VanWheel& other);

    /// Seconds of one idle turn.
    double spin_duration = 8.0;
    /// Slowest last-attack spin, radians per physics step.
    double min_rotation_speed = 0.05;
    /// Fastest last-attack spin, radians per physics step.
    double max_rotation_speed = 0.15;
    /// Current last-attack spin, radians per physics step.
    double rotation_speed = 0.05;
    /// Continuous spinning is on.
    bool is_last_attack = false;
    /// The spin is ramping up.
    bool should_encrease_speed = false;
    /// The spin is ramping down.
    bool should_decrease_speed = false;

    /// Stops the idle turns and spins on at `rotation_speed` every physics step.
    void enable_last_attack_spin();
    /// Ramps the spin up to its fastest.
    void encrease_last_attack_spin();
    /// Ramps the spin down to its slowest.
    void decrease_last_attack_spin();

    void ready() override;
    void physics_process(double dt) override;

  private:
    /// Spin change per physics step while ramping.
    static constexpr double k_ramp_step = 0.005;

    void idle_turn();

    engine::Timer* spin_timer_ = nullptr;
    engine::Tween* spin_tween_ = nullptr;
};

}  // namespace quorvel
