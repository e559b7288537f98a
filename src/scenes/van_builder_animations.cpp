// The Van scene's three animations: the long first arrival, the short later arrival, and the leaving.

#include "boss/van.hpp"
#include "boss/van_wheel.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/sprite.hpp"
#include "scenes/van_builder.hpp"

namespace {

// The nodes the tracks drive, all of one live scene.
struct VanParts {
    quorvel::Van* body = nullptr;
    engine::Sprite* gate = nullptr;
    engine::Particles2D* burst = nullptr;
    engine::Particles2D* wisps = nullptr;
    engine::Particles2D* dust = nullptr;
    // May be empty: body_tracks then adds no wheel tracks, so fill_van_animations does not test
    // for it.
    std::vector<quorvel::VanWheel*> wheels;
};

// The wheels get visibility tracks of their own from the same keys as the body, while size and
// fade act on the body alone. The size keys are fractions of van_scale, so 0.05 is a twentieth of
// the body's normal size.
void body_tracks(engine::Animation& a, const VanParts& p, std::vector<std::pair<double, bool>> shown,
                 std::vector<std::pair<double, float>> size, std::vector<std::pair<double, float>> alpha,
                 engine::Ease size_ease) {
    quorvel::Van* body = p.body;
    // The keys are copied here and again for each wheel; moving them would leave the later tracks
    // without keys.
    a.add_track<bool>([body](bool on) { body->set_visible(on); }, shown, true);
    for (auto* wheel : p.wheels) a.add_track<bool>([wheel](bool on) { wheel->set_visible(on); }, shown, true);
    a.add_track<float>([body](float f) { body->scale = body->van_scale * f; }, std::move(size), false,
                       engine::Trans::Back, size_ease);
    a.add_track<float>([body](float v) { body->modulate.a = v; }, std::move(alpha));
}

// The gate grows until open_end, holds full size until close_start and is back to nothing at
// close_end. It is hidden only at length, so close_end should not come later than that. Opacity is
// full after 60% of the opening: with open_end at 0.704 s, that is about 0.42 s.
void gate_tracks(engine::Animation& a, const VanParts& p, double length, double open_end, double close_start,
                 double close_end) {
    engine::Sprite* gate = p.gate;
    a.add_track<bool>([gate](bool on) { gate->set_visible(on); }, {{0.0, true}, {length, false}}, true);
    a.add_track<float>(
        [gate](float s) {
            gate->scale = {s, s};
        },
        {{0.0, 0.0f}, {open_end, 1.0f}, {close_start, 1.0f}, {close_end, 0.0f}}, false, engine::Trans::Cubic,
        engine::Ease::InOut);
    a.add_track<float>([gate](float v) { gate->modulate.a = v; },
                       {{0.0, 0.0f}, {open_end * 0.6, 1.0f}, {close_start, 1.0f}, {close_end, 0.0f}});
}

void wisps_calls(engine::Animation& a, engine::Particles2D* wisps, double from, double to) {
    a.add_call(from, [wisps] { wisps->emitting = true; });
    a.add_call(to, [wisps] { wisps->emitting = false; });
}

}  // namespace

void fill_van_animations(quorvel::VanFight& van, const VanLayout& layout) {
    engine::AnimationPlayer* player = van.get_animation_player();
    VanParts p;
    p.body = van.get_body();
    p.gate = van.get_node<engine::Sprite>("Dungeon");
    p.burst = van.get_node<engine::Particles2D>("SpawnParticles");
    p.wisps = van.get_node<engine::Particles2D>("SpawnParticles2");
    p.dust = van.get_node<engine::Particles2D>("SpawnParticles3");
    p.wheels = van.get_wheels();
    // One missing node means that none of the three animations is added, because the callbacks
    // below use these pointers without a test.
    if (!player || !p.body || !p.gate || !p.burst || !p.wisps || !p.dust) return;
    // The callbacks outlive this function, so they capture these pointers by value instead of
    // referring to the local p.
    engine::Particles2D* burst = p.burst;
    engine::Particles2D* dust = p.dust;

    // First arrival: the gate opens, wisps swirl, the Van bursts out and lands, the gate closes behind it.
    const double l = layout.appearing_time;
    auto& appearing = player->add_animation("van_appearing", l);
    // All times are fractions of the length. At 3.2 s the gate is open at 0.70 s, the body appears
    // at 1.22 s and has its full size at 1.92 s, before the gate starts to close at 2.30 s.
    gate_tracks(appearing, p, l, 0.22 * l, 0.72 * l, 0.95 * l);
    wisps_calls(appearing, p.wisps, 0.12 * l, 0.7 * l);
    body_tracks(appearing, p, {{0.0, false}, {0.38 * l, true}}, {{0.38 * l, 0.05f}, {0.6 * l, 1.0f}},
                {{0.38 * l, 0.0f}, {0.45 * l, 1.0f}}, engine::Ease::Out);
    appearing.add_call(0.38 * l, [burst] { burst->restart(); });
    appearing.add_call(0.6 * l, [dust] { dust->restart(); });

    // Later arrivals: one puff and the Van is there.
    const double s = layout.appearing_short_time;
    auto& short_arrival = player->add_animation("van_appearing_short", s);
    body_tracks(short_arrival, p, {{0.0, false}, {0.08 * s, true}}, {{0.08 * s, 0.05f}, {0.5 * s, 1.0f}},
                {{0.08 * s, 0.0f}, {0.2 * s, 1.0f}}, engine::Ease::Out);
    short_arrival.add_call(0.0, [burst] { burst->restart(); });
    short_arrival.add_call(0.5 * s, [dust] { dust->restart(); });

    // Leaving: the gate opens at the Van, which winds up, shrinks into it and vanishes in a puff.
    const double d = layout.disappearing_time;
    auto& leaving = player->add_animation("van_disappearing", d);
    gate_tracks(leaving, p, d, 0.2 * d, 0.78 * d, 0.97 * d);
    wisps_calls(leaving, p.wisps, 0.1 * d, 0.65 * d);
    // Back with Ease::In first swings past the starting size, which gives the wind-up. At 3.6 s
    // the body shrinks from 1.37 s to 2.38 s, and the gate starts to close only at 2.81 s.
    body_tracks(leaving, p, {{0.0, true}, {0.66 * d, false}}, {{0.38 * d, 1.0f}, {0.66 * d, 0.05f}},
                {{0.55 * d, 1.0f}, {0.66 * d, 0.0f}}, engine::Ease::In);
    leaving.add_call(0.66 * d, [burst] { burst->restart(); });
}
