#pragma once
// Builds the item catalogue "AllItems" with its templates, and the item-spawner scene in its three variants.

#include <memory>

#include "engine/core/math.hpp"
#include "items/item_catalogue.hpp"
#include "items/item_spawner.hpp"
#include "items/spawner_variant.hpp"

/// Values of the catalogue's templates set in the scene.
struct ItemCatalogueLayout {
    /// Wing beats of the underpants' sprites, frames per second.
    double underpants_fps = 12.0;
    /// Shimmer of the charged underpants' sprite, frames per second.
    double charged_underpants_fps = 14.0;
    /// Blinking of the bombs' lights, frames per second.
    double bomb_lights_fps = 3.0;
    /// Faster blinking of the bombs' lights during the flex effect's white phases, frames per second.
    double bomb_lights_flex_fps = 6.0;
    /// Half size of the underpants' collision box, in picture units.
    engine::Vec2 underpants_extents{150.0f, 115.0f};
    /// Radius of a bonus's collision circle, in picture units.
    float bonus_radius = 235.0f;
    /// Radius of a bomb's collision circle, in picture units.
    float bomb_radius = 420.0f;
    /// Radius of the chasing bomb's collision circle, in picture units.
    float chasing_bomb_radius = 380.0f;
    /// Half size of the rush rocket's collision box, in picture units.
    engine::Vec2 rush_rocket_extents{560.0f, 130.0f};
    /// Size of the warning marker on the screen.
    float alert_scale = 0.85f;
    /// Seconds the rocket warning blinks.
    double alert_blinking_time = 1.2;
    /// Flashes of the rocket warning.
    int alert_blinking_flashes = 4;
    /// Seconds the golden-underpants warning blinks.
    double alert_charged_blinking_time = 0.9;
    /// Flashes of the golden-underpants warning.
    int alert_charged_blinking_flashes = 3;
};

/// Values of the item-spawner scene.
struct ItemSpawnerLayout {
    /// Seconds between state checks (off-screen removal, event clean-ups, phantom trail).
    double state_check_period = 0.1;
    /// First wait of the underpants' veer timer once they are live; a golden-mode crossing is over by then.
    double veer_first_wait = 1.5;
    /// First wait of the underpants' wing timer once they are live.
    double ving_first_wait = 0.8;
    /// The underpants' on-screen notifier box, in picture units before the record's scale.
    engine::Rect2 notifier_rect{-180.0f, -150.0f, 360.0f, 300.0f};
};

/// The catalogue with every item, emitter, marker and light template, ready to add under the run's root.
std::unique_ptr<quorvel::ItemCatalogue> build_item_catalogue(const ItemCatalogueLayout& layout = {});

/// A spawner of the given variant with its timers and value animators, ready to add (or keep as a template).
std::unique_ptr<quorvel::ItemSpawner> build_item_spawner(quorvel::SpawnerVariant variant,
                                                         const ItemSpawnerLayout& layout = {});
