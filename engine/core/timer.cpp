/*
 * Counts down inside the node's internal processing, which `start` switches on and `stop` switches
 * off, and emits `timeout` at zero.
 */
#include "engine/core/timer.hpp"

namespace engine {

Timer::Timer(std::string name) : Node(std::move(name)) {}

void Timer::ready() {
    if (autostart && !running_) start();
}

void Timer::start(double time) {
    if (time > 0.0) wait_time = time;
    time_left_ = wait_time;
    running_ = true;
    set_internal_process(true);
}

void Timer::stop() {
    running_ = false;
    time_left_ = 0.0;
    set_internal_process(false);
}

void Timer::internal_process(double dt) {
    if (!running_ || paused_) return;
    time_left_ -= dt;
    // A tolerance keeps 60 steps of 1/60 s equal to one second.
    if (time_left_ > 1e-9) return;
    if (one_shot) {
        stop();
    } else {
        // Carries the overshoot over: 0.1 left, a 0.25 step and a wait of 1.0 give 0.85. A step
        // longer than the wait fires once and restarts in full.
        time_left_ += wait_time;
        if (time_left_ <= 1e-9) time_left_ = wait_time;
    }
    // Emitted last, so a receiver's `start` or `stop` is not overwritten.
    timeout.emit();
}

}  // namespace engine
