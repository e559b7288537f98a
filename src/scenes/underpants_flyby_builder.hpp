#pragma once
// Builds the menu's underpants flyby: the spawn zone around the screen and the picture its members copy.

#include <memory>
#include <string>

#include "background/background_underpants_sprite.hpp"
#include "background/underpants_spawn_zone.hpp"

/// Values of the flyby set in the scene, in units of the reference screen (1920 x 1080).
struct UnderpantsFlybyLayout {
    /// How far outside the screen the zone's path runs, so formations start and end out of sight.
    float path_margin = 150.0f;
    /// Length of the spawn line a formation is lined up along, across its flight.
    float spawn_line_length = 900.0f;
    /// Frames per second of the wing beat and of the charged shimmer.
    double wings_fps = 12.0;
    /// Folder of the flyby's pictures ("winged_N" and "charged_N", four frames each).
    std::string pictures = "Custom/Images/Background/Underpants/";
    /// The picture's size in its own units (the notifier watches this rectangle).
    float picture_width = 1260.0f;
    /// The picture's height in its own units.
    float picture_height = 1050.0f;
    /// Glow particles a charged pair gives off at once.
    int glow_amount = 14;
    /// Seconds a glow particle lives.
    double glow_lifetime = 0.9;
    /// Radius the glow is born in, picture units.
    float glow_radius = 430.0f;
    /// Speed of a glow particle, picture units per second.
    float glow_speed = 340.0f;
    /// Size of a glow particle (its picture is 128 units across), picture units per unit.
    float glow_scale = 3.4f;
};

/// A flying picture as every member of a formation starts: winged, its wings beating, not yet charged.
std::unique_ptr<quorvel::BackgroundUnderpantsSprite> build_background_underpants_sprite(
    const UnderpantsFlybyLayout& layout = {});

/// The zone with its path, followers, spawn line, timer and template, ready to add to the menu's background.
std::unique_ptr<quorvel::UnderpantsSpawnZone> build_underpants_spawn_zone(
    const UnderpantsFlybyLayout& layout = {});
