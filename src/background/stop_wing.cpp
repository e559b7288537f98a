/*
 * Switches the parent picture between beating and resting, each spell lasting a fresh random 0.5
 * to 3 seconds.
 */
#include "background/stop_wing.hpp"

#include "engine/core/random.hpp"
#include "engine/draw/animated_sprite.hpp"

namespace quorvel {

StopWing::StopWing(std::string name) : engine::Timer(std::move(name)) {
    // One-shot, because the timeout handler restarts the timer itself with a newly drawn time.
    one_shot = true;
}

void StopWing::ready() {
    engine::Timer::ready();
    timeout.connect(this, &StopWing::_on_StopWing_timeout);
    start_random();
}

void StopWing::start_random() {
    start(engine::decor_rng().randf_range(MIN_TIME, MAX_TIME));
}

void StopWing::_on_StopWing_timeout() {
    if (auto* picture = dynamic_cast<engine::AnimatedSprite*>(get_parent())) {
        picture->set_playing(!picture->is_playing());
        picture->set_frame(0);
    }
    start_random();
}

}  // namespace quorvel
