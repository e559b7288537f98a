#include "menus/reset_save_panel.hpp"

#include "audio/sounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "state/global_state.hpp"

namespace quorvel {

ResetSavePanel::ResetSavePanel(std::string name) : SlidingPanel(std::move(name)) {
    hidden_y = -700.0f;
}

void ResetSavePanel::ready() {
    SlidingPanel::ready();
    text_ = part<engine::Label>("Text");
    text2_ = part<engine::Label>("Text2");
    yes_ = part<engine::BaseButton>("Yes");
    no_ = part<engine::BaseButton>("No");
    if (text_) text_->set_text("reset_save_panel_text");
    if (text2_) text2_->set_text("reset_save_panel_text2");
    if (yes_) yes_->pressed.connect(this, &ResetSavePanel::_on_Yes_pressed);
    if (no_) no_->pressed.connect(this, &ResetSavePanel::_on_No_pressed);
}

void ResetSavePanel::_on_Yes_pressed() {
    if (is_closing()) return;
    SOUNDS().play_effect("Button_Click");
    engine::log_line("The save will be reset; the game closes to start afresh");
    if (text_) text_->set_text("reset_save_panel_closing");
    if (text2_) text2_->set_text("reset_save_panel_closing2");
    if (yes_) yes_->disabled = true;
    if (no_) no_->disabled = true;
    closing_left_ = closing_delay;
    set_process(true);
}

void ResetSavePanel::process(double dt) {
    if (!is_closing()) return;
    closing_left_ -= dt;
    // A confirmed reset is carried out even when the game is told to quit during the notice (the exit
    // button, Q, the second back request): the player has said yes.
    const bool quitting = get_tree() && get_tree()->quit_requested();
    if (closing_left_ <= 0.0 || quitting) reset_and_close();
}

void ResetSavePanel::notification(engine::Notification what) {
    if (what == engine::Notification::QuitRequest && is_closing()) reset_and_close();
}

void ResetSavePanel::reset_and_close() {
    if (reset_done_) return;
    reset_done_ = true;
    set_process(false);
    closing_left_ = 0.0;
    // The reset writes the save and asks the tree to quit at the end of this frame.
    G().reset_all_save();
    reset_all.emit();
}

void ResetSavePanel::_on_No_pressed() {
    hiding();
    if (QuickSettingsPanelBase* settings = sibling("Settings")) settings->showing();
    SOUNDS().play_effect("button_click_back");
}

}  // namespace quorvel
