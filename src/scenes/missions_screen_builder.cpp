/*
 * Returns the default missions screen as its base type, MenuScreen.
 */
#include "scenes/missions_screen_builder.hpp"

#include "scenes/missions_builder.hpp"

std::unique_ptr<quorvel::MenuScreen> build_missions_screen() {
    return build_missions();
}
