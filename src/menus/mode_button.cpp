/*
 * Shrinks the icon while the button is held and restores it on release, taking the pivot from the
 * icon's current size so that it scales about its centre.
 */
#include "menus/mode_button.hpp"

namespace quorvel {

ModeButton::ModeButton(std::string mode) : engine::TextureButton(std::move(mode)) {
    add_to_group("gm_buttons");
}

void ModeButton::ready() {
    button_down.connect(this, [this] { set_icon_scale(pressed_icon_scale); });
    button_up.connect(this, [this] { set_icon_scale(1.0f); });
}

void ModeButton::set_icon_scale(float s) {
    if (auto* icon = require_node<engine::Control>("Icon")) {
        icon->rect_pivot_offset = icon->get_size() * 0.5f;
        icon->rect_scale = {s, s};
    }
}

}  // namespace quorvel
