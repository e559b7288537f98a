#include "items/laser_beam.hpp"

#include <cmath>

#include "engine/draw/canvas.hpp"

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
}

void LaserBeam::draw(engine::Canvas& canvas) {
    if (width <= 0.0f) return;
    if (warning > 0.0f && warning_texture) {
        const float h = warning_height;
        canvas.draw_texture_rect(*warning_texture, {{0.0f, -h * 0.5f}, {width, h}},
                                 {1.0f, 1.0f, 1.0f, warning});
    }
    if (!core_texture) return;
    const double wave =
        0.5 * (std::sin(phase_ * k_two_pi) + std::sin(phase_ * k_two_pi * k_second_wave_ratio));
    const float flicker = 1.0f - flicker_depth * static_cast<float>(0.5 + 0.5 * wave);
    if (glow > 0.0f && thickness > 0.0f) {
        // The halo is the core picture spread taller and added on top, so it brightens whatever is behind.
        const float h = height * glow_spread * thickness;
        canvas.set_blend_mode(engine::BlendMode::Add);
        canvas.draw_texture_rect(*core_texture, {{0.0f, -h * 0.5f}, {width, h}},
                                 {1.0f, 1.0f, 1.0f, glow * flicker});
        canvas.set_blend_mode(blend_mode);
    }
    if (thickness > 0.0f) {
        const float h = height * thickness;
        canvas.draw_texture_rect(*core_texture, {{0.0f, -h * 0.5f}, {width, h}});
        // A second additive pass burns the white centre in, so the core reads hot on any background.
        canvas.set_blend_mode(engine::BlendMode::Add);
        canvas.draw_texture_rect(*core_texture, {{0.0f, -h * 0.25f}, {width, h * 0.5f}},
                                 {1.0f, 1.0f, 1.0f, 0.6f * glow * flicker});
        canvas.set_blend_mode(blend_mode);
    }
}

}  // namespace quorvel
