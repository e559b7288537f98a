/*
 * Sets up the new-game cutscene and offers the single steps it is made of. ready() looks up the
 * nodes, connects the camera and the parent scene, shuts the character's eyes and then starts the
 * timeline. The camera's signals turn the star background over for the second scene and back for
 * the third. The remaining methods pass sounds on to SOUNDS() or raise signals that a StartScene
 * parent answers.
 */
#include "menus/new_game_animation2.hpp"

#include "audio/sounds.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/draw/sprite.hpp"
#include "menus/cinematic_camera.hpp"
#include "menus/start_scene.hpp"
#include "player/character.hpp"
#include "player/eyes_patch.hpp"

namespace quorvel {

NewGameAnimation2::NewGameAnimation2(std::string name) : engine::Node2D(std::move(name)) {}

void NewGameAnimation2::ready() {
    stars_ = require_node<engine::Sprite>("StarBackground");
    character_ = require_node<Character>("Velantro/CharacterTextures");
    camera_ = require_node<CinematicCamera>("CinematicCamera");
    timeline_ = require_node<engine::AnimationPlayer>("AnimationPlayer");
    if (camera_) {
        camera_->second_scene.connect(this, &NewGameAnimation2::_on_CinematicCamera_second_scene);
        camera_->third_scene.connect(this, &NewGameAnimation2::_on_CinematicCamera_third_scene);
    }
    // Connections come before play(), so a signal raised early in the timeline already has its
    // listener.
    connect_to_start_scene();
    close_eyes();
    if (timeline_) timeline_->play(k_timeline);
}

void NewGameAnimation2::connect_to_start_scene() {
    // Under a parent of another type the cast gives null and the cutscene plays with these two
    // signals unconnected.
    auto* scene = dynamic_cast<StartScene*>(get_parent());
    if (!scene) return;
    new_game_anim_finished.connect(scene, &StartScene::enable_black_screen);
    show_new_note.connect(scene, &StartScene::show_new_note);
}

void NewGameAnimation2::music_volume_down() {
    SOUNDS().music_volume_down();
}

void NewGameAnimation2::play_effect(const std::string& effect_name) {
    SOUNDS().play_effect(effect_name);
}

void NewGameAnimation2::play_music(const std::string& music_name) {
    SOUNDS().play_music(music_name);
}

void NewGameAnimation2::emit_show_new_note() {
    show_new_note.emit();
}

void NewGameAnimation2::anim_finished() {
    new_game_anim_finished.emit();
}

void NewGameAnimation2::close_eyes() {
    EyesPatch* lids = character_ ? character_->eyes_patch() : nullptr;
    if (!lids) return;
    // Blinking has to stop as well, or it could lift the lids before open_eyes() does.
    lids->stop_blinking();
    lids->show();
}

void NewGameAnimation2::open_eyes() {
    // His hearing comes back with his sight: the music has been muffled since the blast.
    SOUNDS().unmuffling(true, false);
    SOUNDS().play_effect("eyes_open");
    // Looked up after the sounds, so hearing returns even when there is no character or no lids.
    EyesPatch* lids = character_ ? character_->eyes_patch() : nullptr;
    if (!lids) return;
    lids->hide();
    lids->start_blinking();
}

bool NewGameAnimation2::stars_flipped() const {
    return stars_ && stars_->flip_v;
}

void NewGameAnimation2::_on_CinematicCamera_second_scene() {
    if (stars_) stars_->flip_v = true;
}

void NewGameAnimation2::_on_CinematicCamera_third_scene() {
    if (stars_) stars_->flip_v = false;
}

}  // namespace quorvel
