/*
 * Sets up a screen that waits on the right of the view and turns its back button into a click
 * sound followed by the inherited `move_to_main_menu` signal.
 */
#include "menus/missions.hpp"

#include "audio/sounds.hpp"
#include "engine/ui/base_button.hpp"

namespace quorvel {

Missions::Missions(std::string name) : MenuScreen(std::move(name), Side::Right) {
    notifier_name = "Missions";
}

void Missions::ready() {
    MenuScreen::ready();
    if (auto* back = get_node<engine::BaseButton>("MenuButton"))
        back->pressed.connect(this, [this] { _on_MenuButton_pressed(); });
}

void Missions::_on_MenuButton_pressed() {
    SOUNDS().play_effect("button_click_back");
    move_to_main_menu.emit();
}

}  // namespace quorvel
