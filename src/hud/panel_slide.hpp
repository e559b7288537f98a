#pragma once
// The slide every panel of the run's pause menu makes onto the screen and off it.

#include "engine/core/math.hpp"

namespace engine {
class Control;
class Tween;
}  // namespace engine

namespace quorvel {

/// Moves the panel to a global position over `seconds` with a quintic in-out slide (at once without a tween).
void slide_panel_to(engine::Control& panel, engine::Tween* tween, engine::Vec2 global_target, double seconds);

}  // namespace quorvel
