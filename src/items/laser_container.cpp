/*
 * Copies the screen size into the container when it becomes ready and writes it to the log;
 * nothing here refreshes the copy afterwards.
 */
#include "items/laser_container.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "state/global_state.hpp"

namespace quorvel {

LaserContainer::LaserContainer(std::string name) : engine::Node2D(std::move(name)) {}

void LaserContainer::ready() {
    size = G().SCREEN_SIZE;
    char text[96];
    std::snprintf(text, sizeof text, "Laser divider container size: %g x %g", static_cast<double>(size.x),
                  static_cast<double>(size.y));
    engine::log_line(text);
}

}  // namespace quorvel
