/*
 * Blinks the eyelids with a single one-shot timer that is restarted with a fresh random time after
 * each change. Visibility is the only state: hidden lids mean open eyes, and the timeout flips
 * that.
 */
#include "player/eyes_patch.hpp"

#include "engine/core/random.hpp"
#include "engine/core/timer.hpp"

namespace quorvel {

void EyesPatch::ready() {
    hide();
    if (auto* timer = get_node<engine::Timer>("BlinkTimer")) {
        timer->one_shot = true;
        timer->timeout.connect(this, &EyesPatch::on_blink_timeout);
        timer->start(engine::decor_rng().randf_range(open_min, open_max));
    }
}

void EyesPatch::on_blink_timeout() {
    auto* timer = get_node<engine::Timer>("BlinkTimer");
    if (!timer) return;
    if (!is_visible()) {
        show();
        timer->start(engine::decor_rng().randf_range(closed_min, closed_max));
    } else {
        hide();
        timer->start(engine::decor_rng().randf_range(open_min, open_max));
    }
}

void EyesPatch::stop_blinking() {
    hide();
    // Pausing keeps the remaining time, so start_blinking resumes the interrupted wait. Because
    // the lids were hidden first, the next timeout shows them.
    if (auto* timer = get_node<engine::Timer>("BlinkTimer")) timer->set_paused(true);
}

void EyesPatch::start_blinking() {
    if (auto* timer = get_node<engine::Timer>("BlinkTimer")) timer->set_paused(false);
}

}  // namespace quorvel
