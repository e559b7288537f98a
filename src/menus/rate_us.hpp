#pragma once
// RateUs: the panel that asks the player, now and then, to rate the game on its store page.

#include <string>

#include "engine/core/signal.hpp"
#include "menus/sliding_panel.hpp"

namespace engine {
class BaseButton;
}  // namespace engine

namespace quorvel {

/// The panel "RateUs" of the main menu's panel layer: it drops in by one screen height and rises again.
class RateUs : public SlidingPanel {
  public:
    /// A hidden panel named "RateUs".
    explicit RateUs(std::string name = "RateUs");

    /// Raised when the panel starts to show: the main menu's buttons slide away.
    engine::Signal<> panel_showing;
    /// Raised when it starts to hide: they slide back.
    engine::Signal<> panel_hiding;

    /// The store page the yes button opens; empty when this build has none, so no offer is made.
    std::string store_url;

    /// True when the offer is due: not switched off, a store page to go to, and `frequency` games played
    /// since it last closed.
    bool is_due(int frequency) const;
    /// Drops in by one screen height.
    void showing() override;
    /// Rises by one screen height and records the games played so far.
    void hiding() override;

    void ready() override;

  private:
    engine::Vec2 away_position() const;
    void _on_Yes_pressed();
    void _on_Later_pressed();
    void _on_DontRemind_toggled(bool on);
};

}  // namespace quorvel
