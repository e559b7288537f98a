/*
 * Plays the named fades of a full-screen layer and passes the end of each one to the parent
 * StartScene.
 */
#include "menus/new_game_black_screen.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/ui/control.hpp"
#include "menus/start_scene.hpp"

namespace quorvel {

NewGameBlackScreen::NewGameBlackScreen(std::string name) : engine::CanvasLayer(std::move(name)) {}

void NewGameBlackScreen::ready() {
    flash_ = require_node<engine::Control>("Flash");
    player_ = require_node<engine::AnimationPlayer>("AnimationPlayer");
    if (!player_) return;
    // One handler hears the end of white_enabling, enabling and disabling alike.
    if (auto* scene = dynamic_cast<StartScene*>(get_parent()))
        player_->animation_finished.connect(scene, &StartScene::_on_NewGameBlackScreen_animation_finished);
}

void NewGameBlackScreen::enable_white_screen() {
    if (player_) player_->play("white_enabling");
}

void NewGameBlackScreen::enabling() {
    if (player_) player_->play("enabling");
}

void NewGameBlackScreen::disabling() {
    if (player_) player_->play("disabling");
}

// Clears the flash through its alpha alone; the node stays visible, so a later animation need not
// show it again.
void NewGameBlackScreen::clear_own_layer() {
    if (flash_) flash_->modulate.a = 0.0f;
}

}  // namespace quorvel
