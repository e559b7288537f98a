#pragma once
// CinematicOverlay: the new-game cinematic's own overlay. A white flash opens it (the ship blows up), the
// overlay clears over the cinematic, and a fade to black closes it.

#include <string>

#include "engine/draw/canvas_layer.hpp"

namespace engine {
class AnimationPlayer;
class Control;
}  // namespace engine

namespace quorvel {

/// The overlay "NewGameBlackScreen": children "Flash" (its own white layer), "Black", "InputBlocker" and an
/// "AnimationPlayer" with "white_enabling", "enabling" and "disabling".
class CinematicOverlay : public engine::CanvasLayer {
  public:
    /// An overlay named "NewGameBlackScreen".
    explicit CinematicOverlay(std::string name = "NewGameBlackScreen");

    /// Plays the white flash "white_enabling".
    void enable_white_screen();
    /// Fades to black ("enabling").
    void enabling();
    /// Fades back from black ("disabling").
    void disabling();
    /// Makes the overlay's own white layer fully transparent; the black and the blocker stay as they are.
    void clear_own_layer();
    /// The animation player, or null.
    engine::AnimationPlayer* animation_player() const { return player_; }

    void ready() override;

  private:
    engine::Control* flash_ = nullptr;
    engine::AnimationPlayer* player_ = nullptr;
};

}  // namespace quorvel
