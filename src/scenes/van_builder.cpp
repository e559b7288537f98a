/*
 * Builds the Van fight as a template tree, along with the projectile it fires and a bare barrier.
 * The fight node holds the gate, the body with its face and wheels, a spawn path with a follower,
 * the cloud emitters and the timers that pace the attacks. Three attack maps supply the curves the
 * path can take. Emitters start off and the wheels' collision starts disabled, so a new Van
 * neither puffs nor hurts until something turns them on. The animations are filled in later
 * through a callback, on the Van passed to it.
 */
#include "scenes/van_builder.hpp"

#include "boss/van.hpp"
#include "boss/van_animation_player.hpp"
#include "boss/van_face.hpp"
#include "boss/van_wheel.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/draw/sprite_frames.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/curve_2d.hpp"
#include "engine/physics/path_2d.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"

namespace {

// Only sets the timer up; starting it is left to the caller or to whoever looks it up by name.
engine::Timer* add_one_shot(engine::Node* parent, const char* name, double period) {
    auto* t = parent->make_child<engine::Timer>(name);
    t->one_shot = true;
    t->wait_time = period;
    return t;
}

// The points are joined in the order given. The curve is shared, so an attack map and the path can
// hold the same one.
std::shared_ptr<engine::Curve2D> make_curve(const std::vector<engine::Vec2>& points) {
    auto curve = std::make_shared<engine::Curve2D>();
    for (const auto& p : points) curve->add_point(p);
    return curve;
}

// A white puff that fades as it grows; the scene's tint colours it.
void puff_look(engine::Particles2D& p, const VanLayout& layout) {
    p.texture = engine::load_texture(layout.cloud_texture);
    // Puffs stay where they were born in the world instead of being dragged along when the emitter
    // moves.
    p.local_coords = false;
    p.angle_random = 1.0f;
    p.angle = 180.0f;
    p.angular_velocity = 40.0f;
    p.angular_velocity_random = 1.0f;
    p.scale_amount_random = 0.4f;
    // The size passes its full value at 0.3 of the life and keeps growing to 1.25, while the ramp
    // below fades the puff out; in the 1.3-second burst the full size comes at 0.39 seconds.
    p.scale_curve = {{0.0f, 0.35f}, {0.3f, 1.0f}, {1.0f, 1.25f}};
    // The alpha starts at zero, so a puff fades in over the first 12 percent of its life instead
    // of popping up.
    p.color_ramp = {
        {0.0f, {1, 1, 1, 0.0f}}, {0.12f, {1, 1, 1, 0.95f}}, {0.6f, {1, 1, 1, 0.8f}}, {1.0f, {1, 1, 1, 0}}};
}

// Adds three emitters with a common look. The look is applied first, and each emitter then sets
// its own motion and shape; a value the look also sets has to come after that call to take effect.
void build_clouds(engine::Node* van, const VanLayout& layout) {
    // The big burst as the Van pops out or drops into the gate; its density follows the graphics level.
    auto* burst = van->make_child<engine::Particles2D>("SpawnParticles");
    puff_look(*burst, layout);
    burst->emitting = false;
    burst->one_shot = true;
    // Most of the puffs leave at once and the rest trail a little, which softens the burst.
    burst->explosiveness = 0.85f;
    burst->lifetime = 1.3;
    burst->lifetime_randomness = 0.3f;
    burst->emission_shape = engine::Particles2D::EmissionShape::Rectangle;
    burst->emission_extents = {200.0f, 90.0f};
    burst->direction = {0.0f, -1.0f};
    burst->spread = 180.0f;
    burst->initial_velocity = 260.0f;
    burst->initial_velocity_random = 0.6f;
    // Damping brakes the quick start of 260, so the cloud billows out and then hangs.
    burst->damping = 220.0f;
    burst->gravity = {0.0f, -30.0f};

    // Wisps swirling round the open gate.
    auto* wisps = van->make_child<engine::Particles2D>("SpawnParticles2");
    puff_look(*wisps, layout);
    // Not a one-shot, unlike the other two: once switched on, the wisps keep coming until they are
    // switched off.
    wisps->emitting = false;
    wisps->lifetime = 1.0;
    wisps->lifetime_randomness = 0.3f;
    wisps->emission_shape = engine::Particles2D::EmissionShape::Circle;
    wisps->emission_radius = 190.0f;
    wisps->direction = {0.0f, -1.0f};
    wisps->spread = 180.0f;
    wisps->initial_velocity = 90.0f;
    wisps->initial_velocity_random = 0.5f;
    wisps->gravity = {0.0f, -60.0f};

    // Dust kicked up under the wheels as the Van lands.
    auto* dust = van->make_child<engine::Particles2D>("SpawnParticles3");
    puff_look(*dust, layout);
    dust->emitting = false;
    dust->one_shot = true;
    dust->explosiveness = 1.0f;
    dust->set_amount(16);
    dust->lifetime = 0.8;
    // Moved down from the Van's origin to the wheels; the wide, flat emission area makes the dust
    // rise along the ground line.
    dust->position = {0.0f, 110.0f};
    dust->emission_shape = engine::Particles2D::EmissionShape::Rectangle;
    dust->emission_extents = {230.0f, 10.0f};
    dust->direction = {0.0f, -1.0f};
    // Within 80 degrees of straight up the dust flies out sideways but does not start downwards;
    // gravity then pulls it back.
    dust->spread = 80.0f;
    dust->initial_velocity = 180.0f;
    dust->initial_velocity_random = 0.5f;
    dust->gravity = {0.0f, 220.0f};
    dust->scale_amount = 0.8f;
}

quorvel::VanWheel* add_wheel(engine::Node* wheels, const char* name, engine::Vec2 hub,
                             const VanLayout& layout) {
    // Class VanWheel on the nodes "Wheel1" and "Wheel2", the names the animations use.
    auto* wheel = wheels->make_child<quorvel::VanWheel>(name);
    wheel->set_texture_path(layout.wheel_texture);
    wheel->position = hub;
    auto* spin = wheel->make_child<engine::Timer>("SpinTimer");
    // The period is copied once from the wheel, so a later change of its spin duration does not
    // reach this timer by itself.
    spin->wait_time = wheel->spin_duration;
    wheel->make_child<engine::Tween>("SpinTween");
    return wheel;
}

// Builds the Van's body with its face and wheels. One rectangle under "Wheels" stands for both
// wheels' collision; the wheel nodes themselves only show and spin the picture.
void build_body(engine::Node* van, const VanLayout& layout) {
    auto* body = van->make_child<quorvel::Van>();
    // Only the wheels are deadly; the body itself touches nothing.
    body->monitoring = false;
    body->monitorable = false;

    auto frames = std::make_shared<engine::SpriteFrames>();
    // At zero frames per second the pictures do not advance by themselves: frame 0 is the open
    // face and frame 1 the blink, to be picked from outside. The "defeat" pair works the same way,
    // with panic first.
    frames->add_animation("default", 0.0, true);
    frames->add_frames("default", {layout.face_texture, layout.blink_texture});
    frames->add_animation("defeat", 0.0, false);
    frames->add_frames("defeat", {layout.panic_texture, layout.defeat_texture});
    auto* face = body->make_child<quorvel::VanFace>();
    face->frames = frames;
    face->set_animation("default");
    add_one_shot(face, "BlinkTimer", 1.0);

    auto* wheels = body->make_child<engine::Area2D>("Wheels");
    // The wheels do not look for contacts themselves; the other side has to detect them.
    wheels->monitoring = false;
    auto* shape = wheels->make_child<engine::CollisionShape2D>("WheelsCollision");
    shape->position = layout.wheels_center;
    shape->shape = engine::Shape2D::rectangle(layout.wheels_extents);
    // Off at the start, so the wheels cannot hit anything until the shape is enabled.
    shape->set_disabled(true);
    add_wheel(wheels, "Wheel1", layout.front_hub, layout);
    add_wheel(wheels, "Wheel2", layout.rear_hub, layout);
}

}  // namespace

