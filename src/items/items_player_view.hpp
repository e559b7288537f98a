#pragma once
// What the item spawners read from the player.

namespace quorvel {

/// The player as the flying items see it: alive or not, magnet on or off.
class ItemsPlayerView {
  public:
    virtual ~ItemsPlayerView() = default;
    /// True once the player has died.
    virtual bool get_is_player_dead() const = 0;
    /// True while the player's magnet bonus is switched on.
    virtual bool get_is_magnet_active() const = 0;
};

}  // namespace quorvel
