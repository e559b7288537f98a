#include "menus/missions.hpp"

#include "audio/sounds.hpp"
#include "engine/ui/base_button.hpp"
#include "state/global_state.hpp"

namespace quorvel {

Missions::Missions(std::string name) : engine::Control(std::move(name)) {}

void Missions::ready() {
    const engine::Vec2 screen = G().SCREEN_SIZE;
    set_size(screen);
    set_position({screen.x, 0.0f});
    if (auto* back = get_node<engine::BaseButton>("MenuButton"))
        back->pressed.connect(this, [this] { _on_MenuButton_pressed(); });
}

void Missions::_on_MenuButton_pressed() {
    SOUNDS().play_effect("button_click_back");
    move_to_main_menu.emit();
}

}  // namespace quorvel
