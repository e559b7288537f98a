#pragma once
// The shield bonus: a ring around the player that fills, shimmers, blinks six times and drains away.

#include "engine/core/signal.hpp"
#include "engine/draw/node_2d.hpp"
#include "player/ring_cycle.hpp"

namespace quorvel {

class BonusRing;
class Player;

/// The shield (node "ShieldArea"): children "Shield" (the ring), "ShieldActiveTimer", "ShieldBlinkingTimer".
class Shield : public engine::Node2D {
  public:
    /// A shield named "ShieldArea".
    explicit Shield(std::string name = "ShieldArea") : engine::Node2D(std::move(name)) {}

    /// Raised when the shield switches on.
    engine::Signal<> shield_activated;
    /// Raised when the blinking ends and the shield switches off.
    engine::Signal<> shield_deactivated;

    /// Where the ring stands in its life.
    RingCycle cycle;

    /// Switches the shield on, unless it is already on, the stock is empty or the player is dead.
    void shield_enabling();

    /// The ring, or null.
    BonusRing* ring() const;

    void ready() override;
    void physics_process(double dt) override;

  private:
    Player* player() const;
    void blink();
    void switch_off();
};

}  // namespace quorvel
