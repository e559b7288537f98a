/*
 * Builds the force field from two sprites that share one picture, a plain one and an additive
 * glow, plus a player with a fade in each direction. The fades don't touch the sprites directly:
 * they go through the barrier's set_opacity.
 */
#include "scenes/energy_barrier_builder.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sprite.hpp"

std::unique_ptr<quorvel::EnergyBarrier> build_energy_barrier(const EnergyBarrierLayout& l) {
    auto barrier = std::make_unique<quorvel::EnergyBarrier>();
    barrier->layer = l.layer;
    barrier->shimmer_low = l.shimmer_low;
    barrier->shimmer_rate = l.shimmer_rate;
    barrier->glow_peak = l.glow_peak;
    auto texture = engine::load_texture(l.texture);
    auto* field = barrier->make_child<engine::Sprite>("ForceField");
    field->texture = texture;
    // With centring off, both sprites are placed by their top-left corner, so they cover the same
    // area.
    field->centered = false;
    auto* glow = barrier->make_child<engine::Sprite>("ForceFieldGlow");
    glow->texture = texture;
    glow->centered = false;
    glow->blend_mode = engine::BlendMode::Add;

    auto* player = barrier->make_child<engine::AnimationPlayer>("AnimationPlayer");
    // A plain pointer is enough for the tracks, because the player is a child of the barrier and
    // goes away with it.
    quorvel::EnergyBarrier* target = barrier.get();
    // Linear fades: the barrier resumes a fade from its current opacity by seeking to the matching time.
    player->add_animation("enabling", l.enabling_time)
        .add_track<float>([target](float v) { target->set_opacity(v); },
                          {{0.0, 0.0f}, {l.enabling_time, 1.0f}});
    // Mirrors the fade in, so an opacity has one matching time in each animation: with 0.6 seconds
    // each, opacity 0.25 lies at 0.15 in "enabling" and at 0.45 in "disabling".
    player->add_animation("disabling", l.disabling_time)
        .add_track<float>([target](float v) { target->set_opacity(v); },
                          {{0.0, 1.0f}, {l.disabling_time, 0.0f}});
    return barrier;
}
