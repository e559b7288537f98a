/*
 * Passes the two laser calls on to the first child, which is looked up again on each call, so the
 * laser must stay at child index 0. With no laser there, a call only logs.
 */
#include "items/laser_divider.hpp"

#include "engine/core/log.hpp"
#include "items/laser.hpp"

namespace quorvel {

LaserDivider::LaserDivider(std::string name) : engine::Node2D(std::move(name)) {}

Laser* LaserDivider::get_laser() const {
    return dynamic_cast<Laser*>(get_child(0));
}

void LaserDivider::set_new_pos() {
    if (Laser* laser = get_laser())
        laser->set_new_pos();
    else
        engine::log_once("LaserDivider has no laser as its first child");
}

void LaserDivider::disable_all() {
    if (Laser* laser = get_laser())
        laser->disable_all();
    else
        engine::log_once("LaserDivider has no laser as its first child");
}

}  // namespace quorvel
