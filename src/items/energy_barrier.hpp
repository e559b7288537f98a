#pragma once
// EnergyBarrier: the force field over the screen's edges during bomb invasions, rocket rushes and the Van
// fight.

#include "engine/draw/canvas_layer.hpp"

namespace engine {
class AnimationPlayer;
class Sprite;
}  // namespace engine

namespace quorvel {

/// A screen-space overlay with the picture "ForceField", its additive shimmer "ForceFieldGlow" and an
/// "AnimationPlayer" whose "enabling" and "disabling" fade it in and out through `set_opacity`.
class EnergyBarrier : public engine::CanvasLayer {
  public:
    /// A hidden barrier named "EnergyBarrier".
    explicit EnergyBarrier(std::string name = "EnergyBarrier");

    /// Lowest brightness of the shimmer, as a share of the full field.
    float shimmer_low = 0.8f;
    /// Shimmer cycles per second.
    float shimmer_rate = 0.7f;
    /// Opacity of the additive glow at the top of its pulse.
    float glow_peak = 0.35f;

    /// Fades the field in ("enabling"); nothing when it is already shown or coming in.
    void show_all();
    /// Fades the field out ("disabling"); nothing when it is already hidden or going.
    void hide_all();
    /// True after `show_all()` until the next `hide_all()`.
    bool is_shown() const { return shown_; }
    /// Opacity of the field now, 0 (gone) to 1 (fully shown); the animations drive it.
    float get_opacity() const { return opacity_; }
    /// Sets the field's opacity; at 0 the layer stops drawing.
    void set_opacity(float value);
    /// Stretches the pictures over the drawn frame.
    void fit_to_screen();
    /// The player of "enabling" and "disabling".
    engine::AnimationPlayer* get_animation() const { return animation_; }

    void ready() override;
    void process(double dt) override;

  private:
    void apply_tint();

    engine::Sprite* field_ = nullptr;
    engine::Sprite* glow_ = nullptr;
    engine::AnimationPlayer* animation_ = nullptr;
    bool shown_ = false;
    float opacity_ = 0.0f;
    double phase_ = 0.0;
};

}  // namespace quorvel
