/*
 * Turns a wheel in one of two ways. At first a repeating timer calls idle_turn(), which tweens to
 * a random angle; enable_last_attack_spin() stops both and lets physics_process() add
 * rotation_speed each step instead. The two ramp methods only set flags, which physics_process()
 * works off until the limit is reached.
 */
#include "boss/van_wheel.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"

namespace quorvel {

// The spin and ramp flags are not copied, so a copy starts with idle turns.
VanWheel::VanWheel(const VanWheel& other)
    : engine::Sprite(other),
      spin_duration(other.spin_duration),
      min_rotation_speed(other.min_rotation_speed),
      max_rotation_speed(other.max_rotation_speed),
      rotation_speed(other.rotation_speed) {}

void VanWheel::ready() {
    spin_timer_ = get_node<engine::Timer>("SpinTimer");
    spin_tween_ = get_node<engine::Tween>("SpinTween");
    if (spin_timer_) {
        spin_timer_->one_shot = false;
        spin_timer_->wait_time = spin_duration;
        spin_timer_->timeout.connect(this, &VanWheel::idle_turn);
        spin_timer_->start(spin_duration);
    }
    // The timer first fires after spin_duration, so the first turn is started by hand.
    idle_turn();
    set_physics_process(true);
}

void VanWheel::idle_turn() {
    if (!spin_tween_ || is_last_attack) return;
    const float to = engine::deg2rad(static_cast<float>(engine::rng().randf_range(-360.0, 360.0)));
    // The old turn is stopped first, and the new one starts from the current angle, so there is no
    // jump.
    spin_tween_->stop_all();
    spin_tween_->interpolate<float>(
        this, "rotation", [this](float r) { rotation = r; }, rotation, to, spin_duration, engine::Trans::Back,
        engine::Ease::InOut);
    spin_tween_->start();
}

void VanWheel::enable_last_attack_spin() {
    if (spin_tween_) spin_tween_->stop_all();
    if (spin_timer_) spin_timer_->stop();
    is_last_attack = true;
}

void VanWheel::encrease_last_attack_spin() {
    should_decrease_speed = false;
    should_encrease_speed = true;
}

// Each ramp method clears the other's flag, so the two never pull against each other. Slowing ends
// at min_rotation_speed, not at rest.
void VanWheel::decrease_last_attack_spin() {
    should_encrease_speed = false;
    should_decrease_speed = true;
}

void VanWheel::physics_process(double) {
    if (should_encrease_speed) {
        // From 0.05 to 0.15 in steps of 0.005 takes about 20 physics steps; min() keeps the last
        // one from overshooting.
        rotation_speed = std::min(max_rotation_speed, rotation_speed + k_ramp_step);
        if (rotation_speed >= max_rotation_speed) should_encrease_speed = false;
    }
    if (should_decrease_speed) {
        rotation_speed = std::max(min_rotation_speed, rotation_speed - k_ramp_step);
        if (rotation_speed <= min_rotation_speed) should_decrease_speed = false;
    }
    if (is_last_attack) rotation += static_cast<float>(rotation_speed);
}

}  // namespace quorvel
