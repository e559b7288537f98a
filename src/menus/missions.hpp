#pragma once
// Missions: the screen right of the main menu that lists the achievements and their rewards.

#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

namespace quorvel {

/// The screen "Missions": the list "MissionsPanel" and the way back "MenuButton".
class Missions : public engine::Control {
  public:
    /// A screen named "Missions".
    explicit Missions(std::string name = "Missions");

    /// Raised by the way back: the start scene slides the main menu in again.
    engine::Signal<> move_to_main_menu;

    void ready() override;

  private:
    void _on_MenuButton_pressed();
};

}  // namespace quorvel
