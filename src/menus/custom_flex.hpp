#pragma once
// CustomFlex: the main menu's custom-game panel; it opens and closes, and saves when it closes.

#include <string>

#include "engine/core/signal.hpp"
#include "menus/sliding_panel.hpp"

namespace quorvel {

/// The panel "Panels/CustomFlex", with a "CloseButton".
class CustomFlex : public SlidingPanel {
  public:
    /// A hidden panel named "CustomFlex".
    explicit CustomFlex(std::string name = "CustomFlex");

    /// Raised when the panel hides: the main menu's buttons come back (connected by the panel itself).
    engine::Signal<> show_main_menu;

    /// Slides away upwards, brings the main menu's buttons back and saves.
    void hiding() override;

    void ready() override;
};

}  // namespace quorvel
