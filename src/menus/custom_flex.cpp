/*
 * Wires a sliding panel to the main menu: its close button calls hiding(), which starts the base
 * class's hiding, signals the menu's buttons to show and saves the state.
 */
#include "menus/custom_flex.hpp"

#include "audio/sounds.hpp"
#include "engine/ui/base_button.hpp"
#include "menus/main_menu_buttons.hpp"
#include "state/global_state.hpp"

namespace quorvel {

CustomFlex::CustomFlex(std::string name) : SlidingPanel(std::move(name)) {}

void CustomFlex::ready() {
    SlidingPanel::ready();
    if (auto* close = part<engine::BaseButton>("CloseButton"))
        close->pressed.connect(this, [this] {
            SOUNDS().play_effect("button_click_back");
            hiding();
        });
    // The panel sits in "MainMenu/Panels"; the buttons it brings back are "MainMenu/Buttons".
    if (auto* buttons = require_node<MainMenuButtons>("../../Buttons"))
        show_main_menu.connect(buttons, &MainMenuButtons::showing);
}

void CustomFlex::hiding() {
    // The base call must stay, as this override replaces the one that hides the panel.
    SlidingPanel::hiding();
    show_main_menu.emit();
    G().save_all();
}

}  // namespace quorvel
