/*
 * Fills the policy panel with its texts in two languages, shows one of them, and wires the close
 * button and the data-folder link. Closing slides the panel away and raises show_main_menu.
 */
#include "menus/policy.hpp"

#include "audio/sounds.hpp"
#include "engine/core/translations.hpp"
#include "engine/services/url_opener.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rich_text_label.hpp"
#include "state/global_state.hpp"

namespace quorvel {

Policy::Policy(std::string name) : SlidingPanel(std::move(name)) {}

void Policy::ready() {
    // Divides the screen height by the panel's scale: 1920 pixels at scale 2 give -960. It is set
    // before the base ready() so that the value is in place when that runs.
    hidden_y = -G().SCREEN_SIZE.y / screen_scale();
    SlidingPanel::ready();
    // The policy reads in the language every other text is shown in, which a session's --lang may set apart
    // from the saved one.
    const bool english = engine::Translations::get().locale() == "en";
    if (auto* en = part<engine::RichTextLabel>("EnglishText")) {
        en->set_text("policy_text_en");
        en->set_visible(english);
    }
    if (auto* ru = part<engine::RichTextLabel>("RussianText")) {
        ru->set_text("policy_text_ru");
        // Any language other than "en" gets the Russian text, so exactly one of the two is
        // visible.
        ru->set_visible(!english);
    }
    if (auto* l = part<engine::Label>("Title")) l->set_text("policy_title");
    if (auto* b = part<engine::BaseButton>("Close")) b->pressed.connect(this, &Policy::_on_Close_pressed);
    if (auto* link = part<engine::BaseButton>("DataFolderLink"))
        link->pressed.connect([this] {
            SOUNDS().play_effect("Button_Click");
            engine::open_url(data_folder_url);
        });
}

void Policy::showing() {
    show();
    slide_to(centre_position(), slide_time);
    // Marked as shown at once, while the slide is still under way.
    is_showed = true;
}

void Policy::_on_Close_pressed() {
    hiding();
    show_main_menu.emit();
    SOUNDS().play_effect("button_click_back");
}

}  // namespace quorvel
