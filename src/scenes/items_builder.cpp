/*
 * Builds the catalogue of item templates and the spawners, each returned as a detached tree the
 * caller owns. The catalogue holds one overlap area per kind of item, then the particles, the
 * rocket alert and the bomb lights. Templates of similar items share one set of frames, and their
 * shapes start disabled. A spawner is chosen by variant first and then given the same timers and
 * tweens whatever its class.
 */
#include "scenes/items_builder.hpp"

#include <string>
#include <vector>

#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/animated_sprite.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "items/bomb_spawner.hpp"
#include "items/rocket_alert.hpp"
#include "items/underpants_spawner.hpp"
#include "scenes/items_particles_builder.hpp"

namespace {

// Prefix for the pictures loaded in these builders; it ends in a slash because names are appended
// directly.
const std::string k_items_dir = "Custom/Images/Items/";

// Numbers the frames from zero: "Underpants/standard" with a count of 4 gives standard_0.png to
// standard_3.png in that folder. A count of zero gives an empty list.
std::vector<std::string> frames_of(const std::string& stem, int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) paths.push_back(k_items_dir + stem + "_" + std::to_string(i) + ".png");
    return paths;
}

// One item template: an overlap area whose first child is its sprite and second its (disabled) shape.
engine::Area2D* add_item_template(quorvel::ItemCatalogue& all, const char* name, const char* group,
                                  std::shared_ptr<engine::SpriteFrames> frames,
                                  const std::string& first_animation, const engine::Shape2D& shape) {
    auto* area = all.make_child<engine::Area2D>(name);
    area->add_to_group(group);
    // Items are found by the player's areas; they never need to watch anything themselves.
    area->monitoring = false;
    auto* sprite = area->make_child<engine::AnimatedSprite>("AnimatedSprite");
    // Moves only this function's own pointer. A caller that passed a named pointer still holds the
    // frames and can give them to another template.
    sprite->frames = std::move(frames);
    // The name has to exist in the frames passed in: "standard" for the ordinary underpants,
    // "default" for the other templates.
    sprite->play(first_animation);
    auto* collision = area->make_child<engine::CollisionShape2D>("CollisionShape2D");
    collision->shape = shape;
    // With its shape off, the template itself takes part in no overlaps; an item meant to be
    // touched needs the shape enabled.
    collision->set_disabled(true);
    return area;
}

// Wraps a still picture as a one-frame "default" animation, so still items use the same
// AnimatedSprite structure as moving ones. Unlike frames_of, it expects the file extension in the
// path.
std::shared_ptr<engine::SpriteFrames> single_picture(const std::string& path) {
    auto frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("default", 1.0, false);
    frames->add_frames("default", {k_items_dir + path});
    return frames;
}

}  // namespace

