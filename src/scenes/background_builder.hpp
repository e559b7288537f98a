#pragma once
// Builds the space background shared by the menu and the run scene.

#include <memory>
#include <string>

#include "background/background_parallax.hpp"

/// Values of the space background set in the scene.
struct BackgroundLayout {
    /// The background picture of the run, as wide and high as the reference screen.
    std::string background_texture = "Custom/Images/Background/background.png";
    /// The star picture of the run.
    std::string stars_texture = "Custom/Images/Background/stars.png";
    /// The square background picture the menu turns.
    std::string menu_background_texture = "Custom/Images/Background/background_square.png";
    /// The square star picture the menu turns.
    std::string menu_stars_texture = "Custom/Images/Background/stars_square.png";
    /// The picture of one smoke puff.
    std::string smoke_texture = "Custom/Images/Background/smoke.png";
    /// Seconds between two new target colours.
    double color_change_period = 6.0;
    /// Share of the camera's movement the background and star pictures follow (above 0, at most 1).
    float picture_motion_scale = 0.3f;
    /// Share of the camera's movement the smoke follows.
    float smoke_motion_scale = 0.6f;
    /// Smoke puffs alive at once.
    int smoke_amount = 12;
    /// Seconds one puff lives.
    double smoke_lifetime = 14.0;
    /// Drift speed of a puff, units per second.
    float smoke_speed = 22.0f;
    /// Size factor of a puff (its picture is 256 units across).
    float smoke_scale = 3.2f;
    /// Opacity of a puff in the middle of its life, before the layer's own opacity.
    float smoke_peak_opacity = 0.32f;
};

/// The background with its colour timer, pictures, white overlay and smoke, ready to add below a scene root.
std::unique_ptr<quorvel::BackgroundParallax> build_background(const BackgroundLayout& layout = {});
