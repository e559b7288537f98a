#include "scenes/joystick_builder.hpp"

#include "hud/joystick_knob.hpp"
#include "hud/joystick_ring.hpp"

std::unique_ptr<quorvel::JoystickVisibility> build_joystick(const JoystickLayout& layout) {
    // Class JoystickVisibility on the node "Joystick", the name paths and scripts use.
    auto joystick = std::make_unique<quorvel::JoystickVisibility>();
    joystick->layer = layout.layer;
    auto* ring = joystick->make_child<quorvel::JoystickRing>();
    ring->set_texture_path(layout.ring_texture);
    auto* knob = ring->make_child<quorvel::JoystickKnob>();
    knob->set_texture_path(layout.knob_texture);
    return joystick;
}
