#include "scenes/missions_screen_builder.hpp"

#include "scenes/menu_screen_builder.hpp"

std::unique_ptr<quorvel::MenuScreen> build_missions_screen() {
    return build_menu_screen("Missions", quorvel::MenuScreen::Side::Right, "missions_title", "Missions");
}
