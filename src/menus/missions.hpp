#pragma once
// Missions: the screen right of the main menu that lists the achievements and their rewards.

#include <string>

#include "menus/menu_screen.hpp"

namespace quorvel {

/// The screen "Missions" right of the main menu: the list "MissionsPanel" and the way back "MenuButton".
class Missions : public MenuScreen {
  public:
    /// A screen named "Missions".
    explicit Missions(std::string name = "Missions");

    void ready() override;

  private:
    void _on_MenuButton_pressed();
};

}  // namespace quorvel
