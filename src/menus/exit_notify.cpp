/*
 * Counts back requests and quits at the limit. One request before it, show() plays the notice, and
 * when that animation ends hiding() clears the count, so the notice's length is the time left to
 * confirm.
 */
#include "menus/exit_notify.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/label.hpp"
#include "state/global_state.hpp"

namespace quorvel {

ExitNotify::ExitNotify(std::string name) : engine::CanvasLayer(std::move(name)) {}

void ExitNotify::ready() {
    label_ = require_node<engine::Label>("Frame/Plate/Label");
    animation_ = require_node<engine::AnimationPlayer>("AnimationPlayer");
    if (label_) {
        label_->set_text("exit_notify_text");
        label_->modulate.a = 0.0f;
    }
    if (animation_)
        animation_->animation_finished.connect(this, &ExitNotify::_on_AnimationPlayer_animation_finished);
}

void ExitNotify::show() {
    ++press_q;
    // With a limit of 2, the first request plays the notice and the second saves and quits. With
    // 3, the first is merely counted.
    if (press_q == max_press_q - 1) {
        if (animation_) animation_->play("notify");
    } else if (press_q >= max_press_q) {
        engine::log_line("Back pressed twice: saving and quitting");
        G().save_all();
        if (engine::SceneTree* tree = get_tree()) tree->quit();
    }
}

void ExitNotify::hiding() {
    reset_counter();
    if (animation_) animation_->stop(true);
    if (label_) label_->modulate.a = 0.0f;
}

void ExitNotify::_on_AnimationPlayer_animation_finished(const std::string& name) {
    // Other animations may end without touching the count.
    if (name == "notify") hiding();
}

}  // namespace quorvel
