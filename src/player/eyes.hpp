#pragma once
// The figure's eyes: gaze frames per skin, the glowing flex look, and the shop's idle glances.

#include <string>

#include "engine/draw/animated_sprite.hpp"

namespace engine {
class AnimationPlayer;
class Sprite;
class Timer;
}  // namespace engine

namespace quorvel {

/// Animated eyes: frames 0 to 3 are gaze directions; children "EyesGlowing", "AnimationPlayer",
/// "EyesMovingTimer".
class Eyes : public engine::AnimatedSprite {
  public:
    /// Eyes named "Eyes".
    explicit Eyes(std::string name = "Eyes") : engine::AnimatedSprite(std::move(name)) {}

    /// Name of the flex look's animation.
    static constexpr const char* k_flex_animation = "flex_effect";
    /// Name of the watching animation played in the Van dialog.
    static constexpr const char* k_watch_animation = "dialog_hm";

    /// Switches to the glowing flex look, remembering the normal animation.
    void set_flex_effect_eyes();
    /// Returns to the remembered animation and hides the glow.
    void set_normal_eyes();
    /// Plays the short watching animation.
    void play_watch_player_anim();
    /// The glow image shown in the flex look.
    engine::Sprite* glowing() const;

    void ready() override;

  private:
    void on_moving_timeout();

    std::string normal_animation_ = "standard";
};

}  // namespace quorvel
