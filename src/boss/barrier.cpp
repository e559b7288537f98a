#include "boss/barrier.hpp"

#include "state/global_state.hpp"

namespace quorvel {

void Barrier::ready() {
    hide();
    set_process(true);
}

void Barrier::process(double) {
    if (!tween_started) return;
    // The player compares its own world x with the border, so the border's world x is written.
    if (auto* left = get_node<engine::Node2D>("LeftPos"))
        G().LEFT_BORDER_POS_X = left->get_global_position().x;
}

}  // namespace quorvel
