/*
 * Turns a replay state into the text of the badge's single label; until the builder has filled in
 * that label, a call returns without doing anything, so the state is not remembered.
 */
#include "hud/replay_badge.hpp"

#include "engine/ui/label.hpp"

namespace quorvel {

ReplayBadge::ReplayBadge() : engine::CanvasLayer("ReplayBadge") {}

void ReplayBadge::show_state(State state) {
    if (!label) return;
    switch (state) {
        case State::Playing:
            label->set_text("replay_badge");
            break;
        case State::Paused:
            label->set_text("replay_badge_paused");
            break;
        case State::Fast:
            label->set_text("replay_badge_fast");
            break;
        case State::Over:
            label->set_text("replay_badge_over");
            break;
    }
}

}  // namespace quorvel
