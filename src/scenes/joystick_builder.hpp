#pragma once
// Builds the run's touch joystick: the layer "Joystick" with "JoystickRing" and its "JoystickKnob".

#include <memory>
#include <string>

#include "hud/joystick_visibility.hpp"

/// Values of the joystick set in the scene.
struct JoystickLayout {
    /// Picture of the ring, 585 units across.
    std::string ring_texture = "Custom/Images/GUI/Joystick/ring.png";
    /// Picture of the knob, 300 units across.
    std::string knob_texture = "Custom/Images/GUI/Joystick/knob.png";
    /// Draw layer of the joystick among the HUD's layers.
    int layer = 0;
};

/// The joystick layer, its ring and knob, ready to add below the HUD.
std::unique_ptr<quorvel::JoystickVisibility> build_joystick(const JoystickLayout& layout = {});
