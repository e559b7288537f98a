#pragma once
// Cinematic: the new-game cinematic. A stage two views wide: the wreck of the ship on the far side,
// the man drifting on the near side, a pair of underpants appearing out of nowhere; its timeline (an
// animation of the scene) moves the camera and calls the operations below.

#include <string>

#include "engine/core/signal.hpp"
#include "engine/draw/node_2d.hpp"

namespace engine {
class AnimationPlayer;
class Sprite;
}  // namespace engine

namespace quorvel {

class Character;
class CinematicCamera;

/// The cinematic's root "NewGameAnimation2": children "StarBackground", "Velantro/CharacterTextures",
/// "CinematicCamera" and the timeline's "AnimationPlayer".
class Cinematic : public engine::Node2D {
  public:
    /// A cinematic named "NewGameAnimation2".
    explicit Cinematic(std::string name = "NewGameAnimation2");

    /// Name of the timeline's animation.
    static constexpr const char* k_timeline = "new_game";

    /// Raised at the end of the timeline: the start scene fades to black.
    engine::Signal<> new_game_anim_finished;
    /// Raised when the timeline asks for the new-note notice.
    engine::Signal<> show_new_note;

    /// Fades the music away.
    void music_volume_down();
    /// Plays a sound effect by name.
    void play_effect(const std::string& effect_name);
    /// Plays a music track by name.
    void play_music(const std::string& music_name);
    /// Asks the start scene for the new-note notice (the timeline's "show_new_note").
    void emit_show_new_note();
    /// The timeline is over.
    void anim_finished();
    /// The man's eyes stay shut while he drifts.
    void close_eyes();
    /// The man comes to: his eyes open with their sound and blink again, and the music is no longer muffled.
    void open_eyes();

    /// The man's figure, or null.
    Character* character() const { return character_; }
    /// The camera, or null.
    CinematicCamera* camera() const { return camera_; }
    /// The timeline's player, or null.
    engine::AnimationPlayer* timeline() const { return timeline_; }
    /// True while the star background is shown upside down (the second shot).
    bool stars_flipped() const;

    void ready() override;

  private:
    void connect_to_start_scene();
    void _on_CinematicCamera_second_scene();
    void _on_CinematicCamera_third_scene();

    engine::Sprite* stars_ = nullptr;
    Character* character_ = nullptr;
    CinematicCamera* camera_ = nullptr;
    engine::AnimationPlayer* timeline_ = nullptr;
};

}  // namespace quorvel
