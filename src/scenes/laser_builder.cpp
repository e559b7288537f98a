/*
 * Assembles the laser's node tree in code and gives its animation player the two animations that
 * bring the beam up and take it down. A closed path with a follower carries the beam's area, so
 * moving the follower moves the collision shape, beam, cannon and sparks together. The animation
 * tracks write straight into those nodes through raw pointers, so they are added only once the
 * whole tree exists. The second animation starts from the values the first one ends on, so playing
 * them in that order shows no jump. The builder itself starts neither of them.
 */
#include "scenes/laser_builder.hpp"

#include <utility>
#include <vector>

#include "engine/core/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/curve_2d.hpp"
#include "engine/physics/path_2d.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "items/laser.hpp"
#include "items/laser_beam.hpp"
#include "items/laser_divider.hpp"

namespace {

using engine::Vec2;
using Keys = std::vector<std::pair<double, float>>;

// The lens of the emitter picture sits this far right of its centre; the beam's root is on the lens.
constexpr Vec2 k_emitter_lens_offset{-60.0f, 0.0f};

// Keys given as shares of an animation's length.
Keys timed(double length, Keys shares) {
    // The keys arrive by value, so scaling them leaves the caller's list alone. With a length of
    // 1.4 s a share of 0.55 becomes 0.77 s; changing the length stretches every key alike and
    // keeps their order.
    for (auto& key : shares) key.first *= length;
    return shares;
}

// Look shared by the sparks along the beam and those at its root; direction, speed and lifetime
// are left to the caller. World coordinates let a spark stay on its own course after birth while
// the beam sweeps on, and emission starts off because the animations' bool tracks switch it.
void configure_sparks(engine::Particles2D& sparks, const std::string& texture) {
    sparks.emitting = false;
    sparks.local_coords = false;
    sparks.blend_mode = engine::BlendMode::Add;
    sparks.texture = engine::load_texture(texture);
    sparks.gravity = {};
    sparks.scale_amount = 0.6f;
    sparks.scale_amount_random = 0.5f;
    sparks.scale_curve = {{0.0f, 1.0f}, {1.0f, 0.1f}};
    sparks.color_ramp = {{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                         {0.35f, {1.0f, 0.62f, 0.7f, 0.95f}},
                         {1.0f, {1.0f, 0.18f, 0.33f, 0.0f}}};
    sparks.angle_random = 1.0f;
    sparks.angular_velocity = 360.0f;
    sparks.angular_velocity_random = 1.0f;
}

// Adds the tracks that take the laser from nothing showing to full strength. The setters outlive
// this call, so they capture node pointers by value; the player sits below the beam in the same
// tree as the nodes they write to.
void add_appearing(engine::AnimationPlayer& player, quorvel::LaserBeam* beam, engine::Sprite* emitter,
                   engine::Sprite* flare, engine::Particles2D* sparks, engine::Particles2D* root_sparks,
                   const LaserLayout& l) {
    const double len = l.appearing_time;
    // Copied out of the layout because the setters run long after this function returns, when a
    // layout passed as the default argument no longer exists.
    const float flare_size = l.flare_scale;
    engine::Animation& a = player.add_animation("Appearing", len);
    // The aiming line flickers first, the cannon unfolds, then the beam bursts out to full strength.
    a.add_track<float>([beam](float v) { beam->warning = v; }, timed(len, {{0.0, 0.0f},
                                                                           {0.06, 0.9f},
                                                                           {0.13, 0.25f},
                                                                           {0.2, 0.9f},
                                                                           {0.27, 0.25f},
                                                                           {0.34, 0.9f},
                                                                           {0.41, 0.3f},
                                                                           {0.5, 1.0f},
                                                                           {0.62, 1.0f},
                                                                           {0.72, 0.0f}}));
    // With the default 1.4 s the cannon overshoots to 1.15 at 0.28 s and settles at its own size
    // by about 0.39 s, well before the beam opens.
    a.add_track<float>(
        [emitter](float v) {
            emitter->scale = {v, v};
        },
        timed(len, {{0.0, 0.0f}, {0.2, 1.15f}, {0.28, 1.0f}}), false, engine::Trans::Quad, engine::Ease::Out);
    a.add_track<float>(
        [flare](float v) { flare->modulate.a = v; },
        timed(len, {{0.0, 0.0f}, {0.25, 0.35f}, {0.55, 0.35f}, {0.62, 1.0f}, {0.8, 0.8f}, {1.0, 0.75f}}));
    // The keys are factors of the layout's flare size: with 1.1 the flash peaks at 1.7 * 1.1 =
    // 1.87 and comes to rest at 1.1.
    a.add_track<float>(
        [flare, flare_size](float v) {
            flare->scale = Vec2{v, v} * flare_size;
        },
        timed(len, {{0.0, 0.4f}, {0.55, 0.6f}, {0.62, 1.7f}, {1.0, 1.0f}}));
    // Thickness stays at zero up to share 0.55, 0.77 s by default, and overshoots at 0.64. The
    // aiming line is still fading until 0.72, so the two overlap and the screen is never without a
    // line between them.
    a.add_track<float>(
        [beam](float v) { beam->thickness = v; },
        timed(len, {{0.0, 0.0f}, {0.55, 0.0f}, {0.64, 1.25f}, {0.74, 0.85f}, {0.84, 1.0f}, {1.0, 1.0f}}));
    a.add_track<float>([beam](float v) { beam->glow = v; },
                       timed(len, {{0.0, 0.0f}, {0.55, 0.0f}, {0.64, 1.0f}, {1.0, 1.0f}}));
    // These times are already in seconds, so they bypass timed(). At 1.4 s both emitters start at
    // 0.84 s, while the beam is still swelling towards its peak.
    const std::vector<std::pair<double, bool>> sparks_on{{0.0, false}, {0.6 * len, true}};
    a.add_track<bool>([sparks](bool on) { sparks->emitting = on; }, sparks_on, true);
    a.add_track<bool>([root_sparks](bool on) { root_sparks->emitting = on; }, sparks_on, true);
}

// Adds the tracks that take the laser down. The first keys repeat the last ones of "Appearing":
// thickness and glow 1, flare alpha 0.75, flare and cannon at resting size. Change an end value
// there and the matching start here has to follow.
void add_disabling(engine::AnimationPlayer& player, quorvel::LaserBeam* beam, engine::Sprite* emitter,
                   engine::Sprite* flare, engine::Particles2D* sparks, engine::Particles2D* root_sparks,
                   const LaserLayout& l) {
    const double len = l.disabling_time;
    const float flare_size = l.flare_scale;
    engine::Animation& a = player.add_animation("disabling", len);
    // A last flare-up, then the beam pinches off and the cannon folds away: nothing is left showing.
    a.add_track<float>([beam](float v) { beam->thickness = v; },
                       timed(len, {{0.0, 1.0f}, {0.15, 1.2f}, {0.8, 0.0f}, {1.0, 0.0f}}));
    a.add_track<float>([beam](float v) { beam->glow = v; },
                       timed(len, {{0.0, 1.0f}, {0.7, 0.0f}, {1.0, 0.0f}}));
    // Holds the aiming line at zero for the whole animation, so none of it shows even if
    // "Appearing" was cut short while the line was lit.
    a.add_track<float>([beam](float v) { beam->warning = v; }, {{0.0, 0.0f}, {len, 0.0f}});
    a.add_track<float>([flare](float v) { flare->modulate.a = v; },
                       timed(len, {{0.0, 0.75f}, {0.15, 1.0f}, {1.0, 0.0f}}));
    a.add_track<float>(
        [flare, flare_size](float v) {
            flare->scale = Vec2{v, v} * flare_size;
        },
        timed(len, {{0.0, 1.0f}, {0.15, 1.5f}, {1.0, 0.3f}}));
    a.add_track<float>(
        [emitter](float v) {
            emitter->scale = {v, v};
        },
        timed(len, {{0.0, 1.0f}, {0.6, 1.0f}, {1.0, 0.0f}}), false, engine::Trans::Quad, engine::Ease::In);
    // False from the very first key, so no new sparks are born while the beam pinches off.
    const std::vector<std::pair<double, bool>> sparks_off{{0.0, false}, {len, false}};
    a.add_track<bool>([sparks](bool on) { sparks->emitting = on; }, sparks_off, true);
    a.add_track<bool>([root_sparks](bool on) { root_sparks->emitting = on; }, sparks_off, true);
}

}  // namespace

std::unique_ptr<quorvel::LaserContainer> build_laser_divider(const LaserLayout& l) {
    auto container = std::make_unique<quorvel::LaserContainer>();
    container->z_index = l.z_index;
    auto* divider = container->make_child<quorvel::LaserDivider>();
    auto* laser = divider->make_child<quorvel::Laser>();
    laser->max_tilt_degrees = l.max_tilt_degrees;
    laser->x_move_time = l.x_move_time;
    laser->y_move_time = l.y_move_time;
    laser->near_share = l.near_share;
    laser->far_share = l.far_share;

    // The beam's root runs round the reference frame's edges, clockwise from the top-left corner, so the
    // four offset bands fall on the top, right, bottom and left edges.
    auto* path = laser->make_child<engine::Path2D>("LaserPath");
    // Five points for four edges: the last repeats the first, and without it the left edge would
    // be missing. The path is 6000 long, with the top edge at offsets 0 to 1920, right to 3000,
    // bottom to 4920 and left to 6000. Another starting corner or direction would shift these
    // bands.
    for (Vec2 corner : {Vec2{0.0f, 0.0f}, Vec2{1920.0f, 0.0f}, Vec2{1920.0f, 1080.0f}, Vec2{0.0f, 1080.0f},
                        Vec2{0.0f, 0.0f}})
        path->curve->add_point(corner);
    auto* follower = path->make_child<engine::PathFollow2D>("PathFollow2D");
    // The laser turns the beam itself: into the screen from whichever edge it stands on.
    follower->rotate = false;
    auto* mount = follower->make_child<engine::Node2D>("BeamMount");
    auto* area = mount->make_child<engine::Area2D>("LaserBeamArea");
    auto* shape = area->make_child<engine::CollisionShape2D>("CollisionShape2D");
    // The frame's diagonal is about 2202.9, so a segment of 2203 crosses the whole frame from any
    // point on its edge at any angle.
    shape->shape = engine::Shape2D::segment({0.0f, 0.0f}, {2203.0f, 0.0f});
    // A newly built laser hits nothing. Neither animation touches this flag, so enabling the shape
    // is separate from showing the beam.
    shape->set_disabled(true);
    area->make_child<engine::Tween>("Tween");

    auto* beam = area->make_child<quorvel::LaserBeam>();
    beam->core_texture = engine::load_texture(l.beam_texture);
    beam->warning_texture = engine::load_texture(l.warning_texture);
    auto* animation = beam->make_child<engine::AnimationPlayer>("AnimationPlayer");

    auto* sparks = area->make_child<engine::Particles2D>("Sparks");
    configure_sparks(*sparks, l.spark_texture);
    sparks->emission_shape = engine::Particles2D::EmissionShape::Rectangle;
    // The extents are half sizes: with a band of 6 the sparks are born over an area 2200 by 12.
    sparks->emission_extents = {1100.0f, l.spark_band};
    sparks->direction = {0.0f, 1.0f};
    sparks->spread = 180.0f;
    sparks->initial_velocity = l.spark_speed;
    sparks->initial_velocity_random = 0.6f;
    // Damping follows the speed, so a faster spark setting keeps its character. At 110 the loss is
    // 88 per second, about 48 over a life of 0.55 s: the fastest sparks still drift at the end
    // while the slowest come to a stop.
    sparks->damping = l.spark_speed * 0.8f;
    sparks->lifetime = l.spark_lifetime;
    sparks->lifetime_randomness = 0.4f;

    auto* root = area->make_child<engine::Node2D>("RootEffects");
    auto* emitter = root->make_child<engine::Sprite>("Emitter");
    emitter->texture = engine::load_texture(l.emitter_texture);
    // The picture is 180 wide with its centre at 90 and the lens at 150, hence the shift of -60
    // that puts the lens on the beam's root. A new picture with its lens elsewhere needs a new
    // offset.
    emitter->offset = k_emitter_lens_offset;
    // Zero scale here and zero alpha on the flare match the first keys of "Appearing", so neither
    // shows before that animation plays.
    emitter->scale = {0.0f, 0.0f};
    auto* flare = root->make_child<engine::Sprite>("Flare");
    flare->texture = engine::load_texture(l.flare_texture);
    flare->blend_mode = engine::BlendMode::Add;
    flare->modulate.a = 0.0f;
    auto* root_sparks = root->make_child<engine::Particles2D>("RootSparks");
    configure_sparks(*root_sparks, l.spark_texture);
    root_sparks->direction = {1.0f, 0.0f};
    root_sparks->spread = l.root_spark_spread;
    root_sparks->initial_velocity = l.root_spark_speed;
    root_sparks->initial_velocity_random = 0.5f;
    root_sparks->damping = l.root_spark_speed * 0.9f;
    root_sparks->lifetime = l.root_spark_lifetime;
    root_sparks->lifetime_randomness = 0.3f;

    add_appearing(*animation, beam, emitter, flare, sparks, root_sparks, l);
    add_disabling(*animation, beam, emitter, flare, sparks, root_sparks, l);
    return container;
}
