#pragma once
// Builds the missions screen "Missions" of the menu scene.

#include <memory>

#include "menus/menu_screen.hpp"

/// The missions screen, ready to add under the menu scene's root.
std::unique_ptr<quorvel::MenuScreen> build_missions_screen();
