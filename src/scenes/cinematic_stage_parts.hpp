#pragma once
// Pieces of the new-game cinematic's stage: the space backdrop, the burning wreck of the ship and the
// emitters of the scene.

#include "engine/core/math.hpp"
#include "scenes/particle_looks.hpp"

namespace engine {
class Animation;
class Node;
}  // namespace engine

namespace quorvel {
class Cinematic;
}

namespace cinematic_stage {

/// Adds an emitter named `name` under `parent`, its picture under Custom/Images/.
engine::Particles2D* add_emitter(engine::Node* parent, const char* name, ParticleLook look);

/// The twinkles the cinematic's underpants gather in.
ParticleLook underpants_twinkles();
/// The cotton burst the cinematic's underpants pop out of.
ParticleLook underpants_burst();

/// The backdrop "StarBackground" covering the stage, and the dust drifting over it.
void add_backdrop(quorvel::Cinematic& anim, engine::Vec2 stage);

/// The wreck of the ship at `at`: two burning halves drifting apart, debris and smoke, gone by
/// `gone_at` seconds (the second shot looks elsewhere).
void add_wreck(quorvel::Cinematic& anim, engine::Animation& timeline, engine::Vec2 at, float scale,
               double gone_at);

}  // namespace cinematic_stage
