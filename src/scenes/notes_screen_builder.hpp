#pragma once
// Builds the notes screen "Notes" of the menu scene.

#include <memory>

#include "menus/menu_screen.hpp"

/// The notes screen, ready to add under the menu scene's root.
std::unique_ptr<quorvel::MenuScreen> build_notes_screen();
