#pragma once
// LaserDivider: the container of the laser that takes the run's two calls and hands them to the laser.

#include "engine/draw/node_2d.hpp"

namespace quorvel {

class Laser;

/// Holds the laser as its first child and forwards `set_new_pos()` and `disable_all()` to it.
class LaserDivider : public engine::Node2D {
  public:
    /// A container named "LaserDivider".
    explicit LaserDivider(std::string name = "LaserDivider");

    /// Starts a laser event: the beam is placed and appears, then sweeps.
    void set_new_pos();
    /// Switches the beam off.
    void disable_all();
    /// The laser (the first child), or null when the first child is something else.
    Laser* get_laser() const;
};

}  // namespace quorvel