// Builds one projectile with two circles round the same centre: the ordinary one is active from
// the start, while the ricochet one waits disabled. Its two emitters also wait, a cloud for its
// appearance and sparks for the shot.
std::unique_ptr<quorvel::VanUnderpants> build_van_underpants(const VanLayout& layout) {
    auto projectile = std::make_unique<quorvel::VanUnderpants>();
    projectile->monitoring = false;
    projectile->make_child<engine::Sprite>("Sprite")->set_texture_path(layout.underpants_texture);
    projectile->make_child<engine::CollisionShape2D>("CollisionShape2D")->shape =
        engine::Shape2D::circle(layout.underpants_radius);
    auto* ricochet = projectile->make_child<engine::CollisionShape2D>("RicochetCollision");
    ricochet->shape = engine::Shape2D::circle(layout.ricochet_radius);
    ricochet->set_disabled(true);

    auto* puff = projectile->make_child<engine::Particles2D>("SpawnParticles");
    puff_look(*puff, layout);
    puff->emitting = false;
    puff->one_shot = true;
    puff->explosiveness = 0.9f;
    puff->set_amount(6);
    puff->lifetime = 0.6;
    puff->spread = 180.0f;
    puff->initial_velocity = 70.0f;
    puff->gravity = {};
    // Set after the common look and well below full size, since this cloud only wraps a single
    // projectile.
    puff->scale_amount = 0.45f;

    auto* sparks = projectile->make_child<engine::Particles2D>("ShotParticles");
    // The sparks do not use the puffs' look, so their world coordinates, size curve and fade are
    // set here in full.
    sparks->texture = engine::load_texture(layout.shot_spark_texture);
    sparks->emitting = false;
    sparks->one_shot = true;
    sparks->explosiveness = 1.0f;
    sparks->set_amount(8);
    sparks->lifetime = 0.45;
    sparks->local_coords = false;
    // Out of the back of the waistband-first picture.
    sparks->direction = {0.0f, 1.0f};
    sparks->spread = 50.0f;
    sparks->initial_velocity = 260.0f;
    sparks->initial_velocity_random = 0.5f;
    // Damping of 300 stops a spark of speed 260 in under a second, so the trail stays short.
    sparks->damping = 300.0f;
    sparks->gravity = {};
    sparks->scale_amount = 0.6f;
    sparks->scale_amount_random = 0.5f;
    sparks->scale_curve = {{0.0f, 1.0f}, {1.0f, 0.2f}};
    sparks->color_ramp = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    sparks->blend_mode = engine::BlendMode::Add;

    add_one_shot(projectile.get(), "SelfDistraction", 3.0);
    projectile->make_child<engine::Tween>("Tween");
    auto* notifier = projectile->make_child<engine::VisibilityNotifier2D>();
    const float h = layout.notifier_half_size;
    // A square centred on the projectile: a half size of 50 would give a corner at (-50, -50) and
    // sides of 100.
    notifier->rect = {-h, -h, 2.0f * h, 2.0f * h};
    return projectile;
}

