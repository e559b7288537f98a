#include "hud/joystick_ring.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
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

engine::Vec2 JoystickRing::fit_corner(engine::Vec2 corner, engine::Vec2 screen, float ring_scale) {
    const bool inside = corner.x >= 0.0f && corner.y >= 0.0f && corner.x <= screen.x && corner.y <= screen.y;
    if (!inside) {
        // A corner saved on another screen (or edited by hand) would leave only the keys to steer with.
        engine::log_line("Joystick corner (" + std::to_string(static_cast<int>(corner.x)) + ", " +
                         std::to_string(static_cast<int>(corner.y)) +
                         ") lies outside the screen; using the default corner");
        return default_position(screen);
    }
    // The whole ring stays on the screen.
    const float r = std::min({pixels * std::max(ring_scale, 0.0f) * 0.5f, screen.x * 0.5f, screen.y * 0.5f});
    return {std::clamp(corner.x, r, screen.x - r), std::clamp(corner.y, r, screen.y - r)};
}

void JoystickRing::set_joystick_pos_and_scale() {
    GlobalState& g = G();
    const auto s = static_cast<float>(g.JOYSTICK_SCALE);
    if (g.JOYSTICK_ALIGN_X == k_unplaced || g.JOYSTICK_ALIGN_Y == k_unplaced)
        position = default_position(g.SCREEN_SIZE);
    else
        position =
            fit_corner({static_cast<float>(g.JOYSTICK_ALIGN_X), static_cast<float>(g.JOYSTICK_ALIGN_Y)},
                       g.SCREEN_SIZE, s);
    g.JOYSTICK_ALIGN_X = position.x;
    g.JOYSTICK_ALIGN_Y = position.y;
    scale = {s, s};
}

}  // namespace quorvel
