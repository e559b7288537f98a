#pragma once
// Builds the laser divider: its outer container, "LaserDivider" and the laser with its path, beam and
// effects.

#include <memory>
#include <string>

#include "items/laser_container.hpp"

/// Values of the laser divider set in the scene.
struct LaserLayout {
    /// The beam core picture (runs along +x, 256 x 72 units).
    std::string beam_texture = "Custom/Images/Laser/beam.png";
    /// The aiming line shown at the start of "Appearing" (256 x 24 units).
    std::string warning_texture = "Custom/Images/Laser/beam_warning.png";
    /// The cannon at the beam's root (180 x 180 units, lens at (150, 90)).
    std::string emitter_texture = "Custom/Images/Laser/emitter.png";
    /// The glow at the beam's root.
    std::string flare_texture = "Custom/Images/Laser/flare.png";
    /// One spark.
    std::string spark_texture = "Custom/Images/Laser/spark.png";
    /// Draw order of the laser among the run's world nodes; above the items, which are added later.
    int z_index = 1;
    /// Seconds of "Appearing" at a time factor of 1.
    double appearing_time = 1.4;
    /// Seconds of "disabling" at a time factor of 1.
    double disabling_time = 0.5;
    /// Largest tilt of the beam either way, in degrees.
    float max_tilt_degrees = 5.0f;
    /// Seconds of a sweep along x on a 1920-wide screen.
    double x_move_time = 2.5;
    /// Seconds of a sweep along y on a 1080-high screen.
    double y_move_time = 2.0;
    /// Share of the screen a sweep that starts past the middle ends at.
    float near_share = 0.15f;
    /// Share of the screen a sweep that starts before the middle ends at.
    float far_share = 0.85f;
    /// Half the height of the band along the beam where sparks are born, reference pixels.
    float spark_band = 6.0f;
    /// Speed of a spark leaving the beam, reference pixels per second.
    float spark_speed = 110.0f;
    /// Seconds a spark along the beam lives.
    double spark_lifetime = 0.55;
    /// Speed of a spark spat from the emitter, reference pixels per second.
    float root_spark_speed = 460.0f;
    /// Seconds a spark from the emitter lives.
    double root_spark_lifetime = 0.35;
    /// Spread of the emitter's sparks either side of the beam, degrees.
    float root_spark_spread = 35.0f;
    /// Size of the root glow at rest, as a factor of its picture.
    float flare_scale = 1.1f;
};

/// The container "LaserDividerContainer" holding "LaserDivider" and its laser, ready to add under the run's
/// root.
std::unique_ptr<quorvel::LaserContainer> build_laser_divider(const LaserLayout& layout = {});
