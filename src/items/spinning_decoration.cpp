#include "items/spinning_decoration.hpp"

#include <cmath>

#include "engine/core/random.hpp"

namespace quorvel {

namespace {
constexpr float k_full_turn = 6.2831853f;
}

SpinningDecoration::SpinningDecoration(std::string name) : engine::Sprite(std::move(name)) {}

void SpinningDecoration::ready() {
    set_physics_process(true);
}

void SpinningDecoration::physics_process(double dt) {
    (void)dt;
    // A turn per step, not per second: the spin follows the fixed physics rate.
    rotation += static_cast<float>(engine::rng().randf_range(min_turn, max_turn));
    // Kept within one turn so that hours of spinning lose no precision.
    rotation = std::fmod(rotation, k_full_turn);
}

}  // namespace quorvel
