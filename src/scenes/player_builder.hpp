#pragma once
// Builds the run's player: its areas, the figure, the shield and the magnet, the death burst and its timers.

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "player/player.hpp"
#include "scenes/player_character_builder.hpp"

/// Values of the player set in the scene.
struct PlayerLayout {
    /// Base speed in pixels per physics step at full deflection (9 is 540 pixels a second).
    float std_max_speed = 13.0f;
    /// Player scale at full health.
    float max_player_scale = 1.0f;
    /// Player scale at zero health.
    float min_player_scale = 0.55f;
    /// Scale the figure is drawn at.
    float character_scale = 0.6f;
    /// The figure's own values.
    CharacterLayout character;

    /// Radius of the touch circle of the body, in player units.
    float body_radius = 58.0f;
    /// Distance between the centres of the body capsule's round ends (it runs head to feet).
    float body_height = 70.0f;
    /// Radius of the circle whose leaving hazards count as dodges.
    float dodge_radius = 190.0f;
    /// Radius of the magnet's capture circle.
    float magnet_radius = 430.0f;

    /// Seconds before a requested speed change is armed.
    double speed_change_period = 0.5;
    /// Seconds before the velocity is zeroed once that timer is started.
    double reset_velocity_period = 0.5;

    /// Ring fill at rest, for both bonuses.
    double ring_fill_min = 0.0;
    /// Ring fill when fully on.
    double ring_fill_max = 100.0;
    /// Ring fill gained or lost per physics step.
    double ring_fill_step = 10.0;
    /// Seconds between blinks; with 0.2 a magnet's whole life equals its setting.
    double blink_period = 0.2;
    /// Seconds the magnet starts blinking before its full time.
    double magnet_blink_lead = 1.2;
    /// Picture of the magnet's ring.
    std::string magnet_ring_texture = "Custom/Images/Player/Rings/magnet_ring.png";
    /// Size of the magnet's ring before its shimmer (drawn with the figure's scale).
    engine::Vec2 magnet_ring_scale{0.6f, 0.6f};
    /// Picture of the shield's ring.
    std::string shield_ring_texture = "Custom/Images/Player/Rings/shield_ring.png";
    /// Size of the shield's ring (drawn with the figure's scale).
    engine::Vec2 shield_ring_scale{0.6f, 0.6f};
    /// Picture of a magnet particle.
    std::string magnet_particle_texture = "Custom/Images/Particles/magnet.png";
    /// Size factor of the magnet particles.
    float magnet_particle_scale = 0.7f;
    /// Colour of the magnet particles.
    engine::Color magnet_particle_color{0.55f, 0.85f, 1.0f, 0.9f};
    /// Picture of a death-burst particle.
    std::string dead_particle_texture = "Custom/Images/Particles/underpants_explosion.png";
    /// Size factor of the death-burst particles.
    float dead_particle_scale = 0.35f;
    /// Particles in the death burst.
    int dead_particles_amount = 48;
    /// Colour of the death burst.
    engine::Color dead_particle_color{1.0f, 0.82f, 0.55f, 1.0f};
};

/// The player "Player" with every child the run expects, ready to add under "Main".
std::unique_ptr<quorvel::Player> build_player(const PlayerLayout& layout = {});
