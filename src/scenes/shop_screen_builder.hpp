#pragma once
// Builds the shop screen "Shop" of the menu scene.

#include <memory>

#include "menus/menu_screen.hpp"

/// The shop screen, ready to add under the menu scene's root.
std::unique_ptr<quorvel::MenuScreen> build_shop_screen();
