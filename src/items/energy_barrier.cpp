/*
 * Draws a shimmering force field over the whole screen and fades it in and out. show_all() and
 * hide_all() start animations that drive set_opacity(), while process() advances the shimmer
 * phase; both paths meet in apply_tint(), which combines opacity and phase into the two sprites'
 * alpha. ready() must have found the nodes first.
 */
#include "items/energy_barrier.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/animation_player.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/draw/viewport.hpp"

namespace quorvel {

namespace {
constexpr double k_two_pi = 6.283185307179586;

void stretch(engine::Sprite* sprite, engine::Vec2 size) {
    if (!sprite || !sprite->texture) return;
    const engine::Vec2 units = sprite->texture->get_size();
    if (units.x <= 0.0f || units.y <= 0.0f) return;
    sprite->centered = false;
    sprite->position = {};
    // Scaling by screen size over texture size makes the picture fill the frame: a 640-wide
    // texture on a 1280-wide screen gets 2.
    sprite->scale = size / units;
}
}  // namespace

EnergyBarrier::EnergyBarrier(std::string name) : engine::CanvasLayer(std::move(name)) {}

void EnergyBarrier::ready() {
    field_ = get_node<engine::Sprite>("ForceField");
    glow_ = get_node<engine::Sprite>("ForceFieldGlow");
    animation_ = get_node<engine::AnimationPlayer>("AnimationPlayer");
    fit_to_screen();
    set_opacity(0.0f);
    set_process(true);
}

void EnergyBarrier::fit_to_screen() {
    const engine::Vec2 screen = engine::screen_size();
    stretch(field_, screen);
    stretch(glow_, screen);
}

void EnergyBarrier::show_all() {
    if (shown_) return;
    shown_ = true;
    fit_to_screen();
    if (!animation_ || !animation_->has_animation("enabling")) {
        set_opacity(1.0f);
        return;
    }
    // Called while it is still fading out, the field comes back from where it is instead of blinking off.
    const float from = opacity_;
    animation_->play("enabling");
    // Opacity 0.4 starts the animation 40 percent in, which matches if it rises evenly over its
    // length.
    animation_->seek(from * animation_->current_length());
}

void EnergyBarrier::hide_all() {
    if (!shown_) return;
    shown_ = false;
    if (!animation_ || !animation_->has_animation("disabling")) {
        set_opacity(0.0f);
        return;
    }
    const float from = opacity_;
    animation_->play("disabling");
    // Mirrored for the way out: opacity 0.4 starts 60 percent in.
    animation_->seek((1.0f - from) * animation_->current_length());
}

void EnergyBarrier::set_opacity(float value) {
    opacity_ = std::clamp(value, 0.0f, 1.0f);
    visible = opacity_ > 0.0f;
    apply_tint();
}

void EnergyBarrier::process(double dt) {
    if (!visible) return;
    phase_ = std::fmod(phase_ + dt * shimmer_rate, 1.0);
    apply_tint();
}

void EnergyBarrier::apply_tint() {
    const float wave = static_cast<float>(0.5 + 0.5 * std::sin(phase_ * k_two_pi));
    if (field_) field_->modulate.a = opacity_ * (shimmer_low + (1.0f - shimmer_low) * wave);
    // The glow runs opposite to the field: with the default settings at full opacity, wave 1 gives
    // 1.0 and 0, wave 0 gives 0.8 and 0.35.
    if (glow_) glow_->modulate.a = opacity_ * glow_peak * (1.0f - wave);
}

}  // namespace quorvel
