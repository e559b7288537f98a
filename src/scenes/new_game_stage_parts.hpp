#pragma once
// Pieces of the new-game cinematic's stage: the space backdrop, the burning wreck of the ship and the
// emitters of the scene.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/draw/particles_2d.hpp"

namespace engine {
class Animation;
class Node;
}  // namespace engine

namespace quorvel {
class NewGameAnimation2;
}

namespace new_game_stage {

/// How one emitter of the cinematic looks and moves.
struct Emitter {
    std::string texture;                   ///< picture under Custom/Images/
    int amount = 12;                       ///< particles in the pool
    double lifetime = 1.0;                 ///< seconds each particle lives
    bool one_shot = false;                 ///< one burst instead of a stream
    float explosiveness = 0.0f;            ///< 1 releases the whole cycle at once
    float velocity = 0.0f;                 ///< starting speed, units per second
    float velocity_random = 0.5f;          ///< share of the speed cut at random
    float spread = 180.0f;                 ///< largest deviation from the direction, degrees
    engine::Vec2 direction{1.0f, 0.0f};    ///< main direction
    engine::Vec2 gravity{0.0f, 0.0f};      ///< units per second squared
    float damping = 0.0f;                  ///< speed lost per second
    float emission_radius = 0.0f;          ///< birth circle, 0 for a point
    engine::Vec2 emission_extents;         ///< birth rectangle's half size, used when not zero
    float scale = 1.0f;                    ///< particle size
    float scale_random = 0.4f;             ///< share of the size cut at random
    std::vector<engine::ScaleStop> curve;  ///< size over a particle's life
    float spin = 0.0f;                     ///< degrees per second
    std::vector<engine::ColorStop> ramp;   ///< colour over a particle's life
    bool additive = false;                 ///< glows add light
    bool local_coords = true;              ///< particles move with the emitter
};

/// Adds an emitter named `name` under `parent`.
engine::Particles2D* add_emitter(engine::Node* parent, const std::string& name, const Emitter& look);

/// The twinkles the cinematic's underpants gather in.
Emitter underpants_twinkles();
/// The cotton burst the cinematic's underpants pop out of.
Emitter underpants_burst();

/// The backdrop "StarBackground" covering the stage, and the dust drifting over it.
void add_backdrop(quorvel::NewGameAnimation2& anim, engine::Vec2 stage);

/// The wreck of the ship at `at`: two burning halves drifting apart, debris and smoke, gone by
/// `gone_at` seconds (the second shot looks elsewhere).
void add_wreck(quorvel::NewGameAnimation2& anim, engine::Animation& timeline, engine::Vec2 at, float scale,
               double gone_at);

}  // namespace new_game_stage
