/*
 * Fills the main menu's panel layer and connects the panels' events to the menu. Panels that need
 * the screen to themselves send the menu's buttons away and bring them back through move_buttons,
 * while others call the menu's methods directly. The clear room at the top is handed out last,
 * once the panels are in the layer.
 */
#include "scenes/menu_panels_builder.hpp"

#include "engine/core/node.hpp"
#include "engine/core/storage.hpp"
#include "menus/main_menu.hpp"
#include "menus/main_menu_buttons.hpp"
#include "menus/panels.hpp"
#include "menus/sliding_panel.hpp"
#include "scenes/graphics_settings_builder.hpp"
#include "scenes/settings_builder.hpp"
#include "scenes/small_panels_builder.hpp"

namespace {

// The main menu's buttons slide away (false) or back (true).
void move_buttons(quorvel::MainMenu& menu, bool back) {
    quorvel::MainMenuButtons* buttons = menu.buttons();
    // A menu without its button group is accepted, and the request is then dropped.
    if (!buttons) return;
    if (back) {
        buttons->showing();
    } else {
        buttons->hiding();
    }
}

}  // namespace

void build_menu_panels(quorvel::Panels& panels, quorvel::MainMenu& menu, const MenuPanelsLayout& layout) {
    SettingsLayout settings_layout;
    // The settings panel has a layout type of its own, so the slide time is copied twice to keep
    // all panels moving at the same pace.
    settings_layout.slide.slide_time = layout.slide_time;
    SmallPanelsLayout small;
    small.slide_time = layout.slide_time;

    panels.add(build_settings_panel(settings_layout));
    auto* language = panels.add(build_language_panel(small));
    language->change_language.connect(&menu, &quorvel::MainMenu::change_language);
    panels.add(build_statistics(small));
    // The reset panel resets the save itself and the game then closes: nothing more to connect.
    panels.add(build_reset_save_panel(small));
    auto* rate = panels.add(build_rate_us(QUORVEL_STORE_URL, small));
    rate->panel_showing.connect(&menu, [&menu] { move_buttons(menu, false); });
    rate->panel_hiding.connect(&menu, [&menu] { move_buttons(menu, true); });
    panels.add(build_policy("file://" + engine::Storage::get().user_dir(), small));
    auto* reward = panels.add(build_reward_panel(small));
    // The panel sends the direction itself: true brings the buttons back, false sends them away.
    reward->main_menu_buttons_showing.connect(&menu, [&menu](bool back) { move_buttons(menu, back); });
    reward->cash_change_due.connect(&menu, &quorvel::MainMenu::_on_CashChangeTimer_timeout);
    panels.add(build_logs_panel(small))->clear_top = layout.clear_top;
    // Has to follow the adds above, as it visits only children already in the layer. Those that
    // are not a SlidingPanel fail the cast and are skipped.
    for (const auto& child : panels.get_children())
        if (auto* panel = dynamic_cast<quorvel::SlidingPanel*>(child.get()))
            panel->clear_top = layout.clear_top;
}

std::unique_ptr<engine::Node> build_first_launch_graphics(quorvel::MainMenu& menu) {
    auto chooser = build_graphics_settings();
    chooser->show_main_menu.connect(&menu, &quorvel::MainMenu::graphics_was_set);
    return chooser;
}
