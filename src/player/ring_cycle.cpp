/*
 * Steps a bonus ring's fill and flags without touching any node; the owner draws the result.
 * begin_enabling() and begin_disabling() pick the direction, and fill_up() and drain() may both be
 * called each step because the one out of phase does nothing. A full ring keeps is_enabled while
 * it drains, so can_enable() refuses a restart until the minimum is reached.
 */
#include "player/ring_cycle.hpp"

#include <algorithm>

namespace quorvel {

void RingCycle::begin_enabling() {
    is_enabling = true;
    is_disabling = false;
    is_disabled = false;
}

void RingCycle::begin_disabling() {
    is_enabling = false;
    is_disabling = true;
}

void RingCycle::fill_up() {
    if (!is_enabling) return;
    // With the default step of 10, a ring at 0 is full on the tenth call.
    fill = std::min(fill + fill_step, fill_max);
    if (fill >= fill_max) {
        is_enabling = false;
        is_enabled = true;
    }
}

void RingCycle::drain() {
    if (!is_disabling) return;
    fill = std::max(fill - fill_step, fill_min);
    if (fill <= fill_min) {
        is_enabled = false;
        is_disabling = false;
        is_disabled = true;
    }
}

std::optional<engine::Color> RingCycle::flex_tint(bool colored_white) {
    if (colored_white && !flex_effect_color_setted) {
        flex_effect_color_setted = true;
        flex_effect_color_deleted = false;
        return engine::Color(0.0f, 0.0f, 0.0f);
    }
    if (!colored_white && !flex_effect_color_deleted) {
        flex_effect_color_deleted = true;
        flex_effect_color_setted = false;
        return engine::Color(1.0f, 1.0f, 1.0f);
    }
    return std::nullopt;
}

bool RingCycle::next_blink() {
    if (blinks_q >= k_blinks) return false;
    ++blinks_q;
    return true;
}

}  // namespace quorvel
