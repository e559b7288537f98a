#pragma once
// BlackScreen: the fade to black and back that every scene switch goes through, with a loading picture.

#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/texture.hpp"

namespace engine {
class AnimationPlayer;
class Control;
class Label;
class TextureRect;
}  // namespace engine

namespace quorvel {

/// A full-screen overlay above everything: children "Overlay" (holding "BlackScreenTexture", "LoadingPicture"
/// and "LoadingLabel") and "AnimationPlayer" with the fades "enabling" and "disabling".
class BlackScreen : public engine::CanvasLayer {
  public:
    /// A fade layer named "BlackScreen" that runs while the tree is paused.
    explicit BlackScreen(std::string name = "BlackScreen");

    /// Raised when the fade to black has finished.
    engine::Signal<> enabled;
    /// Raised when the fade back has finished and the overlay is hidden.
    engine::Signal<> disabled;

    /// The loading picture shown on the black.
    std::shared_ptr<engine::Texture> loading_picture;
    /// Its rare alternative, shown once in a hundred fades (and into the next scene).
    std::shared_ptr<engine::Texture> rare_loading_picture;
    /// Width of the loading picture on the reference screen, in pixels.
    float picture_width = 520.0f;
    /// Gap between the picture and the caption on the reference screen, in pixels.
    float caption_gap = 36.0f;

    /// Fades to black; `enabled` follows.
    void enabling();
    /// Fades back from black (unless a fade is still playing); `disabled` follows.
    void disabling();
    /// Sets the loading caption to its translation key.
    void localization();
    /// True while a fade plays.
    bool is_fading() const;
    /// True while the overlay is up (black, or fading).
    bool is_overlay_visible() const;

    void ready() override;

  private:
    void _on_AnimationPlayer_animation_finished(const std::string& name);
    void place_picture();

    engine::Control* overlay_ = nullptr;
    engine::TextureRect* picture_ = nullptr;
    engine::Label* caption_ = nullptr;
    engine::AnimationPlayer* animation_ = nullptr;
};

}  // namespace quorvel
