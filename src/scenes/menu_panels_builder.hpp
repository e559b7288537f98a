#pragma once
// Builds the sliding panels of the main menu's panel layer "MainMenu/Panels", and the graphics settings the
// first launch shows.

#include <memory>

namespace engine {
class Node;
}

namespace quorvel {
class MainMenu;
class Panels;
}  // namespace quorvel

/// Values of the main menu's panels set in the scene.
struct MenuPanelsLayout {
    /// Seconds a panel's slide lasts.
    double slide_time = 0.35;
    /// Room at the top of the screen (and at its foot) the shown panels keep clear for the top row.
    float clear_top = 0.0f;
};

/// Adds the panels to the layer, named as the menu opens them ("Settings", "Statistics", "Policy",
/// "ResetSave", "Reward", "RateUs", "Language", "Logs"), and connects their events to the main menu.
void build_menu_panels(quorvel::Panels& panels, quorvel::MainMenu& menu, const MenuPanelsLayout& layout = {});

/// The graphics settings shown on the first launch, wired to call `menu.graphics_was_set()` when closed;
/// null while the game has none, and the first launch then keeps the saved graphics level.
std::unique_ptr<engine::Node> build_first_launch_graphics(quorvel::MainMenu& menu);
