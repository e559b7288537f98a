/*
 * Builds the menu's flyby from two parts: a winged sprite that serves as the template, and the
 * zone that holds it. The zone's closed path runs round the outside of the screen; a follower on
 * it carries a straight spawn line, and a second follower on that line marks the place of a single
 * member. The sprite has a plain and a charged animation plus a glow emitter that stays off until
 * it is switched on. Sizes are in reference-screen units for the zone and in picture units for the
 * sprite.
 */
#include "scenes/underpants_flyby_builder.hpp"

#include "background/stop_wing.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"

namespace {

constexpr engine::Vec2 k_screen{1920.0f, 1080.0f};
// Must match the number of pictures on disk for each look, as the paths are made by counting up to
// it.
constexpr int k_frames = 4;

// Lists the paths in playing order: the look "winged" gives "winged_0.png" to "winged_3.png"
// inside the layout's folder.
std::vector<std::string> frames_of(const UnderpantsFlybyLayout& l, const std::string& look) {
    std::vector<std::string> paths;
    for (int i = 0; i < k_frames; ++i) paths.push_back(l.pictures + look + "_" + std::to_string(i) + ".png");
    return paths;
}

void add_glow(quorvel::BackgroundUnderpantsSprite& sprite, const UnderpantsFlybyLayout& l) {
    auto* glow = sprite.make_child<engine::Particles2D>("ChargedUnderpantsParticles");
    glow->texture = engine::load_texture("Custom/Images/Particles/charged_underpants.png");
    glow->set_amount(l.glow_amount);
    glow->lifetime = l.glow_lifetime;
    glow->lifetime_randomness = 0.3f;
    glow->emission_shape = engine::Particles2D::EmissionShape::Circle;
    glow->emission_radius = l.glow_radius;
    glow->direction = {0.0f, -1.0f};
    // A spread of 180 degrees to either side covers the full circle, so the direction above has no
    // visible effect.
    glow->spread = 180.0f;
    glow->gravity = {};
    glow->initial_velocity = l.glow_speed;
    glow->initial_velocity_random = 0.5f;
    glow->scale_amount = l.glow_scale;
    glow->scale_amount_random = 0.5f;
    // A particle is born at a fifth of its size, is full at 0.3 of its life (0.27 of 0.9 seconds)
    // and shrinks to nothing.
    glow->scale_curve = {{0.0f, 0.2f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
    glow->color_ramp = {{0.0f, engine::Color::from_hex("#fff3a0")},
                        {1.0f, engine::Color(1.0f, 0.76f, 0.23f, 0.0f)}};
    glow->blend_mode = engine::BlendMode::Add;
    // Only the charged middle member glows; `settings` sets it going.
    glow->emitting = false;
}

}  // namespace

std::unique_ptr<quorvel::BackgroundUnderpantsSprite> build_background_underpants_sprite(
    const UnderpantsFlybyLayout& l) {
    auto sprite = std::make_unique<quorvel::BackgroundUnderpantsSprite>();
    auto frames = std::make_shared<engine::SpriteFrames>();
    // Both looks have the same frame count and speed; four frames at 12 per second make a beat of
    // a third of a second.
    frames->add_animation("default", l.wings_fps, true);
    frames->add_frames("default", frames_of(l, "winged"));
    frames->add_animation("charged", l.wings_fps, true);
    frames->add_frames("charged", frames_of(l, "charged"));
    sprite->frames = std::move(frames);
    sprite->play("default");
    // The container faces its flight with its y axis; turned round, a pair leads with its waistband as the
    // run's items do.
    sprite->rotation = engine::k_pi;
    auto* notifier = sprite->make_child<engine::VisibilityNotifier2D>("VisibilityNotifier2D");
    // The rectangle is centred on the sprite's origin: 1260 x 1050 starts at (-630, -525).
    notifier->rect = {-l.picture_width * 0.5f, -l.picture_height * 0.5f, l.picture_width, l.picture_height};
    add_glow(*sprite, l);
    sprite->make_child<quorvel::StopWing>();
    return sprite;
}

std::unique_ptr<quorvel::UnderpantsSpawnZone> build_underpants_spawn_zone(const UnderpantsFlybyLayout& l) {
    auto zone = std::make_unique<quorvel::UnderpantsSpawnZone>();
    // Clockwise from the top-left corner: the top, right, bottom and left edges hold the four start ranges.
    const float m = l.path_margin;
    // The first corner is repeated at the end to close the loop. With a margin of 150 it runs from
    // (-150, -150) to (2070, 1230), so the long edges measure 2220 and the short ones 1380.
    for (engine::Vec2 corner : {engine::Vec2{-m, -m}, engine::Vec2{k_screen.x + m, -m},
                                engine::Vec2{k_screen.x + m, k_screen.y + m},
                                engine::Vec2{-m, k_screen.y + m}, engine::Vec2{-m, -m}})
        zone->curve->add_point(corner);
    auto* start = zone->make_child<engine::PathFollow2D>("StartPos");
    // As a child of the follower, the line moves with it along the outer path.
    auto* line = start->make_child<engine::Path2D>("UnderpantsSpawnLine");
    // Centred on the follower, so a length of 900 reaches 450 to either side.
    line->curve->add_point({-l.spawn_line_length * 0.5f, 0.0f});
    line->curve->add_point({l.spawn_line_length * 0.5f, 0.0f});
    auto* pos = line->make_child<engine::PathFollow2D>("UnderpantsPos");
    // The inner follower gives a position only; the line's own direction must not turn it.
    pos->rotate = false;
    pos->loop = false;
    auto* timer = zone->make_child<engine::Timer>("SpawnTimer");
    timer->one_shot = true;
    // The template is kept in a member and not added as a child, so it is no part of the zone's
    // own tree.
    zone->underpants_template = build_background_underpants_sprite(l);
    return zone;
}
