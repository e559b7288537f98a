/*
 * Places a screen-sized control on, beside or below the view and slides its global position with a
 * tween looked up by the screen's own name. Slides report to the `slide_started` and `slide_ended`
 * hooks, and an optional notifier tells the parent start scene which screen has come into view.
 */
#include "menus/menu_screen.hpp"

#include "engine/core/tween.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "menus/start_scene.hpp"

namespace quorvel {

namespace {
constexpr const char* k_slide_key = "global_position";
}

MenuScreen::MenuScreen(std::string name, Side side_) : engine::Control(std::move(name)), side(side_) {
    // The screen itself only holds things; touches on its empty parts belong to the swipe detector.
    mouse_filter = MouseFilter::Ignore;
}

engine::Vec2 MenuScreen::start_position() const {
    const engine::Vec2 view = engine::screen_size();
    switch (side) {
        case Side::Left:
            return {-view.x, 0.0f};
        case Side::Right:
            return {view.x, 0.0f};
        case Side::Below:
            // The gap scales with the view height: at 720 high, a gap of 100 becomes about 66.7,
            // so the screen waits at y = 786.7.
            return {0.0f, view.y + below_gap * view.y / 1080.0f};
        case Side::Centre:
            break;
    }
    return {};
}

void MenuScreen::ready() {
    const engine::Vec2 view = engine::screen_size();
    set_size(view);
    set_global_position(start_position());
    move_ = require_node<engine::Tween>(get_name() + "Move");
    if (move_) move_->tween_completed.connect(this, &MenuScreen::_on_Move_tween_completed);
    // The name has to be set before `ready()` runs; with an empty one no notifier is looked up or
    // connected.
    if (notifier_name.empty()) return;
    notifier_ = require_node<engine::VisibilityNotifier2D>("VisibilityNotifier2D");
    if (!notifier_) return;
    notifier_->position = view * 0.5f;
    notifier_->screen_entered.connect(this, &MenuScreen::_on_notifier_screen_entered);
}

void MenuScreen::slide_to(engine::Vec2 target, double seconds) {
    // Without a tween the screen jumps to its target and neither slide hook is called.
    if (!move_) {
        set_global_position(target);
        return;
    }
    move_->stop(this, k_slide_key);
    move_->interpolate<engine::Vec2>(
        this, k_slide_key, [this](engine::Vec2 p) { set_global_position(p); }, get_global_position(), target,
        seconds, engine::Trans::Cubic, engine::Ease::Out);
    move_->start();
    slide_started(this, k_slide_key);
}

bool MenuScreen::is_sliding() const {
    return move_ && move_->is_active();
}

void MenuScreen::_on_Move_tween_completed(engine::Object* object, std::string key) {
    slide_ended(object, key);
}

void MenuScreen::_on_notifier_screen_entered() {
    if (auto* scene = dynamic_cast<StartScene*>(get_parent())) scene->_set_what_on_screen(notifier_name);
}

}  // namespace quorvel
