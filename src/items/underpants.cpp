/*
 * Alternates flapping and resting through two signals, the wings timer's timeout and the sprite's
 * frame change. The timeout that ends a flapping phase only sets the state; the wings play on
 * until frame 0 or 1, where the frame handler stops them and times the rest. The next timeout
 * starts flapping again.
 */
#include "items/underpants.hpp"

#include "engine/core/random.hpp"
#include "engine/core/timer.hpp"

namespace quorvel {

Underpants::Underpants(std::string name) : engine::AnimatedSprite(std::move(name)) {}

void Underpants::ready() {
    wings_timer_ = get_node<engine::Timer>("WingsTimer");
    if (wings_timer_) {
        wings_timer_->one_shot = true;
        wings_timer_->timeout.connect(this, &Underpants::_on_WingsTimer_timeout);
    }
    frame_changed.connect(this, &Underpants::_on_frame_changed);
    state = "Stopped";
    start_moving();
}

void Underpants::start_moving() {
    state = "Moving";
    if (wings_timer_) wings_timer_->start(engine::rng().randf_range(moving_time.first, moving_time.second));
    play(wings_animation);
}

void Underpants::_on_WingsTimer_timeout() {
    if (state == "Moving")
        // The wings beat on until they pass a resting pose; the frame handler stops them there.
        state = "Stopped";
    else
        start_moving();
}

void Underpants::_on_frame_changed() {
    // Once the wings are still, a frame change must not restart the rest timer.
    if (state != "Stopped" || !is_playing()) return;
    const int frame = get_frame();
    if (frame != 0 && frame != 1) return;
    stop();
    if (wings_timer_) wings_timer_->start(engine::rng().randf_range(stopped_time.first, stopped_time.second));
}

}  // namespace quorvel
