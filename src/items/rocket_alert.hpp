#pragma once
// The edge warning marker shown where a rocket (or a golden-mode underpants) is about to come in.

#include <string>

#include "engine/draw/node_2d.hpp"

namespace engine {
class AnimationPlayer;
class Sprite;
}  // namespace engine

namespace quorvel {

/// A blinking marker on the screen edge; it plays its warning as soon as it is added and then removes itself.
class RocketAlert : public engine::Node2D {
    QV_DUPLICABLE(RocketAlert)
  public:
    /// A marker named "RocketAlert"; the scene builder adds its two pictures "Sprite" and "ChargedSprite".
    RocketAlert();
    /// A copy shares the settings, never the running animation.
    RocketAlert(const RocketAlert& other);

    /// Starts the warning when the marker enters a tree; the catalogue's template keeps it off.
    bool autoplay = false;
    /// Seconds the rocket warning blinks.
    double blinking_time = 1.2;
    /// Times the rocket warning flashes.
    int blinking_flashes = 4;
    /// Seconds the golden-underpants warning blinks.
    double charged_blinking_time = 1.0;
    /// Times the golden-underpants warning flashes.
    int charged_blinking_flashes = 3;

    /// Puts the marker at a screen position, turned upright on the side edges.
    void set_pos(double x, double y);
    /// Switches to the golden-underpants warning "ChargedBlinking" from its start.
    void set_for_charged_underpants();
    /// The animation player behind the warnings (null before the marker enters a tree).
    engine::AnimationPlayer* get_animation_player() const { return player_; }

    void ready() override;

  private:
    void build_animations();

    engine::AnimationPlayer* player_ = nullptr;
};

}  // namespace quorvel
