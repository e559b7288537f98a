#pragma once
// An item the magnet can capture: the parent of an area whose name the magnet accepts.

namespace quorvel {

/// The item side of a magnet capture; a marked item flies straight at the player.
class MagnetTarget {
  public:
    virtual ~MagnetTarget() = default;
    /// Marks or clears the item as caught in the magnet.
    virtual void set_is_item_in_magnet(bool on) = 0;
};

}  // namespace quorvel
