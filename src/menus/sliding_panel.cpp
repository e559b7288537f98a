/*
 * Moves a panel between a centred place and one off the screen, with both worked out from
 * G().SCREEN_SIZE, which must be set before ready() runs. showing() and hiding() both go through
 * slide_to(), and move() picks between them by is_showed. The flag changes as a slide begins, not
 * when it ends, so a second move() in mid-slide turns the panel round.
 */
#include "menus/sliding_panel.hpp"

#include <algorithm>

#include "audio/sounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/base_button.hpp"
#include "hud/quick_settings_menu.hpp"
#include "state/global_state.hpp"

namespace quorvel {

SlidingPanel::SlidingPanel(std::string name) : engine::Panel(std::move(name)) {
    hide();
}

void SlidingPanel::report_missing(const char* name) const {
    engine::log_once("Node not found: \"" + std::string(name) + "\" below " + get_path());
}

void SlidingPanel::ready() {
    tween_ = part<engine::Tween>("SlideTween");
    if (tween_) tween_->tween_all_completed.connect(this, &SlidingPanel::slide_finished);
    // Looked up without part(), so a panel that has no close button logs nothing.
    if (close_button_hides)
        if (auto* close = dynamic_cast<engine::BaseButton*>(find_child("CloseButton", false)))
            close->pressed.connect(this, &SlidingPanel::_on_CloseButton_pressed);
    const float k = panel_scale();
    rect_scale = {k, k};
    place_hidden();
}

float SlidingPanel::screen_scale() {
    const engine::Vec2 screen = G().SCREEN_SIZE;
    // The smaller ratio wins so that neither side overflows: 2400x1080 gives min(1.25, 1) = 1.
    return std::min(screen.x / 1920.0f, screen.y / 1080.0f);
}

float SlidingPanel::panel_scale() const {
    const float k = screen_scale();
    const float height = get_size().y;
    if (clear_top <= 0.0f || height <= 0.0f) return k;
    // The margin comes off the height twice: on a 1920x1080 screen a panel 1000 high with
    // clear_top 100 gets min(1, 880 / 1000) = 0.88.
    return std::min(k, (G().SCREEN_SIZE.y - 2.0f * clear_top) / height);
}

engine::Vec2 SlidingPanel::centred_corner(engine::Vec2 size) {
    const engine::Vec2 screen = G().SCREEN_SIZE;
    return (screen - size) * 0.5f;
}

engine::Vec2 SlidingPanel::centre_position() const {
    return centred_corner(get_size() * panel_scale());
}

engine::Vec2 SlidingPanel::hidden_position() const {
    return {centre_position().x, hidden_y * panel_scale()};
}

void SlidingPanel::place_hidden() {
    set_global_position(hidden_position());
}

QuickSettingsMenu* SlidingPanel::holder() const {
    return dynamic_cast<QuickSettingsMenu*>(get_parent());
}

QuickSettingsPanelBase* SlidingPanel::sibling(const std::string& name) const {
    QuickSettingsMenu* menu = holder();
    return menu ? menu->get_panel(name) : nullptr;
}

bool SlidingPanel::in_main_menu() const {
    const engine::Node* parent = get_parent();
    const engine::Node* grandparent = parent ? parent->get_parent() : nullptr;
    return grandparent && grandparent->get_name() == "MainMenu";
}

void SlidingPanel::slide_to(engine::Vec2 global_target, double seconds) {
    // Without an animator the panel jumps and reports the end itself, so slide_finished() still
    // runs for subclasses.
    if (!tween_) {
        set_global_position(global_target);
        slide_finished();
        return;
    }
    // The old slide is dropped first, and the new one starts from wherever the panel is, so a
    // reversal doesn't jump.
    tween_->stop(this, "global_position");
    tween_->interpolate<engine::Vec2>(
        this, "global_position", [this](engine::Vec2 p) { set_global_position(p); }, get_global_position(),
        global_target, seconds, engine::Trans::Quint, engine::Ease::InOut);
    tween_->start();
}

void SlidingPanel::showing() {
    show();
    slide_to(shown_position());
    is_showed = true;
    if (QuickSettingsMenu* menu = holder(); menu && hides_others) menu->hide_inactives(get_name());
}

void SlidingPanel::hiding() {
    slide_to(hidden_position());
    is_showed = false;
    // The signal and the save don't wait for the slide to end.
    if (shows_main_menu_on_hide) show_main_menu.emit();
    if (saves_on_hide) G().save_all();
}

void SlidingPanel::_on_CloseButton_pressed() {
    SOUNDS().play_effect("button_click_back");
    hiding();
}

void SlidingPanel::move() {
    if (is_showed) {
        hiding();
    } else {
        showing();
    }
}

}  // namespace quorvel
