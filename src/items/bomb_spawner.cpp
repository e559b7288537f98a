#include "items/bomb_spawner.hpp"

namespace quorvel {

BombSpawner::BombSpawner() {
    set_name("BombSpawner");
}

void BombSpawner::frame_update(double) {
    bomb_lights_step();
    bouncing_step();
    turning_step();
    emitter_grey_out();
    brightness_step();
}

void BombSpawner::extra_state_check() {
    sprite_tint();
}

void BombSpawner::set_launch_heading() {
    ItemSpawner::set_launch_heading();
    // Without a steering step nothing else brings the heading to unit length.
    item_velocity = item_velocity.normalized();
}

}  // namespace quorvel
