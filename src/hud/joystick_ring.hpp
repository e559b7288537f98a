#pragma once
// The joystick's base ring: placed anywhere on the screen and scaled by the player's settings.

#include "engine/draw/sprite.hpp"

namespace quorvel {

/// The ring the knob moves in; its position is the joystick's centre on the screen.
class JoystickRing : public engine::Sprite {
    QV_DUPLICABLE(JoystickRing)
  public:
    /// The ring's size in its own units.
    static constexpr float pixels = 585.0f;

    /// A centred ring named "JoystickRing".
    explicit JoystickRing(std::string name = "JoystickRing");

    /// Moves the ring to the saved place, kept on the screen (or to the default corner, saving it), and
    /// applies the saved scale.
    void set_joystick_pos_and_scale();
    /// The place the ring takes when the player never placed it, on a screen of `screen` units.
    static engine::Vec2 default_position(engine::Vec2 screen);
    /// A saved corner made to fit the screen: outside it, the default corner (with a log line); near an edge,
    /// moved in so the whole ring of that scale shows.
    static engine::Vec2 fit_corner(engine::Vec2 corner, engine::Vec2 screen, float ring_scale);
};

}  // namespace quorvel
