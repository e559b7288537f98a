#include "scenes/notes_screen_builder.hpp"

#include "scenes/menu_screen_builder.hpp"

std::unique_ptr<quorvel::MenuScreen> build_notes_screen() {
    return build_menu_screen("Notes", quorvel::MenuScreen::Side::Left, "notes_title", "Notes");
}
