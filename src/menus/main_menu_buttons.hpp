#pragma once
// MainMenuButtons: the main menu's button group, which slides off the bottom while a panel is open.

#include <string>

#include "engine/ui/control.hpp"

namespace engine {
class Tween;
}

namespace quorvel {

/// The group "MainMenu/Buttons": the start, shop, missions and notes buttons and the level-and-cash display.
class MainMenuButtons : public engine::Control {
  public:
    /// A shown group named "Buttons".
    explicit MainMenuButtons(std::string name = "Buttons");

    /// True while the group is on the screen (or sliding onto it).
    bool is_showed = true;
    /// The resting position, taken when the group starts.
    engine::Vec2 std_pos;
    /// Seconds a slide lasts.
    double slide_time = 0.35;

    /// Makes the group visible and slides it to its resting position.
    void showing();
    /// Slides the group one screen height down, off the bottom (it stays visible).
    void hiding();
    /// Shows a hidden group, hides a shown one.
    void moving();
    /// True while the group slides.
    bool is_sliding() const;
    /// The animator of the slides, whose completion the start scene listens to.
    engine::Tween* move_tween() const { return tween_; }

    void ready() override;

  private:
    void slide_to(engine::Vec2 target);

    engine::Tween* tween_ = nullptr;
};

}  // namespace quorvel