std::unique_ptr<quorvel::VanFight> build_van_template(const VanLayout& layout) {
    // Class VanFight on the node "VanTesting", the name paths and scripts use.
    auto van = std::make_unique<quorvel::VanFight>();
    // The maps must be filled before the path below is made, because it takes its first curve from
    // them.
    van->spawn_maps = {{quorvel::k_common_attack_map, make_curve(layout.common_curve)},
                       {quorvel::k_ricochet_attack_map, make_curve(layout.ricochet_curve)},
                       {quorvel::k_shotgun_attack_map, make_curve(layout.shotgun_curve)}};
    van->VanUnderpantsScene = build_van_underpants(layout);
    van->shotgun_warning_inset = layout.shotgun_warning_inset;
    // The layout is captured by value, as the callback runs after this function has returned. It
    // gets the Van to animate as an argument, so the tracks are not tied to this template's nodes.
    van->build_animations = [layout](quorvel::VanFight& live) { fill_van_animations(live, layout); };

    // The gate comes first so it is drawn behind the Van.
    auto* dungeon = van->make_child<engine::Sprite>("Dungeon");
    dungeon->set_texture_path(layout.dungeon_texture);
    dungeon->hide();
    build_body(van.get(), layout);

    auto* path = van->make_child<engine::Path2D>("UndSpwnPath");
    // The path shares this curve with the map, so changing its points in place would change the
    // map's entry too; another attack's path is chosen by assigning another curve.
    path->curve = van->spawn_maps.at(quorvel::k_common_attack_map);
    auto* location = path->make_child<engine::PathFollow2D>("UndSpwnLocation");
    // Only the position along the path matters, so the follower does not turn with the curve.
    location->rotate = false;
    location->loop = false;

    // Added after the body, so the clouds are drawn over the Van.
    build_clouds(van.get(), layout);
    van->make_child<quorvel::VanAnimationPlayer>();
    van->make_child<engine::Tween>("Tween");

    // These five share a period of one second, while the timers below are given their own.
    for (const char* name : {"TimeBeforeFirstAttack", "TimeBeforeShot", "TimeBetweenShots",
                             "TimeForNextSpawn", "TimeForNextAttackType"})
        add_one_shot(van.get(), name, 1.0);
    add_one_shot(van.get(), "ShotgunUnderpantsChecking", layout.shotgun_check_period);
    add_one_shot(van.get(), "TimeAfterShotgunAttack", 3.0);
    add_one_shot(van.get(), "LastAttackStartSpin", 2.0);
    add_one_shot(van.get(), "PauseBetweenLastAttacks", 1.0);
    add_one_shot(van.get(), "DeletingTimer", 3.0);
    // Left without the one-shot setting the timers above have, so that it ticks again and again
    // while it runs.
    van->make_child<engine::Timer>("ShakingTimer")->wait_time = layout.shaking_period;
    return van;
}

// The marker stays at the barrier's own origin, as no position is set here.
std::unique_ptr<quorvel::Barrier> build_barrier() {
    auto barrier = std::make_unique<quorvel::Barrier>();
    barrier->make_child<engine::Node2D>("LeftPos");
    return barrier;
}
