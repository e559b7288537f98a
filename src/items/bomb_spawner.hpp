#pragma once
// The lighter spawner of standard and invasion bombs, several of which fly at once during an invasion.

#include "items/item_spawner.hpp"

namespace quorvel {

/// Flies standard and invasion bombs asked for by name: no steering and no magnet, tinted at the state
/// checks.
class BombSpawner : public ItemSpawner {
    QV_DUPLICABLE(BombSpawner)
  public:
    /// A bomb spawner.
    BombSpawner();
    /// A copy takes the scene's settings only.
    BombSpawner(const BombSpawner& other) = default;

  protected:
    void frame_update(double dt) override;
    void extra_state_check() override;
    void set_launch_heading() override;
    bool bounce_refreshes_area() const override { return false; }
    void passive_magnet_step() override {}
};

}  // namespace quorvel
