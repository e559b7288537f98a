#pragma once
// Builds the frame of a side screen of the menu scene: its animator, its centre notifier, its title and its
// way back to the main menu.

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "menus/menu_screen.hpp"

/// Values of a side screen's frame set in the scene (layout units, 1080 high).
struct MenuScreenLayout {
    /// Top of the title.
    float title_y = 60.0f;
    /// Height of the title's line.
    float title_height = 110.0f;
    /// Font size of the title.
    int title_font = 72;
    /// Colour of the title.
    engine::Color title_color{1.0f, 1.0f, 1.0f};
    /// Outline of the title.
    int title_outline = 6;
    /// Size of the back button.
    engine::Vec2 back_size{132.0f, 132.0f};
    /// Gap between the back button and the edge it sits on.
    float back_margin = 36.0f;
};

/// A screen `name` waiting at `side`, titled with `title_key`, whose centre sets `what_on_screen` to
/// `notifier_name`; its "BackButton" (on the edge facing the main menu) raises `move_to_main_menu`.
std::unique_ptr<quorvel::MenuScreen> build_menu_screen(const std::string& name,
                                                       quorvel::MenuScreen::Side side,
                                                       const std::string& title_key,
                                                       const std::string& notifier_name,
                                                       const MenuScreenLayout& layout = {});
