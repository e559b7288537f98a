// Reduced flashing: the flex effect's white becomes a soft, slow tint, and the laser's glow and aiming line
// change smoothly instead of strobing.

#include <algorithm>

#include <gtest/gtest.h>

#include "background/background_parallax.hpp"
#include "items/laser_beam.hpp"
#include "scenes/background_builder.hpp"
#include "support/hud_test_support.hpp"

namespace {

using quorvel::BackgroundParallax;

// Uses the plain HUD tree; each test switches the reduced mode itself through the global state.
class ReduceFlashing : public hudtest::HudTree {};

TEST_F(ReduceFlashing, FlexEffectPulsesASoftTintInsteadOfAWhiteFlash) {
    auto* bg = add_to_scene(build_background());
    step();
    g->REDUCE_FLASHING = true;
    g->FLEX_EFFECT_STARTED = true;
    double highest = 0.0, biggest_step = 0.0;
    for (int blink = 0; blink < 4; ++blink) {
        bg->flex_effect_on();
        // At 0.9 per second the tint needs 20 frames to reach its ceiling of 0.3, so 30 frames
        // include the time spent at the top.
        for (int i = 0; i < 30; ++i) {
            const double before = bg->white_background_brightness;
            step();
            highest = std::max(highest, bg->white_background_brightness);
            biggest_step = std::max(biggest_step, std::abs(bg->white_background_brightness - before));
        }
        bg->flex_effect_off();
        step(30);
    }
    EXPECT_LE(highest, 0.3 + 1e-9);
    EXPECT_GT(highest, 0.2) << "the effect still shows";
    // That rate allows 0.015 per frame in either direction, against about 0.058 for the normal
    // flash.
    EXPECT_LE(biggest_step, 0.9 / 60 + 1e-9) << "no jump a frame could flash with";
    // The visibility is measured against the normal full brightness of 0.8, so a tint of 0.3 gives
    // at most 0.375.
    EXPECT_LE(g->WHITE_BACKGROUND_VISIBILLITY, 0.3 / 0.8 + 1e-9) << "items darken only as much as the tint";
}

TEST_F(ReduceFlashing, WithoutItTheWhiteFlashStaysAsDesigned) {
    auto* bg = add_to_scene(build_background());
    step();
    g->FLEX_EFFECT_STARTED = true;
    bg->flex_effect_on();
    // The normal fade needs 14 frames to pass 0.8.
    step(20);
    EXPECT_GE(bg->white_background_brightness, 0.8);
}

TEST_F(ReduceFlashing, LaserGlowAndAimingLineChangeNoFasterThanTheSteadyRate) {
    auto* beam = add_to_scene(std::make_unique<quorvel::LaserBeam>());
    g->REDUCE_FLASHING = true;
    step();
    float biggest = 0.0f;
    // The aiming line's designed blink: full and faint a few times a second.
    for (int i = 0; i < 60; ++i) {
        // The warning jumps by 0.65 every fourth frame and the glow from 0 to 1 at frame 30. The
        // drawn values may follow these inputs no faster than the steady rate.
        beam->warning = (i / 4) % 2 == 0 ? 0.9f : 0.25f;
        beam->glow = i < 30 ? 0.0f : 1.0f;
        const float warning_before = beam->drawn_warning(), glow_before = beam->drawn_glow();
        step();
        biggest = std::max({biggest, std::abs(beam->drawn_warning() - warning_before),
                            std::abs(beam->drawn_glow() - glow_before)});
    }
    EXPECT_LE(biggest, beam->steady_change_rate / 60.0f + 1e-5f);
    g->REDUCE_FLASHING = false;
    beam->glow = 0.0f;
    step();
    EXPECT_FLOAT_EQ(beam->drawn_glow(), 0.0f) << "switched off, the beam follows its animation at once";
}

}  // namespace
