/*
 * Assembles the layered background as a node tree and hands it to the caller, who owns it. The two
 * picture layers share one motion scale and so move together, while the smoke has its own. The
 * menu's pictures are loaded here too, but only stored on the root.
 */
#include "scenes/background_builder.hpp"

#include "background/smoke_parallax.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/parallax_layer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sprite.hpp"

namespace {
// The field the smoke drifts over, in the module's units (the reference screen).
constexpr engine::Vec2 k_field{1920.0f, 1080.0f};
}  // namespace

std::unique_ptr<quorvel::BackgroundParallax> build_background(const BackgroundLayout& layout) {
    auto bg = std::make_unique<quorvel::BackgroundParallax>();
    auto* timer = bg->make_child<engine::Timer>("ColorChangeTimer");
    timer->wait_time = layout.color_change_period;

    auto* picture_layer = bg->make_child<engine::ParallaxLayer>("BackgroundLayer");
    picture_layer->motion_scale = {layout.picture_motion_scale, layout.picture_motion_scale};
    picture_layer->make_child<engine::Sprite>("BackgroundStd")->set_texture_path(layout.background_texture);

    auto* star_layer = bg->make_child<engine::ParallaxLayer>("Particles");
    star_layer->motion_scale = {layout.picture_motion_scale, layout.picture_motion_scale};
    star_layer->make_child<engine::Sprite>("Stars")->set_texture_path(layout.stars_texture);

    bg->menu_background_picture = engine::load_texture(layout.menu_background_texture);
    bg->menu_stars_picture = engine::load_texture(layout.menu_stars_texture);

    auto* white = bg->make_child<engine::Sprite>("BackgroundWhite");
    white->texture = engine::Texture::create_filled(4, 4, {1.0f, 1.0f, 1.0f, 1.0f}, "BackgroundWhite");
    // Starts fully transparent, so the white does not show until something raises its alpha.
    white->modulate.a = 0.0f;

    auto* smoke_layer = bg->make_child<quorvel::SmokeParallax>();
    smoke_layer->motion_scale = {layout.smoke_motion_scale, layout.smoke_motion_scale};
    auto* smoke = smoke_layer->make_child<engine::Particles2D>("Smoke");
    smoke->texture = engine::load_texture(layout.smoke_texture);
    smoke->set_amount(layout.smoke_amount);
    smoke->lifetime = layout.smoke_lifetime;
    smoke->lifetime_randomness = 0.3f;
    smoke->position = k_field * 0.5f;
    smoke->emission_shape = engine::Particles2D::EmissionShape::Rectangle;
    // Extents reach from the centre to each side: 960 around x = 960 covers 0 to 1920, so puffs
    // can start anywhere in the field.
    smoke->emission_extents = k_field * 0.5f;
    smoke->direction = {1.0f, -0.25f};
    smoke->spread = 180.0f;
    smoke->gravity = {};
    smoke->initial_velocity = layout.smoke_speed;
    smoke->initial_velocity_random = 0.5f;
    smoke->angle = 360.0f;
    smoke->angle_random = 1.0f;
    smoke->angular_velocity = 8.0f;
    smoke->angular_velocity_random = 1.0f;
    smoke->scale_amount = layout.smoke_scale;
    smoke->scale_amount_random = 0.4f;
    // A puff grows over its life: with a scale of 3.2 it goes from 2.24 to 3.68, before the random
    // part.
    smoke->scale_curve = {{0.0f, 0.7f}, {1.0f, 1.15f}};
    const float peak = layout.smoke_peak_opacity;
    // Opacity is zero at birth and death, so puffs do not pop in or out. With a life of 14 s and a
    // peak of 0.32 it rises for 4.2 s, holds until 9.8 s and then fades.
    smoke->color_ramp = {{0.0f, {1.0f, 1.0f, 1.0f, 0.0f}},
                         {0.3f, {1.0f, 1.0f, 1.0f, peak}},
                         {0.7f, {1.0f, 1.0f, 1.0f, peak}},
                         {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    return bg;
}
