#include "scenes/items_particles_builder.hpp"

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/draw/particles_2d.hpp"
#include "engine/draw/resource_loader.hpp"

namespace {

// Particles are born in the world and keep their size there, while births and speeds follow the item's
// transform, so speeds below are in the item's picture units and sizes are in world pixels per texture unit.
struct ParticleLook {
    const char* name;                      // template node name
    const char* texture;                   // picture under Custom/Images/Particles/
    int amount;                            // designed particle count (graphics level 1)
    double lifetime;                       // seconds each particle lives
    bool one_shot;                         // one burst instead of a continuous stream
    float explosiveness;                   // 1 releases the whole cycle at once
    float velocity;                        // starting speed, item units per second
    float velocity_random;                 // share of the speed cut at random
    float spread;                          // largest deviation from the direction, degrees
    engine::Vec2 direction;                // main direction in the emitter's frame
    engine::Vec2 gravity;                  // world pixels per second squared
    float damping;                         // world pixels per second lost each second
    float emission_radius;                 // birth circle radius in item units, 0 for a point
    float scale;                           // designed particle scale
    float scale_random;                    // share of the size cut at random
    std::vector<engine::ScaleStop> curve;  // size over a particle's life
    float angular_velocity;                // spin in degrees per second
    bool random_angle;                     // each particle starts at a random angle
    std::vector<engine::ColorStop> ramp;   // colour over a particle's life
    engine::Color color;                   // colour every particle is multiplied by
    bool additive;                         // glows add light instead of covering
};

engine::Color hex(const char* h, float alpha) {
    engine::Color c = engine::Color::from_hex(h);
    c.a = alpha;
    return c;
}

const engine::Color k_plain{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Vec2 k_right{1.0f, 0.0f};
const engine::Vec2 k_still{0.0f, 0.0f};

// A twinkle that swells and fades, for the clouds an item materialises in.
const std::vector<engine::ScaleStop> k_swell{{0.0f, 0.1f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
// A burst piece that shrinks as it flies out.
const std::vector<engine::ScaleStop> k_shrink{{0.0f, 1.0f}, {1.0f, 0.2f}};

std::vector<ParticleLook> looks() {
    return {
        {"UnderpantsSpawnParticles",
         "underpants_spawn",
         14,
         0.7,
         false,
         0.0f,
         250.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         0.0f,
         0.0f,
         0.55f,
         0.6f,
         k_swell,
         240.0f,
         true,
         {{0.0f, hex("#ffffff", 0.0f)}, {0.25f, hex("#ffffff", 1.0f)}, {1.0f, hex("#e6f0ff", 0.0f)}},
         k_plain,
         true},
        {"UnderpantsExplosionParticles",
         "underpants_explosion",
         18,
         0.55,
         true,
         0.95f,
         1100.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         500.0f,
         0.0f,
         0.3f,
         0.5f,
         k_shrink,
         180.0f,
         true,
         {{0.0f, hex("#ffffff", 1.0f)}, {0.6f, hex("#ffffff", 0.7f)}, {1.0f, hex("#ffffff", 0.0f)}},
         k_plain,
         true},
        {"ItemsSpawnParticles",
         "items_spawn",
         12,
         0.9,
         false,
         0.0f,
         1500.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         0.0f,
         0.0f,
         0.45f,
         0.5f,
         {{0.0f, 0.2f}, {0.4f, 1.0f}, {1.0f, 0.6f}},
         90.0f,
         true,
         {{0.0f, hex("#ffffff", 0.0f)}, {0.3f, hex("#ffffff", 0.8f)}, {1.0f, hex("#ffffff", 0.0f)}},
         k_plain,
         false},
        {"InvasionBombSpawnParticles",
         "invasion_bomb_spawn",
         16,
         0.6,
         false,
         0.0f,
         2000.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         0.0f,
         0.0f,
         0.6f,
         0.5f,
         k_swell,
         300.0f,
         true,
         {{0.0f, hex("#ffd0c0", 0.0f)}, {0.3f, hex("#ffd0c0", 1.0f)}, {1.0f, hex("#ff2a2a", 0.0f)}},
         k_plain,
         true},
        {"InvasionBombExplosionParticles",
         "invasion_bomb_explosion",
         24,
         0.7,
         true,
         0.95f,
         4500.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         700.0f,
         0.0f,
         0.5f,
         0.5f,
         {{0.0f, 1.0f}, {1.0f, 0.3f}},
         120.0f,
         true,
         {{0.0f, hex("#ffffff", 1.0f)}, {0.4f, hex("#ffb020", 0.9f)}, {1.0f, hex("#ff8a2a", 0.0f)}},
         k_plain,
         true},
        // After-images fly nowhere: each stays where it was left, turned like the underpants were.
        {"UnderpantsPhantomParticles",
         "underpants_phantom",
         8,
         0.4,
         false,
         0.0f,
         0.0f,
         0.0f,
         0.0f,
         k_right,
         k_still,
         0.0f,
         0.0f,
         0.35f,
         0.0f,
         {{0.0f, 1.0f}, {1.0f, 0.85f}},
         0.0f,
         false,
         {{0.0f, hex("#ffffff", 0.55f)}, {1.0f, hex("#ffffff", 0.0f)}},
         engine::Color{0.22f, 0.22f, 0.3f, 1.0f},
         false},
        {"ChargedUnderpantsPhantomParticles",
         "charged_underpants_phantom",
         8,
         0.4,
         false,
         0.0f,
         0.0f,
         0.0f,
         0.0f,
         k_right,
         k_still,
         0.0f,
         0.0f,
         0.35f,
         0.0f,
         {{0.0f, 1.0f}, {1.0f, 0.85f}},
         0.0f,
         false,
         {{0.0f, hex("#ffffff", 0.6f)}, {1.0f, hex("#ffffff", 0.0f)}},
         k_plain,
         false},
        {"ChargedUnderpantsParticles",
         "charged_underpants",
         18,
         0.7,
         false,
         0.0f,
         120.0f,
         0.5f,
         180.0f,
         k_right,
         {0.0f, -40.0f},
         0.0f,
         160.0f,
         0.3f,
         0.6f,
         {{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 0.0f}},
         200.0f,
         true,
         {{0.0f, hex("#fff3a0", 1.0f)}, {1.0f, hex("#ffc23a", 0.0f)}},
         k_plain,
         true},
        {"ChargedUnderpantsSpawnParticles",
         "charged_underpants_spawn",
         16,
         0.7,
         false,
         0.0f,
         300.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         0.0f,
         0.0f,
         0.6f,
         0.6f,
         k_swell,
         260.0f,
         true,
         {{0.0f, hex("#ffffff", 0.0f)}, {0.25f, hex("#ffffff", 1.0f)}, {1.0f, hex("#ffb020", 0.0f)}},
         k_plain,
         true},
        {"ChargedUnderpantsExplosionParticles",
         "charged_underpants_explosion",
         22,
         0.6,
         true,
         0.95f,
         1300.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         500.0f,
         0.0f,
         0.5f,
         0.5f,
         k_shrink,
         180.0f,
         true,
         {{0.0f, hex("#fff3a0", 1.0f)}, {1.0f, hex("#ffc23a", 0.0f)}},
         k_plain,
         true},
        {"BombsSpawnEndParticles",
         "bombs_spawn_end",
         20,
         0.6,
         true,
         0.95f,
         4000.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         650.0f,
         0.0f,
         0.45f,
         0.5f,
         {{0.0f, 1.0f}, {1.0f, 0.3f}},
         120.0f,
         true,
         {{0.0f, hex("#fff6c0", 1.0f)}, {0.35f, hex("#ff9a3c", 0.9f)}, {1.0f, hex("#ff6a2a", 0.0f)}},
         k_plain,
         true},
        {"BonusesSpawnEndParticles",
         "bonuses_spawn_end",
         18,
         0.5,
         true,
         0.95f,
         1800.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         600.0f,
         0.0f,
         0.45f,
         0.5f,
         k_shrink,
         180.0f,
         true,
         {{0.0f, hex("#ffffff", 1.0f)}, {1.0f, hex("#ffffff", 0.0f)}},
         k_plain,
         true},
        {"BombsDeathParticles",
         "bombs_death",
         14,
         1.0,
         true,
         0.9f,
         2000.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         300.0f,
         0.0f,
         0.8f,
         0.5f,
         {{0.0f, 0.5f}, {1.0f, 1.3f}},
         60.0f,
         true,
         {{0.0f, hex("#f0f1f6", 0.8f)}, {1.0f, hex("#9ea4b8", 0.0f)}},
         k_plain,
         false},
        {"BonusesDeathParticles",
         "bonuses_death",
         14,
         0.6,
         true,
         0.9f,
         1500.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         500.0f,
         0.0f,
         0.5f,
         0.5f,
         k_shrink,
         180.0f,
         true,
         {{0.0f, hex("#ffffff", 1.0f)}, {1.0f, hex("#ffffff", 0.0f)}},
         k_plain,
         true},
        {"BonusesSpawnParticles",
         "bonuses_spawn",
         14,
         0.7,
         false,
         0.0f,
         400.0f,
         0.5f,
         180.0f,
         k_right,
         k_still,
         0.0f,
         0.0f,
         0.55f,
         0.6f,
         k_swell,
         240.0f,
         true,
         {{0.0f, hex("#ffffff", 0.0f)}, {0.25f, hex("#ffffff", 1.0f)}, {1.0f, hex("#e6f0ff", 0.0f)}},
         k_plain,
         true},
        // The exhaust streams out along the emitter's x axis, which points out of the rocket's tail.
        {"ChasingBombParticles",
         "chasing_bomb",
         26,
         0.32,
         false,
         0.0f,
         2600.0f,
         0.3f,
         10.0f,
         k_right,
         k_still,
         0.0f,
         0.0f,
         0.32f,
         0.3f,
         {{0.0f, 1.0f}, {1.0f, 0.15f}},
         0.0f,
         true,
         {{0.0f, hex("#ffffff", 1.0f)},
          {0.3f, hex("#ffd23f", 1.0f)},
          {0.7f, hex("#ff9a2a", 0.7f)},
          {1.0f, hex("#ff7a1a", 0.0f)}},
         k_plain,
         true},
    };
}

}  // namespace

void add_item_particles(quorvel::NewAllItems& all) {
    for (const ParticleLook& look : looks()) {
        auto* p = all.make_child<engine::Particles2D>(look.name);
        p->add_to_group("Particles");
        p->texture = engine::load_texture(std::string("Custom/Images/Particles/") + look.texture + ".png");
        p->set_amount(look.amount);
        p->lifetime = look.lifetime;
        p->one_shot = look.one_shot;
        p->explosiveness = look.explosiveness;
        p->initial_velocity = look.velocity;
        p->initial_velocity_random = look.velocity_random;
        p->spread = look.spread;
        p->direction = look.direction;
        p->gravity = look.gravity;
        p->damping = look.damping;
        if (look.emission_radius > 0.0f) {
            p->emission_shape = engine::Particles2D::EmissionShape::Circle;
            p->emission_radius = look.emission_radius;
        }
        p->scale_amount = look.scale;
        p->scale_amount_random = look.scale_random;
        p->scale_curve = look.curve;
        p->angular_velocity = look.angular_velocity;
        p->angular_velocity_random = look.angular_velocity > 0.0f ? 0.5f : 0.0f;
        p->angle = look.random_angle ? 360.0f : 0.0f;
        p->angle_random = look.random_angle ? 1.0f : 0.0f;
        p->color_ramp = look.ramp;
        p->color = look.color;
        p->local_coords = false;
        p->lifetime_randomness = look.one_shot ? 0.3f : 0.15f;
        if (look.additive) p->blend_mode = engine::BlendMode::Add;
        // Templates stay quiet; the catalogue sets the spawn clouds of built items going.
        p->emitting = false;
    }
}
