/*
 * Builds the common frame of a side screen: the tween, the notifier, a title and a back button.
 * The side decides both the back button's arrow and the edge it sits on. The screen does not move
 * itself when the button is pressed; it raises move_to_main_menu and leaves the move to whoever is
 * connected.
 */
#include "scenes/menu_screen_builder.hpp"

#include "audio/sounds.hpp"
#include "engine/core/tween.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "scenes/menu_parts.hpp"

namespace {

using Side = quorvel::MenuScreen::Side;

// The back arrow points at the main menu: right from the notes, left from the missions, up from the shop.
const char* arrow_for(Side side) {
    switch (side) {
        case Side::Left:
            return "Menu/arrow_right";
        case Side::Right:
            return "Menu/arrow_left";
        default:
            return "Menu/arrow_up";
    }
}

// In layout units. With the defaults at 1920 wide, a left screen gets {1752, 474}, a right one
// {36, 474}, and any other side the top-left corner {36, 36}.
engine::Vec2 back_position(Side side, const MenuScreenLayout& l) {
    const float w = menu_parts::ref_width();
    const float h = menu_parts::k_ref_height;
    switch (side) {
        case Side::Left:
            return {w - l.back_size.x - l.back_margin, (h - l.back_size.y) * 0.5f};
        case Side::Right:
            return {l.back_margin, (h - l.back_size.y) * 0.5f};
        default:
            return {l.back_margin, l.back_margin};
    }
}

}  // namespace

std::unique_ptr<quorvel::MenuScreen> build_menu_screen(const std::string& name, Side side,
                                                       const std::string& title_key,
                                                       const std::string& notifier_name,
                                                       const MenuScreenLayout& l) {
    auto screen = std::make_unique<quorvel::MenuScreen>(name, side);
    // The tween's name follows the screen's, so renaming the screen renames this node too.
    screen->make_child<engine::Tween>(name + "Move");
    screen->notifier_name = notifier_name;
    screen->make_child<engine::VisibilityNotifier2D>("VisibilityNotifier2D");
    auto* content = menu_parts::frame(screen.get(), "Content");
    auto* title =
        gui_parts::label(content, "Title", {{0.0f, l.title_y}, {menu_parts::ref_width(), l.title_height}},
                         l.title_font, l.title_color, l.title_outline);
    title->set_text(title_key);
    auto* back = gui_parts::button(content, "BackButton", arrow_for(side));
    back->expand = true;
    back->rect_min_size = {};
    back->set_rect({back_position(side, l), l.back_size});
    // The lambda needs a plain pointer because the unique_ptr is moved out on return. The screen
    // stays at the same address and owns the button, so the pointer holds for as long as the
    // button exists.
    auto* raw = screen.get();
    back->pressed.connect(raw, [raw] {
        quorvel::SOUNDS().play_effect("button_click_back");
        raw->move_to_main_menu.emit();
    });
    return screen;
}
