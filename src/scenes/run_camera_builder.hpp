#pragma once
// Builds the run camera that the player carries.

#include <memory>

#include "hud/run_camera.hpp"

/// Values of the run camera set in the scene.
struct RunCameraLayout {
    /// How fast the view catches up with the player outside dialogs, per second.
    float smoothing_speed = 5.0f;
};

/// The run camera, ready to add below the player.
std::unique_ptr<quorvel::RunCamera> build_run_camera(const RunCameraLayout& layout = {});
