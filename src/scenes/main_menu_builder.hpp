#pragma once
// Builds the main menu "MainMenu": its button group with the level-and-cash display, the top row of small
// buttons, the sliding-panel layer, the custom-game panel and the black screen.

#include <memory>

#include "engine/core/math.hpp"
#include "menus/main_menu.hpp"

/// Values of the main menu set in the scene (layout units, 1080 high, centred across the view).
struct MainMenuLayout {
    /// Size of the start button.
    engine::Vec2 start_size{640.0f, 200.0f};
    /// Top of the start button.
    float start_y = 250.0f;
    /// Font size of the start button's caption.
    int start_font = 78;
    /// Size of the shop, missions and notes buttons.
    engine::Vec2 side_size{400.0f, 150.0f};
    /// Top of the row of the shop, missions and notes buttons.
    float side_y = 500.0f;
    /// Distance across between the centres of two buttons of that row.
    float side_step = 440.0f;
    /// Font size of their captions.
    int side_font = 44;
    /// Top of the level-and-cash display.
    float level_cash_y = 720.0f;
    /// Top of the title.
    float title_y = 70.0f;
    /// Font size of the title.
    int title_font = 120;
    /// Height of the title's box.
    float title_height = 150.0f;
    /// Buttons of the top row's longer group (settings, statistics, policy) the title keeps clear of.
    float title_clear_buttons = 3.0f;
    /// Size of a button of the top row.
    engine::Vec2 small_size{112.0f, 112.0f};
    /// Gap between the top row and the view's edges, and between its buttons.
    float small_gap = 28.0f;
    /// Games played between two offers of the rate-us panel.
    int rate_show_frequency = 5;
    /// Font size of the version label.
    int version_font = 26;
};

/// The whole main menu, ready to add under the menu scene's root.
std::unique_ptr<quorvel::MainMenu> build_main_menu(const MainMenuLayout& layout = {});
