/*
 * Alternates frames 0 and 1 on a one-shot timer, restarted with a fresh random length at each
 * timeout. Without a "BlinkTimer" child nothing blinks.
 */
#include "player/blinking_sprite.hpp"

#include "engine/core/random.hpp"
#include "engine/core/timer.hpp"

namespace quorvel {

void BlinkingSprite::ready() {
    if (auto* timer = get_node<engine::Timer>("BlinkTimer")) {
        timer->one_shot = true;
        timer->timeout.connect(this, &BlinkingSprite::on_blink_timeout);
        timer->start(engine::decor_rng().randf_range(open_min, open_max));
    }
}

void BlinkingSprite::on_blink_timeout() {
    auto* timer = get_node<engine::Timer>("BlinkTimer");
    if (!timer) return;
    const bool was_open = get_frame() == 0;
    // The length belongs to the frame about to appear: leaving frame 0 draws 0.05 to 0.15 seconds
    // by default.
    const double next = was_open ? engine::decor_rng().randf_range(closed_min, closed_max)
                                 : engine::decor_rng().randf_range(open_min, open_max);
    set_frame(was_open ? 1 : 0);
    timer->start(next);
}

}  // namespace quorvel
