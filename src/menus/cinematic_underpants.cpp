/*
 * Shows a pair of underpants in two steps, first twinkles and then a burst that reveals it.
 */
#include "menus/cinematic_underpants.hpp"

#include "engine/draw/particles_2d.hpp"

namespace quorvel {

CinematicUnderpants::CinematicUnderpants(std::string name) : engine::PathFollow2D(std::move(name)) {
    // The figure stays upright instead of turning with the path, and stops at the path's end
    // instead of starting over.
    rotate = false;
    loop = false;
}

void CinematicUnderpants::ready() {
    underpants_ = require_node<engine::CanvasItem>("Underpants");
    spawn_ = require_node<engine::Particles2D>("SpawnParticles");
    explosion_ = require_node<engine::Particles2D>("ExplosionParticles");
    // Sets the starting state whatever the scene had saved.
    if (underpants_) underpants_->hide();
    if (spawn_) spawn_->emitting = false;
    if (explosion_) explosion_->emitting = false;
}

void CinematicUnderpants::emit_spawn_particles() {
    if (spawn_) spawn_->emitting = true;
}

void CinematicUnderpants::emit_explosion_particles() {
    if (underpants_) underpants_->show();
    if (spawn_) spawn_->emitting = false;
    // A restart plays the burst from its beginning, even on a repeated call.
    if (explosion_) explosion_->restart();
}

}  // namespace quorvel