std::unique_ptr<quorvel::ItemCatalogue> build_item_catalogue(const ItemCatalogueLayout& layout) {
    // Class ItemCatalogue on the node "AllItems", the name paths use.
    auto all = std::make_unique<quorvel::ItemCatalogue>();

    // Both looks live in one set of frames, so a sprite can change between "standard" and "chill"
    // by animation name alone. The charged underpants have separate frames with their own speed.
    auto underpants = std::make_shared<engine::SpriteFrames>();
    underpants->add_animation("standard", layout.underpants_fps, true);
    underpants->add_frames("standard", frames_of("Underpants/standard", 4));
    underpants->add_animation("chill", layout.underpants_fps, true);
    underpants->add_frames("chill", frames_of("Underpants/chill", 4));
    auto charged = std::make_shared<engine::SpriteFrames>();
    charged->add_animation("default", layout.charged_underpants_fps, true);
    charged->add_frames("default", frames_of("Underpants/charged", 4));

    const engine::Shape2D underpants_box = engine::Shape2D::rectangle(layout.underpants_extents);
    const engine::Shape2D bonus_circle = engine::Shape2D::circle(layout.bonus_radius);
    const engine::Shape2D bomb_circle = engine::Shape2D::circle(layout.bomb_radius);
    add_item_template(*all, "StandardUnderpants", "Friendly", underpants, "standard", underpants_box);
    add_item_template(*all, "ChargedUnderpants", "Friendly", charged, "default", underpants_box);
    add_item_template(*all, "X2", "Friendly", single_picture("Bonuses/x2.png"), "default", bonus_circle);
    add_item_template(*all, "Shield", "Friendly", single_picture("Bonuses/shield.png"), "default",
                      bonus_circle);
    add_item_template(*all, "Magnet", "Friendly", single_picture("Bonuses/magnet.png"), "default",
                      bonus_circle);
    // One set of frames serves both the bomb and the invasion bomb, so a change made to it shows
    // on both.
    auto bomb = single_picture("Bombs/bomb.png");
    add_item_template(*all, "Bomb", "Agressive", bomb, "default", bomb_circle);
    add_item_template(*all, "InvasionBomb", "Agressive", bomb, "default", bomb_circle);
    add_item_template(*all, "ChasingBomb", "Agressive", single_picture("Bombs/chasing_bomb.png"), "default",
                      engine::Shape2D::circle(layout.chasing_bomb_radius));
    add_item_template(*all, "RushRocket", "Agressive", single_picture("Bombs/rush_rocket.png"), "default",
                      engine::Shape2D::rectangle(layout.rush_rocket_extents));

    add_item_particles(*all);

    auto* alert = all->make_child<quorvel::RocketAlert>();
    // One factor for both axes keeps the alert's proportions, and both of its sprites inherit it
    // as children.
    alert->scale = {layout.alert_scale, layout.alert_scale};
    alert->blinking_time = layout.alert_blinking_time;
    alert->blinking_flashes = layout.alert_blinking_flashes;
    alert->charged_blinking_time = layout.alert_charged_blinking_time;
    alert->charged_blinking_flashes = layout.alert_charged_blinking_flashes;
    alert->make_child<engine::Sprite>("Sprite")->set_texture_path(k_items_dir + "Alert/rocket_alert.png");
    auto* golden = alert->make_child<engine::Sprite>("ChargedSprite");
    golden->set_texture_path(k_items_dir + "Alert/charged_alert.png");
    // The two alert sprites sit on the same spot, so the charged one starts hidden and only the
    // ordinary one shows.
    golden->visible = false;

    // Two looks at separate speeds share these frames, so switching between them needs only a new
    // animation name.
    auto lights_frames = std::make_shared<engine::SpriteFrames>();
    lights_frames->add_animation("default", layout.bomb_lights_fps, true);
    lights_frames->add_frames("default", frames_of("Bombs/bomb_lights", 2));
    lights_frames->add_animation("flex_effect", layout.bomb_lights_flex_fps, true);
    lights_frames->add_frames("flex_effect", frames_of("Bombs/bomb_lights_flex", 2));
    auto* lights = all->make_child<engine::AnimatedSprite>("BombLights");
    lights->frames = lights_frames;
    // Selects the starting look without calling play, unlike the item templates above.
    lights->set_animation("default");
    return all;
}

// Picks the class first, then adds the common children through the base pointer. The switch has to
// come before the timers, as the pointer is null until then.
std::unique_ptr<quorvel::ItemSpawner> build_item_spawner(quorvel::SpawnerVariant variant,
                                                         const ItemSpawnerLayout& layout) {
    std::unique_ptr<quorvel::ItemSpawner> spawner;
    switch (variant) {
        case quorvel::SpawnerVariant::Underpants: {
            // Kept under its concrete type until notifier_rect is set, because the base pointer it
            // is then moved into does not give direct access to that member.
            auto u = std::make_unique<quorvel::UnderpantsSpawner>();
            u->notifier_rect = layout.notifier_rect;
            spawner = std::move(u);
            break;
        }
        case quorvel::SpawnerVariant::Bomb:
            spawner = std::make_unique<quorvel::BombSpawner>();
            break;
        // Variants without a case of their own get the plain ItemSpawner, so a new variant needing
        // its own class must be added above.
        default:
            spawner = std::make_unique<quorvel::ItemSpawner>();
            break;
    }
    // Captures the local pointer by reference, so the helper is usable only within this function.
    // It creates timers that fire once per start and does not start them.
    auto one_shot = [&spawner](const char* name, double wait) {
        auto* t = spawner->make_child<engine::Timer>(name);
        t->one_shot = true;
        t->wait_time = wait;
        return t;
    };
    // The growing starts before the spawn phase ends, so its timer comes first among siblings.
    one_shot("SpawnDelayTimer", 1.0);
    one_shot("TweenStartTimer", 1.0);
    one_shot("SpawnTimer", 1.0);
    one_shot("LiveTimer", 1.0);
    one_shot("DeathTimer", 1.0);
    // These two take their waits from the layout, while the five timers above are all created with
    // 1.0.
    one_shot("VeerTimer", layout.veer_first_wait);
    one_shot("VingTimer", layout.ving_first_wait);
    // Made without the helper because it is not marked one-shot: it is meant to tick again after
    // each period.
    auto* checker = spawner->make_child<engine::Timer>("StateChecker");
    checker->wait_time = layout.state_check_period;
    // Separate tweens let scale and rotation run at the same time and be stopped independently.
    spawner->make_child<engine::Tween>("ScaleTween");
    spawner->make_child<engine::Tween>("RotationTween");
    return spawner;
}
