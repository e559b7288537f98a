/*
 * Drives the eyes' animation, their glow image and the random glances of the shop preview. The
 * flex look and the normal look are a pair: entering the first stores the current animation, and
 * leaving it restores that one.
 */
#include "player/eyes.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/sprite.hpp"

namespace quorvel {

void Eyes::ready() {
    if (auto* glow = glowing()) glow->hide();
    const Node* figure = get_parent();
    const Node* holder = figure ? figure->get_parent() : nullptr;
    // Only the shop's preview glances around; in a run the player steers the gaze.
    if (holder && holder->get_name() == "CosmeticShop") {
        if (auto* timer = get_node<engine::Timer>("EyesMovingTimer")) {
            timer->one_shot = false;
            timer->timeout.connect(this, &Eyes::on_moving_timeout);
            timer->start();
        }
    }
}

void Eyes::on_moving_timeout() {
    // About half the timeouts change nothing, which makes the glances irregular; the rest pick a
    // gaze from 0 to 3, possibly the current one.
    if (engine::decor_rng().randf() < 0.5) set_frame(static_cast<int>(engine::decor_rng().randi_range(0, 3)));
}

engine::Sprite* Eyes::glowing() const {
    return get_node<engine::Sprite>("EyesGlowing");
}

void Eyes::set_flex_effect_eyes() {
    // Must run before the switch below. Two calls without set_normal_eyes between them would store
    // the flex animation as the normal one.
    normal_animation_ = get_animation();
    set_animation(k_flex_animation);
    if (auto* glow = glowing()) glow->show();
}

void Eyes::set_normal_eyes() {
    engine::log_line("NORMAL EYES!");
    set_animation(normal_animation_);
    if (auto* glow = glowing()) glow->hide();
}

void Eyes::play_watch_player_anim() {
    if (auto* player = get_node<engine::AnimationPlayer>("AnimationPlayer")) player->play(k_watch_animation);
}

}  // namespace quorvel
