/*
 * Runs the new-game cinematic from one timeline animation and gives it operations for sound,
 * notices and the man's eyes. Requests for the start scene leave as signals, while the camera's
 * signals come in and turn the star background over for the second shot and back for the third.
 */
#include "menus/cinematic.hpp"

#include "audio/sounds.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/draw/sprite.hpp"
#include "menus/cinematic_camera.hpp"
#include "menus/start_scene.hpp"
#include "player/character.hpp"
#include "player/eyes_patch.hpp"

namespace quorvel {

Cinematic::Cinematic(std::string name) : engine::Node2D(std::move(name)) {}

void Cinematic::ready() {
    stars_ = require_node<engine::Sprite>("StarBackground");
    character_ = require_node<Character>("Velantro/CharacterTextures");
    camera_ = require_node<CinematicCamera>("CinematicCamera");
    timeline_ = require_node<engine::AnimationPlayer>("AnimationPlayer");
    if (camera_) {
        camera_->second_scene.connect(this, &Cinematic::_on_CinematicCamera_second_scene);
        camera_->third_scene.connect(this, &Cinematic::_on_CinematicCamera_third_scene);
    }
    // The signals are connected and the eyes shut before the timeline plays, so its first calls
    // find everything in place.
    connect_to_start_scene();
    close_eyes();
    if (timeline_) timeline_->play(k_timeline);
}

void Cinematic::connect_to_start_scene() {
    auto* scene = dynamic_cast<StartScene*>(get_parent());
    // Under any other parent the signals stay unconnected and the cinematic still plays.
    if (!scene) return;
    new_game_anim_finished.connect(scene, &StartScene::enable_black_screen);
    show_new_note.connect(scene, &StartScene::show_new_note);
}

void Cinematic::music_volume_down() {
    SOUNDS().music_volume_down();
}

void Cinematic::play_effect(const std::string& effect_name) {
    SOUNDS().play_effect(effect_name);
}

void Cinematic::play_music(const std::string& music_name) {
    SOUNDS().play_music(music_name);
}

void Cinematic::emit_show_new_note() {
    show_new_note.emit();
}

void Cinematic::anim_finished() {
    new_game_anim_finished.emit();
}

void Cinematic::close_eyes() {
    // The patch is the closed lids: showing it shuts the eyes, hiding it opens them.
    EyesPatch* lids = character_ ? character_->eyes_patch() : nullptr;
    if (!lids) return;
    lids->stop_blinking();
    lids->show();
}

void Cinematic::open_eyes() {
    // His hearing comes back with his sight: the music has been muffled since the blast.
    SOUNDS().unmuffling(true, false);
    // Both sound calls stand before the null test, so they happen even without a figure to open
    // the eyes of.
    SOUNDS().play_effect("eyes_open");
    EyesPatch* lids = character_ ? character_->eyes_patch() : nullptr;
    if (!lids) return;
    lids->hide();
    lids->start_blinking();
}

// Also false when the background is missing.
bool Cinematic::stars_flipped() const {
    return stars_ && stars_->flip_v;
}

void Cinematic::_on_CinematicCamera_second_scene() {
    // Setting fixed values instead of toggling keeps the picture right even if a shot is raised
    // twice.
    if (stars_) stars_->flip_v = true;
}

void Cinematic::_on_CinematicCamera_third_scene() {
    if (stars_) stars_->flip_v = false;
}

}  // namespace quorvel
