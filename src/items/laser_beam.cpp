#include "items/laser_beam.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw/canvas.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
constexpr double k_two_pi = 6.283185307179586;
// A second, slower waver keeps the flicker from looking like a clean sine.
constexpr double k_second_wave_ratio = 0.37;
// Both wavers repeat after this many cycles, so the phase can wrap there without a jump.
constexpr double k_phase_period = 100.0;
}  // namespace

LaserBeam::LaserBeam(std::string name) : engine::Node2D(std::move(name)) {}

void LaserBeam::ready() {
    set_process(true);
}

void LaserBeam::process(double dt) {
    phase_ = std::fmod(phase_ + dt * flicker_rate, k_phase_period);
    if (!G().REDUCE_FLASHING) {
        shown_glow_ = glow;
        shown_warning_ = warning;
        return;
    }
    const float step = steady_change_rate * static_cast<float>(dt);
    shown_glow_ += std::clamp(glow - shown_glow_, -step, step);
    shown_warning_ += std::clamp(warning - shown_warning_, -step, step);
}

float LaserBeam::drawn_glow() const {
    return G().REDUCE_FLASHING ? shown_glow_ : glow;
}

float LaserBeam::drawn_warning() const {
    return G().REDUCE_FLASHING ? shown_warning_ : warning;
}

void LaserBeam::draw(engine::Canvas& canvas) {
    if (width <= 0.0f) return;
    const bool steady = G().REDUCE_FLASHING;
    const float warning_shown = drawn_warning();
    const float glow_shown = drawn_glow();
    if (warning_shown > 0.0f && warning_texture) {
        const float h = warning_height;
        canvas.draw_texture_rect(*warning_texture, {{0.0f, -h * 0.5f}, {width, h}},
                                 {1.0f, 1.0f, 1.0f, warning_shown});
    }
    if (!core_texture) return;
    const double wave =
        0.5 * (std::sin(phase_ * k_two_pi) + std::sin(phase_ * k_two_pi * k_second_wave_ratio));
    // Reduced flashing holds the glow at its mean brightness instead of wavering.
    const float flicker = 1.0f - flicker_depth * (steady ? 0.5f : static_cast<float>(0.5 + 0.5 * wave));
    if (glow_shown > 0.0f && thickness > 0.0f) {
        // The halo is the core picture spread taller and added on top, so it brightens whatever is behind.
        const float h = height * glow_spread * thickness;
        canvas.set_blend_mode(engine::BlendMode::Add);
        canvas.draw_texture_rect(*core_texture, {{0.0f, -h * 0.5f}, {width, h}},
                                 {1.0f, 1.0f, 1.0f, glow_shown * flicker});
        canvas.set_blend_mode(blend_mode);
    }
    if (thickness > 0.0f) {
        const float h = height * thickness;
        canvas.draw_texture_rect(*core_texture, {{0.0f, -h * 0.5f}, {width, h}});
        // A second additive pass burns the white centre in, so the core reads hot on any background.
        canvas.set_blend_mode(engine::BlendMode::Add);
        canvas.draw_texture_rect(*core_texture, {{0.0f, -h * 0.25f}, {width, h * 0.5f}},
                                 {1.0f, 1.0f, 1.0f, 0.6f * glow_shown * flicker});
        canvas.set_blend_mode(blend_mode);
    }
}

}  // namespace quorvel
