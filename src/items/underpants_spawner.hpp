#pragma once
// The spawner of underpants: veering flight, the magnet's pull once seen, and the golden mode's crossings.

#include "engine/core/math.hpp"
#include "items/item_spawner.hpp"

namespace engine {
class VisibilityNotifier2D;
}

namespace quorvel {

/// Flies standard and charged underpants; in the golden mode they cross the screen once from an edge.
class UnderpantsSpawner : public ItemSpawner {
    QV_DUPLICABLE(UnderpantsSpawner)
  public:
    /// An underpants spawner, drawn below the other items.
    UnderpantsSpawner();
    /// A copy takes the scene's settings only.
    UnderpantsSpawner(const UnderpantsSpawner& other);

    /// The on-screen notifier's box around the item, in the item's units before its record's scale.
    engine::Rect2 notifier_rect{-180.0f, -150.0f, 360.0f, 300.0f};

    /// The notifier attached to the item, or null.
    engine::VisibilityNotifier2D* get_notifier() const { return notifier_; }
    /// True while the run is in the golden mode.
    static bool is_golden();

  protected:
    void frame_update(double dt) override;
    void event_cleanups() override;
    void item_added() override;
    void set_start_position() override;
    void set_launch_heading() override;
    bool bounce_refreshes_area() const override { return false; }
    bool should_bounce() const override;
    void passive_magnet_step() override;
    bool wants_rocket_alert() const override;

  private:
    void on_notifier_screen_entered();
    void on_notifier_screen_exited();

    engine::VisibilityNotifier2D* notifier_ = nullptr;
};

}  // namespace quorvel
