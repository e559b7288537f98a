/*
 * Decides in ready() whether the button is live: if not offered, it turns transparent and
 * disabled, and its handlers stay unconnected. If offered, a press swaps the attention animation
 * for a still, shrunken pose and the release brings it back.
 */
#include "menus/watch_ad_button.hpp"

#include "engine/core/animation_player.hpp"
#include "state/global_state.hpp"

namespace quorvel {

WatchAdButton::WatchAdButton(std::string name) : engine::TextureButton(std::move(name)) {}

bool WatchAdButton::is_offered() {
    return G().FIRST_GAME_PLAYED;
}

void WatchAdButton::ready() {
    attention_ = require_node<engine::AnimationPlayer>("AnimationPlayer");
    if (!is_offered()) {
        // A player who has not played yet is not asked to watch adverts.
        modulate.a = 0.0f;
        disabled = true;
        return;
    }
    button_down.connect(this, &WatchAdButton::_on_button_down);
    button_up.connect(this, &WatchAdButton::_on_button_up);
    if (attention_) attention_->play(k_attention);
}

void WatchAdButton::_on_button_down() {
    // Stopped before the pose is set, so the animation cannot overwrite the rotation and scale
    // below.
    if (attention_) attention_->stop(true);
    rect_rotation = 0.0f;
    rect_scale = {press_scale, press_scale};
}

void WatchAdButton::_on_button_up() {
    rect_scale = {1.0f, 1.0f};
    if (attention_) attention_->play(k_attention);
}

}  // namespace quorvel
