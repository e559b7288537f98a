/*
 * Slides the button group between its resting position and a point one screen height below it,
 * with one tween shared by both directions. `ready()` has to run first, because it records the
 * resting position that both slides aim from.
 */
#include "menus/main_menu_buttons.hpp"

#include "engine/core/tween.hpp"
#include "engine/draw/viewport.hpp"

namespace quorvel {

MainMenuButtons::MainMenuButtons(std::string name) : engine::Control(std::move(name)) {
    mouse_filter = MouseFilter::Ignore;
}

void MainMenuButtons::ready() {
    tween_ = require_node<engine::Tween>("ButtonsMove");
    std_pos = get_position();
}

void MainMenuButtons::slide_to(engine::Vec2 target) {
    if (!tween_) {
        set_position(target);
        return;
    }
    // The running slide is dropped first, so a reversal halfway continues from the current
    // position.
    tween_->stop(this, "position");
    tween_->interpolate<engine::Vec2>(
        this, "position", [this](engine::Vec2 p) { set_position(p); }, get_position(), target, slide_time,
        engine::Trans::Quint, engine::Ease::InOut);
    tween_->start();
}

bool MainMenuButtons::is_sliding() const {
    return tween_ && tween_->is_active();
}

void MainMenuButtons::showing() {
    show();
    is_showed = true;
    slide_to(std_pos);
}

void MainMenuButtons::hiding() {
    is_showed = false;
    slide_to(std_pos + engine::Vec2{0.0f, engine::screen_size().y});
}

void MainMenuButtons::moving() {
    if (is_showed)
        hiding();
    else
        showing();
}

}  // namespace quorvel
