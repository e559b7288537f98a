/*
 * Plays the cinematic overlay's three animations by name and reports their end to the parent start
 * scene. Calls do nothing when the player is missing.
 */
#include "menus/cinematic_overlay.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/ui/control.hpp"
#include "menus/start_scene.hpp"

namespace quorvel {

CinematicOverlay::CinematicOverlay(std::string name) : engine::CanvasLayer(std::move(name)) {}

void CinematicOverlay::ready() {
    flash_ = require_node<engine::Control>("Flash");
    player_ = require_node<engine::AnimationPlayer>("AnimationPlayer");
    if (!player_) return;
    // One handler receives the end of all the animations on this player, whichever of them was
    // played.
    if (auto* scene = dynamic_cast<StartScene*>(get_parent()))
        player_->animation_finished.connect(scene, &StartScene::_on_NewGameBlackScreen_animation_finished);
}

void CinematicOverlay::enable_white_screen() {
    if (player_) player_->play("white_enabling");
}

void CinematicOverlay::enabling() {
    if (player_) player_->play("enabling");
}

void CinematicOverlay::disabling() {
    if (player_) player_->play("disabling");
}

void CinematicOverlay::clear_own_layer() {
    // Changes the alpha alone, so the layer keeps its colour.
    if (flash_) flash_->modulate.a = 0.0f;
}

}  // namespace quorvel
