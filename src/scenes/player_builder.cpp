/*
 * Assembles the player's node tree from a PlayerLayout and hands the root to the caller, who owns
 * it. build_player makes the root, then hangs the touch area, the dodge area, the death burst and
 * the timers under it. The helpers add one node or subtree to the parent they are given, so the
 * pointers they return are borrowed from that tree. Magnet and shield sit below the touch area,
 * next to the figure, not directly below the root. The tree is only configured here: timers get
 * their periods and both particle systems are set not to emit.
 */
#include "scenes/player_builder.hpp"

#include "engine/core/timer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "player/bonus_ring.hpp"
#include "player/magnet_area.hpp"
#include "player/ring_cycle.hpp"
#include "player/shield.hpp"

namespace {

// Both bonuses get the same range, so their rings fill at the same pace. The fill begins at the
// minimum; with the defaults 0, 100 and 10 a full sweep takes (100 - 0) / 10 = 10 steps.
void set_ring_range(quorvel::RingCycle& cycle, const PlayerLayout& layout) {
    cycle.fill_min = layout.ring_fill_min;
    cycle.fill_max = layout.ring_fill_max;
    cycle.fill_step = layout.ring_fill_step;
    cycle.fill = layout.ring_fill_min;
}

quorvel::BonusRing* add_ring(engine::Node* parent, const char* name, const std::string& texture,
                             engine::Vec2 scale) {
    auto* ring = parent->make_child<quorvel::BonusRing>(name);
    ring->set_texture_path(texture);
    ring->scale = scale;
    return ring;
}

// Sets a timer up without starting it. It fires once per start, so code that wants another round
// has to start it again.
engine::Timer* add_one_shot(engine::Node* parent, const char* name, double period) {
    auto* t = parent->make_child<engine::Timer>(name);
    t->one_shot = true;
    t->wait_time = period;
    return t;
}

// The magnet is built switched off: its capture circle is disabled and its sparks are not
// emitting, so a new player has the nodes ready but catches nothing with them yet.
void build_magnet(engine::Node* player_area, const PlayerLayout& layout) {
    auto* magnet = player_area->make_child<quorvel::MagnetArea>();
    // Nobody needs to see the magnet; it only watches the items.
    magnet->monitorable = false;
    magnet->blink_lead_time = layout.magnet_blink_lead;
    // The same value goes to the ring node below, so the magnet and its ring agree on the size
    // before the shimmer.
    magnet->ring_scale = layout.magnet_ring_scale;
    set_ring_range(magnet->cycle, layout);
    add_ring(magnet, "Magnet", layout.magnet_ring_texture, layout.magnet_ring_scale);
    auto* shape = magnet->make_child<engine::CollisionShape2D>("MagnetCollision");
    shape->shape = engine::Shape2D::circle(layout.magnet_radius);
    shape->set_disabled(true);

    auto* sparks = magnet->make_child<engine::Particles2D>("MagnetParticles");
    sparks->emitting = false;
    sparks->set_amount(20);
    sparks->lifetime = 0.9;
    sparks->emission_shape = engine::Particles2D::EmissionShape::Circle;
    // Sparks appear within 80 % of the capture radius, by default 430 * 0.8 = 344. One at the rim
    // that flies straight out at the base velocity of 40 for 0.9 seconds gains 36 and ends at 380,
    // still inside the capture circle.
    sparks->emission_radius = layout.magnet_radius * 0.8f;
    sparks->spread = 180.0f;
    sparks->initial_velocity = 40.0f;
    sparks->initial_velocity_random = 0.5f;
    sparks->gravity = {};
    sparks->scale_amount = layout.magnet_particle_scale;
    sparks->scale_amount_random = 0.5f;
    sparks->color = layout.magnet_particle_color;
    // The stops are all white and differ in alpha only: a spark fades in over the first 30 % of
    // its life (0.27 of 0.9 seconds) and out over the rest, so it neither pops up nor vanishes
    // abruptly.
    sparks->color_ramp = {{0.0f, {1, 1, 1, 0}}, {0.3f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    sparks->texture = engine::load_texture(layout.magnet_particle_texture);

    add_one_shot(magnet, "MagnetActiveTimer", 1.0);
    add_one_shot(magnet, "MagnetBlinkingTimer", layout.blink_period);
}

// Follows the magnet's pattern without a collision shape or particles of its own. The ring's size
// goes to the ring node alone.
void build_shield(engine::Node* player_area, const PlayerLayout& layout) {
    auto* shield = player_area->make_child<quorvel::Shield>();
    set_ring_range(shield->cycle, layout);
    add_ring(shield, "Shield", layout.shield_ring_texture, layout.shield_ring_scale);
    add_one_shot(shield, "ShieldActiveTimer", 1.0);
    add_one_shot(shield, "ShieldBlinkingTimer", layout.blink_period);
}

// With explosiveness at 1 the particles leave together instead of being spread over the lifetime,
// and one_shot stops the system after that single burst.
void build_dead_particles(engine::Node* player, const PlayerLayout& layout) {
    auto* burst = player->make_child<engine::Particles2D>("DeadParticles");
    burst->emitting = false;
    burst->one_shot = true;
    burst->explosiveness = 1.0f;
    burst->set_amount(layout.dead_particles_amount);
    burst->lifetime = 0.9;
    burst->lifetime_randomness = 0.4f;
    burst->spread = 180.0f;
    burst->initial_velocity = 520.0f;
    burst->initial_velocity_random = 0.6f;
    burst->damping = 380.0f;
    burst->gravity = {};
    burst->angular_velocity = 240.0f;
    burst->angular_velocity_random = 1.0f;
    burst->scale_amount = layout.dead_particle_scale;
    burst->scale_amount_random = 0.5f;
    burst->scale_curve = {{0.0f, 1.0f}, {1.0f, 0.2f}};
    burst->color = layout.dead_particle_color;
    // The alpha only drops to 0.8 by 70 % of the life, 0.63 seconds for a particle that lives the
    // full 0.9, and the real fade falls in the last 0.27 seconds.
    burst->color_ramp = {{0.0f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 0.8f}}, {1.0f, {1, 1, 1, 0}}};
    burst->texture = engine::load_texture(layout.dead_particle_texture);
}

}  // namespace

std::unique_ptr<quorvel::Player> build_player(const PlayerLayout& layout) {
    auto player = std::make_unique<quorvel::Player>();
    player->STD_MAX_SPEED = layout.std_max_speed;
    player->MAX_PLAYER_SCALE = layout.max_player_scale;
    player->MIN_PLAYER_SCALE = layout.min_player_scale;
    // The player keeps the number, and the figure node below is scaled by it as well.
    player->character_scale = layout.character_scale;

    auto* area = player->make_child<engine::Area2D>("PlayerArea");
    auto* body = area->make_child<engine::CollisionShape2D>("PlayerCollision");
    // With the defaults the capsule is 70 + 2 * 58 = 186 long and 2 * 58 = 116 wide.
    body->shape = engine::Shape2D::capsule(layout.body_radius, layout.body_height);
    auto* figure = area->add(build_character(layout.character));
    figure->scale = {layout.character_scale, layout.character_scale};
    build_magnet(area, layout);
    build_shield(area, layout);

    auto* dodge = player->make_child<engine::Area2D>("DodgeArea");
    // Other areas do not detect this circle, so a hazard inside it has not touched the player. By
    // default it reaches 190 from the centre, against 35 + 58 = 93 for the body along its length.
    dodge->monitorable = false;
    dodge->make_child<engine::CollisionShape2D>("DodgeCollision")->shape =
        engine::Shape2D::circle(layout.dodge_radius);

    build_dead_particles(player.get(), layout);
    add_one_shot(player.get(), "LowFlexTimer", 3.0);
    add_one_shot(player.get(), "SpeedChangeTimer", layout.speed_change_period);
    add_one_shot(player.get(), "ResetVelocity", layout.reset_velocity_period);
    return player;
}
