#include "hud/joystick_ring.hpp"

#include "state/global_state.hpp"

namespace quorvel {

namespace {
// The saved coordinate that means "never placed".
constexpr double k_unplaced = -100.0;
// Share of the ring's size between the default centre and the right and bottom edges.
constexpr float k_default_right_share = 0.61f;
constexpr float k_default_bottom_share = 0.45f;
}  // namespace

JoystickRing::JoystickRing(std::string name) : engine::Sprite(std::move(name)) {
    centered = true;
}

engine::Vec2 JoystickRing::default_position(engine::Vec2 screen) {
    return {screen.x - pixels * k_default_right_share, screen.y - pixels * k_default_bottom_share};
}

void JoystickRing::set_joystick_pos_and_scale() {
    GlobalState& g = G();
    if (g.JOYSTICK_ALIGN_X == k_unplaced || g.JOYSTICK_ALIGN_Y == k_unplaced) {
        position = default_position(g.SCREEN_SIZE);
        g.JOYSTICK_ALIGN_X = position.x;
        g.JOYSTICK_ALIGN_Y = position.y;
    } else {
        position = {static_cast<float>(g.JOYSTICK_ALIGN_X), static_cast<float>(g.JOYSTICK_ALIGN_Y)};
    }
    const auto s = static_cast<float>(g.JOYSTICK_SCALE);
    scale = {s, s};
}

}  // namespace quorvel
