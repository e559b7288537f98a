/*
 * Lets the player pick one of two languages, stores the choice in GlobalState and raises a signal
 * for the menu to act on. WAS_LANGUAGE_SELECTED separates the first start, with no Back button and
 * a near-instant slide, from later visits.
 */
#include "menus/language_panel.hpp"

#include "audio/sounds.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "state/global_state.hpp"

namespace quorvel {

LanguagePanel::LanguagePanel(std::string name) : SlidingPanel(std::move(name)) {
    hidden_y = -700.0f;
}

void LanguagePanel::ready() {
    SlidingPanel::ready();
    english_ = part<engine::BaseButton>("English");
    russian_ = part<engine::BaseButton>("Russian");
    back_ = part<engine::BaseButton>("Back");
    if (auto* label = part<engine::Label>("Label")) label->set_text("language_panel_label");
    if (english_) english_->pressed.connect([this] { choose("en"); });
    if (russian_) russian_->pressed.connect([this] { choose("ru"); });
    if (back_) back_->pressed.connect(this, &LanguagePanel::_on_Back_pressed);
    if (auto* settings = dynamic_cast<SlidingPanel*>(sibling("Settings")))
        language_panel_closed.connect(settings, &SlidingPanel::showing);
    // On later visits the current language's button is disabled, so only the other one can be
    // picked.
    const GlobalState& g = G();
    if (g.WAS_LANGUAGE_SELECTED) {
        if (english_) english_->disabled = g.LANGUAGE == "en";
        if (russian_) russian_->disabled = g.LANGUAGE == "ru";
    } else if (back_) {
        back_->hide();
    }
}

void LanguagePanel::showing() {
    // The base slide reads slide_time, so it is swapped for this one call and put back for later
    // slides.
    const double normal = slide_time;
    if (!G().WAS_LANGUAGE_SELECTED) slide_time = first_slide_time;
    SlidingPanel::showing();
    slide_time = normal;
}

void LanguagePanel::choose(const std::string& language) {
    SOUNDS().play_effect("Button_Click");
    G().LANGUAGE = language;
    // Saved before the signal, so listeners find the choice already stored.
    G().save_all();
    change_language.emit();
}

void LanguagePanel::_on_Back_pressed() {
    SOUNDS().play_effect("button_click_back");
    hiding();
    language_panel_closed.emit();
}

}  // namespace quorvel
