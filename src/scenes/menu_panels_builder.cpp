#include "scenes/menu_panels_builder.hpp"

#include "engine/core/node.hpp"
#include "menus/main_menu.hpp"
#include "menus/panels.hpp"

void build_menu_panels(quorvel::Panels& panels, quorvel::MainMenu& menu, const MenuPanelsLayout& layout) {
    // The settings, statistics, policy, reset, reward, rate-us, language and logs panels join here.
    (void)panels;
    (void)menu;
    (void)layout;
}

std::unique_ptr<engine::Node> build_first_launch_graphics(quorvel::MainMenu& menu) {
    (void)menu;
    return nullptr;
}
