/*
 * Fills the cinematic's stage with sprites and particle emitters and writes their motion into a
 * timeline handed in by the caller. Stateless functions fill in a ParticleLook, and add_emitter
 * names it and attaches it to a node. The wreck's parts hang under one parent node, so its place,
 * scale and visibility apply to the whole wreck. The timeline tracks hold raw pointers to these
 * nodes, so the nodes must stay alive as long as the timeline can play.
 */
#include "scenes/cinematic_stage_parts.hpp"

#include <algorithm>
#include <array>

#include "engine/core/animation_player.hpp"
#include "engine/draw/sprite.hpp"
#include "menus/cinematic.hpp"

using engine::Vec2;

namespace cinematic_stage {

namespace {

// `picture` has no folder or extension: "Cinematic/debris_0" is loaded from
// "Custom/Images/Cinematic/debris_0.png".
engine::Sprite* sprite(engine::Node* parent, const std::string& name, const std::string& picture) {
    auto* s = parent->make_child<engine::Sprite>(name);
    s->set_texture_path("Custom/Images/" + picture + ".png");
    return s;
}

// The fire streaming out of a torn edge; particles stay where they were born, so a drifting piece
// leaves a trail.
ParticleLook fire(Vec2 direction) {
    ParticleLook e;
    e.direction = direction;
    e.texture = "Cinematic/ember";
    e.amount = 44;
    e.lifetime = 1.4;
    e.velocity = 170.0f;
    e.spread = 40.0f;
    e.damping = 40.0f;
    e.emission_radius = 60.0f;
    e.scale = 1.6f;
    e.curve = {{0.0f, 0.4f}, {0.25f, 1.0f}, {1.0f, 0.2f}};
    e.angular_velocity = 60.0f;
    // Alpha reaches 0 at the end of the ramp, so an ember fades out instead of vanishing at full
    // colour.
    e.ramp = {{0.0f, hex_color("#ffe08a", 0.9f)},
              {0.3f, hex_color("#ff9a3c", 0.85f)},
              {0.7f, hex_color("#ff5e3a", 0.6f)},
              {1.0f, hex_color("#7a2a4a", 0.0f)}};
    e.additive = true;
    e.local_coords = false;
    return e;
}

ParticleLook smoke() {
    ParticleLook e;
    e.texture = "Background/smoke";
    e.amount = 16;
    e.lifetime = 4.5;
    e.velocity = 45.0f;
    e.emission_radius = 60.0f;
    e.scale = 1.3f;
    e.curve = {{0.0f, 0.5f}, {1.0f, 1.8f}};
    e.angular_velocity = 12.0f;
    // Starts and ends at alpha 0 so puffs neither pop in nor cut off. Additive drawing is not
    // switched on here: it can only brighten what lies behind, so dark smoke would not show.
    e.ramp = {{0.0f, hex_color("#8a7f9e", 0.0f)},
              {0.2f, hex_color("#6c6484", 0.55f)},
              {1.0f, hex_color("#3a3550", 0.0f)}};
    return e;
}

// The last of the blast: one burst of fast sparks at the very start.
ParticleLook blast() {
    ParticleLook e;
    e.texture = "Cinematic/spark";
    e.amount = 60;
    e.lifetime = 2.2;
    e.one_shot = true;
    e.explosiveness = 1.0f;
    e.velocity = 900.0f;
    e.velocity_random = 0.7f;
    e.damping = 260.0f;
    e.emission_radius = 40.0f;
    e.scale = 1.0f;
    e.curve = {{0.0f, 1.0f}, {1.0f, 0.1f}};
    e.angular_velocity = 200.0f;
    e.ramp = {{0.0f, hex_color("#ffffff", 1.0f)},
              {0.4f, hex_color("#ffcf6a", 0.9f)},
              {1.0f, hex_color("#ff6a3a", 0.0f)}};
    e.additive = true;
    return e;
}

ParticleLook dust(Vec2 stage) {
    ParticleLook e;
    e.texture = "Cinematic/ember";
    e.amount = 70;
    e.lifetime = 9.0;
    e.velocity = 14.0f;
    // Half the stage, because the extents reach out both ways from the emitter, which add_backdrop
    // puts at the stage's centre. A 3840-wide stage gives 1920 to each side.
    e.emission_extents = stage * 0.5f;
    e.scale = 0.22f;
    e.scale_random = 0.6f;
    e.ramp = {{0.0f, hex_color("#cfd8ff", 0.0f)},
              {0.3f, hex_color("#cfd8ff", 0.55f)},
              {1.0f, hex_color("#cfd8ff", 0.0f)}};
    e.additive = true;
    return e;
}

// One piece of debris: a picture, where it starts and ends (from the wreck's centre), and how far it turns.
struct Debris {
    const char* picture;
    // Both ends are in the wreck's own space, so its scale applies to them: at scale 0.5, an end
    // of {-880, 60} lies 440 left of the centre and 30 below.
    Vec2 from;
    Vec2 to;
    // Rotation reached at the end of the drift, starting from 0; the sign picks the direction.
    float turn;
    float scale;
};

// Four pictures make up the nine pieces, with each repeat drawn smaller than its first use. Keep
// the array size equal to the number of rows: a spare slot would hold a null picture, which
// add_wreck would pass on as a string.
const std::array<Debris, 9> k_debris{{
    {"Cinematic/debris_0", {-40.0f, -60.0f}, {-520.0f, -430.0f}, -2.4f, 0.9f},
    {"Cinematic/debris_1", {30.0f, -50.0f}, {380.0f, -420.0f}, 3.1f, 0.8f},
    {"Cinematic/debris_2", {-20.0f, 40.0f}, {-460.0f, 380.0f}, 1.8f, 1.0f},
    {"Cinematic/debris_3", {50.0f, 30.0f}, {560.0f, 300.0f}, -2.0f, 0.75f},
    {"Cinematic/debris_1", {-60.0f, 0.0f}, {-880.0f, 60.0f}, 4.0f, 0.55f},
    {"Cinematic/debris_0", {60.0f, -10.0f}, {760.0f, -120.0f}, -3.3f, 0.6f},
    {"Cinematic/debris_3", {0.0f, -70.0f}, {-120.0f, -560.0f}, 2.6f, 0.5f},
    {"Cinematic/debris_2", {10.0f, 60.0f}, {200.0f, 540.0f}, -1.6f, 0.65f},
    {"Cinematic/debris_0", {-30.0f, 20.0f}, {-1180.0f, 260.0f}, 3.6f, 0.45f},
}};

// A piece drifting from `from` to `to` and turning by `turn` over `length` seconds, slowing as it goes.
void drift(engine::Animation& timeline, engine::Node2D* piece, Vec2 from, Vec2 to, float turn,
           double length) {
    // Puts the piece at its start at once, so it is in place even before the timeline first sets
    // it.
    piece->position = from;
    // Quadratic ease-out covers three quarters of the way in half the time: a piece going from x =
    // -40 to -520 is already at -400 by then.
    timeline.add_track<Vec2>([piece](Vec2 p) { piece->position = p; }, {{0.0, from}, {length, to}}, false,
                             engine::Trans::Quad, engine::Ease::Out);
    timeline.add_track<float>([piece](float r) { piece->rotation = r; }, {{0.0, 0.0f}, {length, turn}});
}

}  // namespace

// `look` is a copy, so naming it here leaves the caller's look unchanged. Its texture path is
// relative to the folder passed below.
engine::Particles2D* add_emitter(engine::Node* parent, const char* name, ParticleLook look) {
    look.name = name;
    return add_particles(parent, look, "Custom/Images/");
}

ParticleLook underpants_twinkles() {
    ParticleLook e;
    e.texture = "Particles/underpants_spawn";
    e.amount = 22;
    e.lifetime = 0.8;
    e.velocity = 140.0f;
    e.emission_radius = 120.0f;
    e.direction = {0.0f, -1.0f};
    e.scale = 0.7f;
    // Size and alpha both end at 0, so a twinkle shrinks and fades away together.
    e.curve = {{0.0f, 0.1f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
    e.angular_velocity = 240.0f;
    e.ramp = {{0.0f, hex_color("#ffffff", 0.0f)},
              {0.25f, hex_color("#ffffff", 1.0f)},
              {1.0f, hex_color("#cfe0ff", 0.0f)}};
    e.additive = true;
    return e;
}

ParticleLook underpants_burst() {
    ParticleLook e;
    e.texture = "Particles/underpants_explosion";
    e.amount = 26;
    e.lifetime = 0.9;
    e.one_shot = true;
    e.explosiveness = 0.95f;
    e.velocity = 620.0f;
    e.damping = 420.0f;
    e.emission_radius = 30.0f;
    e.scale = 0.6f;
    e.curve = {{0.0f, 1.0f}, {1.0f, 0.2f}};
    e.angular_velocity = 180.0f;
    e.ramp = {{0.0f, hex_color("#ffffff", 1.0f)},
              {0.6f, hex_color("#ffffff", 0.7f)},
              {1.0f, hex_color("#ffffff", 0.0f)}};
    e.additive = true;
    // Particles keep their own place once born, so a moving emitter does not drag the burst along.
    e.local_coords = false;
    return e;
}

void add_backdrop(quorvel::Cinematic& anim, Vec2 stage) {
    auto* stars = sprite(&anim, "StarBackground", "Cinematic/space_wide");
    // Drawn at one scale on both axes, large enough to cover the stage at any aspect.
    const Vec2 picture{3840.0f, 1080.0f};
    // The larger ratio covers both axes; the smaller would leave a bare strip. A 3840 by 1200
    // stage gives ratios 1.0 and 1.11, so the picture is drawn about 4267 by 1200 and spills over
    // at the sides. The size above is typed in, not read from the texture, so it must change with
    // the picture.
    const float k = std::max(stage.x / picture.x, stage.y / picture.y);
    stars->scale = {k, k};
    stars->position = stage * 0.5f;
    auto* field = add_emitter(&anim, "SpaceDust", dust(stage));
    field->position = stage * 0.5f;
}

void add_wreck(quorvel::Cinematic& anim, engine::Animation& timeline, Vec2 at, float scale, double gone_at) {
    auto* wreck = anim.make_child<engine::Node2D>("Wreck");
    wreck->position = at;
    wreck->scale = {scale, scale};
    // Hiding the parent removes glow, smoke, debris and both halves in one step at `gone_at`. The
    // key at 0 shows them again when the timeline is replayed.
    timeline.add_track<bool>([wreck](bool on) { wreck->set_visible(on); }, {{0.0, true}, {gone_at, false}},
                             true);

    auto* glow = sprite(wreck, "Glow", "Cinematic/blast_glow");
    glow->blend_mode = engine::BlendMode::Add;
    // `gone_at` must be later than 6 seconds, or the last keys of this track and of the alpha
    // track below fall out of time order.
    timeline.add_track<Vec2>([glow](Vec2 s) { glow->scale = s; },
                             {{0.0, {2.6f, 2.6f}}, {3.0, {1.5f, 1.5f}}, {gone_at, {1.2f, 1.2f}}}, false,
                             engine::Trans::Quad, engine::Ease::Out);
    timeline.add_track<float>([glow](float a) { glow->modulate.a = a; },
                              {{0.0, 1.0f}, {3.0, 0.6f}, {6.0, 0.45f}, {gone_at, 0.3f}});

    add_emitter(wreck, "Smoke", smoke());
    // Each drift lasts until `gone_at`, so the pieces are still moving when the wreck is hidden.
    for (const Debris& d : k_debris) {
        auto* piece = sprite(wreck, "Debris", d.picture);
        piece->scale = {d.scale, d.scale};
        drift(timeline, piece, d.from, d.to, d.turn, gone_at);
    }

    auto* tail = sprite(wreck, "HullTail", "Cinematic/hull_tail");
    drift(timeline, tail, {250.0f, 40.0f}, {520.0f, 170.0f}, 0.42f, gone_at);
    // The fire is a child of the half, so it moves and turns with it. It sits on the side facing
    // the other half: the tail's starts at x = 250 - 300 = -50 and the nose's at -250 + 280 = 30,
    // both close to the wreck's centre, and each streams towards the other half.
    add_emitter(tail, "Fire", fire({-1.0f, 0.0f}))->position = {-300.0f, 0.0f};
    auto* nose = sprite(wreck, "HullNose", "Cinematic/hull_nose");
    drift(timeline, nose, {-250.0f, -30.0f}, {-500.0f, -170.0f}, -0.34f, gone_at);
    add_emitter(nose, "Fire", fire({1.0f, 0.0f}))->position = {280.0f, 0.0f};
    add_emitter(wreck, "Blast", blast());
}

}  // namespace cinematic_stage
