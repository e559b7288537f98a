/*
 * Builds the notes screen with its default layout and returns it as a plain MenuScreen.
 */
#include "scenes/notes_screen_builder.hpp"

#include "scenes/notes_builder.hpp"

std::unique_ptr<quorvel::MenuScreen> build_notes_screen() {
    return build_notes();
}
