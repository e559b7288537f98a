#pragma once
// Builds the Van scene "Scenes&Scripts/VanTesting" (kept by the run as a template and copied per fight),
// its projectile "Scenes&Scripts/VanUnderpants", and the fight's left border.

#include <memory>
#include <string>
#include <vector>

#include "boss/barrier.hpp"
#include "boss/van_fight.hpp"
#include "boss/van_underpants.hpp"
#include "engine/core/math.hpp"

/// Values of the Van scene set in the scene.
struct VanLayout {
    /// The face with open eyes (blinking frame 0).
    std::string face_texture = "Custom/Images/Van/van_normal.png";
    /// The face with shut eyes (blinking frame 1).
    std::string blink_texture = "Custom/Images/Van/van_blink.png";
    /// The "panic" face ("defeat" frame 0).
    std::string panic_texture = "Custom/Images/Van/van_panic.png";
    /// The "defeat" face ("defeat" frame 1).
    std::string defeat_texture = "Custom/Images/Van/van_defeat.png";
    /// The wheel.
    std::string wheel_texture = "Custom/Images/Van/wheel.png";
    /// The projectile.
    std::string underpants_texture = "Custom/Images/Van/van_underpants.png";
    /// The puff of every cloud.
    std::string cloud_texture = "Custom/Images/Van/cloud.png";
    /// The spark of a firing projectile.
    std::string shot_spark_texture = "Custom/Images/Van/shot_spark.png";
    /// The gate the Van comes out of and drives into.
    std::string dungeon_texture = "Custom/Images/Van/dungeon.png";

    /// Hub of the front wheel from the face's centre, in body units.
    engine::Vec2 front_hub{100.0f, 126.0f};
    /// Hub of the rear wheel from the face's centre, in body units.
    engine::Vec2 rear_hub{-184.0f, 126.0f};
    /// Centre of the wheels' deadly box, in body units.
    engine::Vec2 wheels_center{-42.0f, 126.0f};
    /// Half size of the wheels' deadly box, in body units: both tyres with a little room.
    engine::Vec2 wheels_extents{206.0f, 60.0f};

    /// Seconds between checks for projectiles still flying after the shotgun attack.
    double shotgun_check_period = 0.25;
    /// Seconds between the shaking body's jumps.
    double shaking_period = 0.04;
    /// How far inside the view a waiting shotgun projectile's puff warns of it, in pixels.
    float shotgun_warning_inset = 40.0f;

    /// Common attack's curve, for a Van on the left: an arc before the bonnet, whose middle the volleys form
    /// at.
    std::vector<engine::Vec2> common_curve{{250.0f, -150.0f}, {330.0f, 0.0f}, {250.0f, 150.0f}};
    /// Ricochet attack's curve: its two ends, above and below the bonnet, take turns.
    std::vector<engine::Vec2> ricochet_curve{{150.0f, -250.0f}, {210.0f, 0.0f}, {150.0f, 250.0f}};
    /// Shotgun attack's curve: a line behind the Van (its volleys form off the screen's edge).
    std::vector<engine::Vec2> shotgun_curve{{-320.0f, -420.0f}, {-320.0f, 420.0f}};

    /// Radius of a common or shotgun projectile's shape, in picture units.
    float underpants_radius = 46.0f;
    /// Radius of a ricochet projectile's shape before its 1.5 scale, in picture units.
    float ricochet_radius = 40.0f;
    /// Half size of a projectile's on-screen notifier, in picture units.
    float notifier_half_size = 65.0f;

    /// Seconds of the first arrival: the gate opens, the Van bursts out, the gate closes.
    double appearing_time = 3.2;
    /// Seconds of a later arrival: a puff and the Van is there.
    double appearing_short_time = 1.2;
    /// Seconds of leaving: the gate opens, the Van shrinks into it, the gate closes.
    double disappearing_time = 3.6;
};

/// The Van scene with its body, wheels, path, clouds, gate, timers, animations and projectile template.
std::unique_ptr<quorvel::VanFight> build_van_template(const VanLayout& layout = {});

/// The projectile scene the Van copies for every volley.
std::unique_ptr<quorvel::VanUnderpants> build_van_underpants(const VanLayout& layout = {});

/// Fills the animation player of a live Van scene; its tracks drive that scene's own nodes.
void fill_van_animations(quorvel::VanFight& van, const VanLayout& layout);

/// The fight's left border with its "LeftPos" marker, to add under the run's root as "Barrier".
std::unique_ptr<quorvel::Barrier> build_barrier();
