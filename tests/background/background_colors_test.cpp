/*
 * Checks how the background colour drifts, how it is balanced before other items see it, and how
 * the white flex effect takes over and gives way again. A colour step publishes the balanced
 * colour to the global state, moves the raw colour 0.5 % of the way to its target and tints the
 * picture and the stars, while a timer picks new targets. Both the white effect and the van fight
 * stop that timer, and leaving them starts it again. The tests write colours and global flags
 * directly, so the expected values can be worked out frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "background/background_parallax.hpp"
#include "background/smoke_parallax.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/sprite.hpp"
#include "scenes/background_builder.hpp"
#include "support/case_names.hpp"
#include "support/hud_test_support.hpp"

using quorvel::BackgroundColor;
using quorvel::BackgroundParallax;

namespace {

void expect_color(const BackgroundColor& got, const BackgroundColor& want, double tol,
                  const std::string& what = {}) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " channel " << i;
}

// Drops the alpha channel. Tints are stored as floats, so callers pass a wider tolerance than for
// the double colours.
void expect_tint(engine::Color got, const BackgroundColor& want, double tol, const std::string& what = {}) {
    expect_color({got.r, got.g, got.b}, want, tol, what);
}

struct BalanceCase {
    const char* what;
    BackgroundColor raw;
    BackgroundColor shown;
};

class Balancing : public ::testing::TestWithParam<BalanceCase> {};

}  // namespace

TEST_P(Balancing, GivesThePastelColour) {
    const BalanceCase& c = GetParam();
    expect_color(BackgroundParallax::balanced(c.raw), c.shown, 1e-9, c.what);
}

// The cases fit two steps. A colour whose largest channel is under 1 is raised until that channel
// is 1, then channels more than 0.4 below the largest are brought up to that distance. For {1.2,
// 0, 0} there is no lift, and 1.2 - 0.4 gives 0.8 for the other two.
INSTANTIATE_TEST_SUITE_P(
    Table, Balancing,
    ::testing::Values(BalanceCase{"lift then blue pulls both up", {0.2, 0.45, 0.9}, {0.6, 0.6, 1.0}},
                      BalanceCase{"white stays white", {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}},
                      BalanceCase{"a dark grey becomes white", {0.3, 0.3, 0.3}, {1.0, 1.0, 1.0}},
                      BalanceCase{"red above 1 is not lifted but spreads", {1.2, 0.0, 0.0}, {1.2, 0.8, 0.8}},
                      BalanceCase{"red pulls green, green then holds blue", {1.0, 0.5, 0.1}, {1.0, 0.6, 0.6}},
                      BalanceCase{"green pulls the two others", {0.3, 1.0, 0.2}, {0.6, 1.0, 0.6}},
                      BalanceCase{"two leaders each pull the last", {0.9, 1.0, 0.3}, {0.9, 1.0, 0.6}},
                      BalanceCase{"a spread of exactly 0.4 is kept", {0.6, 1.0, 0.8}, {0.6, 1.0, 0.8}}),
    testsupport::CaseName{});

namespace {

class Background : public hudtest::HudTree {
  protected:
    // The scene name decides between run and menu behaviour. The extra step lets one full frame
    // pass before a test sets its own values.
    void build(const std::string& scene_name = "Main") {
        bg = add_to_scene(build_background(), scene_name);
        step();
    }
    // Overwrites both ends of the drift, so the random start colour no longer affects the result.
    void set_colour(BackgroundColor now, BackgroundColor target) {
        bg->curr_col_R = now[0];
        bg->curr_col_G = now[1];
        bg->curr_col_B = now[2];
        bg->fut_col_R = target[0];
        bg->fut_col_G = target[1];
        bg->fut_col_B = target[2];
    }
    BackgroundColor current() const { return {bg->curr_col_R, bg->curr_col_G, bg->curr_col_B}; }
    BackgroundColor target() const { return {bg->fut_col_R, bg->fut_col_G, bg->fut_col_B}; }
    // Frames until `done` holds, at most `limit`.
    template <class F>
    int frames_until(F done, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            step();
            if (done()) return n;
        }
        // A result of -1 means the limit ran out. It can't be mistaken for a frame count, since
        // counting starts at 1.
        return -1;
    }

    // The scene tree owns the node; this is just a view of it.
    BackgroundParallax* bg = nullptr;
};

}  // namespace

TEST_F(Background, StartsFromARandomColourHeadingForItsDarkerSelf) {
    // Seeded before the background is added, because its start colour is drawn at that moment.
    engine::rng().seed(99);
    bg = add_to_scene(build_background());
    const BackgroundColor start = current();
    for (double ch : start) {
        EXPECT_GE(ch, 0.1);
        EXPECT_LT(ch, 1.0);
    }
    // The target was taken before the start's colour step drifted the colour by 0.5 % of the way.
    const double undrift = 1.0 / (1.0 - 0.2 * 0.005);
    expect_color(target(), {start[0] * undrift * 0.8, start[1] * undrift * 0.8, start[2] * undrift * 0.8},
                 1e-12);
    EXPECT_FALSE(bg->color_change_timer()->is_stopped());
    EXPECT_EQ(g->WHITE_BACKGROUND_VISIBILLITY, 0.0);
    EXPECT_EQ(bg->background_white()->modulate.a, 0.0f);
}

TEST_F(Background, ColourStepPublishesTheBalancedColourAndDrifts) {
    build();
    // Green is the same at both ends and must not move, while red rises and blue falls by the same
    // 0.004.
    set_colour({0.2, 0.45, 0.9}, {1.0, 0.45, 0.1});
    bg->color_step();
    expect_color(g->BACKGROUND_COLORS, {0.6, 0.6, 1.0}, 1e-9);
    // The picture takes the raw colour after its drift, the stars the balanced one.
    expect_color(current(), {0.2 + 0.8 * 0.005, 0.45, 0.9 - 0.8 * 0.005}, 1e-12);
    expect_tint(bg->background_std()->modulate, current(), 1e-6);
    expect_tint(bg->stars()->modulate, {0.6, 0.6, 1.0}, 1e-6);
}

TEST_F(Background, DifferenceHalvesInAbout139Frames) {
    build();
    // With the timer running, a new target could replace the white one during the 139 frames.
    bg->color_change_timer()->stop();
    set_colour({0.2, 0.2, 0.2}, {1.0, 1.0, 1.0});
    step(139);
    // Each frame leaves 99.5 % of the gap, and 0.995 to the power of 139 is about 0.498, so the
    // gap of 0.8 shrinks to about 0.399.
    EXPECT_NEAR(1.0 - bg->curr_col_R, 0.4, 0.002);
}

TEST_F(Background, TimerPicksNewTargets) {
    build();
    // With the colour already at its target the drift changes nothing, so a different target can
    // only come from the timer.
    set_colour({0.5, 0.5, 0.5}, {0.5, 0.5, 0.5});
    step(static_cast<int>(6.0 * 60) + 1);
    EXPECT_NE(target(), (BackgroundColor{0.5, 0.5, 0.5}));
    for (double ch : target()) {
        EXPECT_GE(ch, 0.1);
        EXPECT_LT(ch, 1.0);
    }
}

TEST_F(Background, WhiteFadeInReachesFullBrightnessAndHoldsTheScreenWhite) {
    build();
    g->FLEX_EFFECT_STARTED = true;
    bg->flex_effect_on();
    g->FLEX_EFFECT_COLORED_WHITE = true;
    // Published by flex_effect_on itself, before any frame has passed.
    expect_color(g->BACKGROUND_COLORS, {1.0, 1.0, 1.0}, 0.0);
    EXPECT_TRUE(bg->color_change_timer()->is_stopped());

    // 0.8 at 3.5 per second: 14 frames, about 0.23 s.
    EXPECT_EQ(frames_until([&] { return !bg->should_enable_flex_effect_colors; }), 14);
    // Thirteen frames reach 0.758 and the fourteenth 0.817. The fade ends on that value and is not
    // cut back to 0.8.
    const double final_brightness = 14 * 3.5 / 60;
    EXPECT_NEAR(bg->white_background_brightness, final_brightness, 1e-9);
    // The overlay keeps the last opacity written at or under 0.65.
    EXPECT_NEAR(bg->background_white()->modulate.a, 11 * 3.5 / 60, 1e-5);
    expect_tint(bg->stars()->modulate, {1 - final_brightness, 1 - final_brightness, 1 - final_brightness},
                1e-5);
    EXPECT_FALSE(g->SHOULD_COLORS_CHANGE);

    // While white, the raw colour is published and the stars stay grey.
    step(60);
    // Stays at exactly 1 although the brightness ended above 0.8.
    EXPECT_DOUBLE_EQ(g->WHITE_BACKGROUND_VISIBILLITY, 1.0);
    expect_color(g->BACKGROUND_COLORS, {1.0, 1.0, 1.0}, 1e-9);
    expect_tint(bg->stars()->modulate, {1 - final_brightness, 1 - final_brightness, 1 - final_brightness},
                1e-5);
    EXPECT_TRUE(bg->color_change_timer()->is_stopped());
}

TEST_F(Background, WhiteFadeOutReturnsToColour) {
    build();
    g->FLEX_EFFECT_STARTED = true;
    bg->flex_effect_on();
    g->FLEX_EFFECT_COLORED_WHITE = true;
    // Longer than the 14 frames of the fade-in, so the fade-out starts from the full 0.817.
    step(20);
    g->FLEX_EFFECT_STARTED = false;
    g->FLEX_EFFECT_COLORED_WHITE = false;
    bg->flex_effect_off();
    EXPECT_FALSE(bg->color_change_timer()->is_stopped());
    EXPECT_TRUE(g->SHOULD_COLORS_CHANGE);
    const int frames = frames_until([&] { return !bg->should_disable_flex_effect_colors; });
    // The way down takes the same 14 steps, but rounding may leave a tiny positive rest that needs
    // one more frame.
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 15);
    EXPECT_LE(bg->white_background_brightness, 0.0);
    // The overlay keeps the last value written before the brightness dropped to zero.
    EXPECT_GT(bg->background_white()->modulate.a, 0.0f);
    EXPECT_LE(bg->background_white()->modulate.a, 3.5f / 60 + 1e-5f);
    // Balancing is back, and the visibility follows a frame later.
    step();
    EXPECT_DOUBLE_EQ(g->WHITE_BACKGROUND_VISIBILLITY, 0.0);
    // Balancing a balanced colour changes nothing, so comparing the published colour with its own
    // balanced form shows that it went through that step.
    expect_color(g->BACKGROUND_COLORS, BackgroundParallax::balanced(g->BACKGROUND_COLORS), 1e-12);
}

TEST_F(Background, QuickBlinkingNeverLeavesTheScreenHalfWhite) {
    build();
    g->FLEX_EFFECT_STARTED = true;
    // Each round allows five frames up and three down, so the fades are cut off midway and
    // brightness can build up between rounds. The 30 frames afterwards are enough to clear even a
    // full fade.
    for (int blink = 0; blink < 6; ++blink) {
        bg->flex_effect_on();
        step(5);
        bg->flex_effect_off();
        step(3);
    }
    step(30);
    EXPECT_FALSE(bg->should_enable_flex_effect_colors);
    EXPECT_FALSE(bg->should_disable_flex_effect_colors);
    EXPECT_LE(bg->white_background_brightness, 0.0);
    EXPECT_LE(bg->background_white()->modulate.a, 3.5f / 60 + 1e-5f);
}

TEST_F(Background, VanFightDriftsToRedAndBack) {
    build();
    bg->van_fight_color_mode();
    EXPECT_TRUE(bg->color_change_timer()->is_stopped());
    // After 4000 frames about two billionths of the gap to red is left, far below the tolerance of
    // 1e-4.
    step(4000);
    expect_color(target(), {1.2, 0.0, 0.0}, 0.0);
    expect_color(g->BACKGROUND_COLORS, {1.2, 0.8, 0.8}, 1e-4);
    expect_tint(bg->background_std()->modulate, {1.2, 0.0, 0.0}, 1e-4);
    expect_tint(bg->stars()->modulate, {1.2, 0.8, 0.8}, 1e-4);

    // Draws a random target right away instead of waiting for the timer.
    bg->normal_color_mode();
    EXPECT_FALSE(bg->color_change_timer()->is_stopped());
    for (double ch : target()) {
        EXPECT_GE(ch, 0.1);
        EXPECT_LT(ch, 1.0);
    }
}

TEST_F(Background, SmokeShowsInTheRunTintedByThePublishedColour) {
    build("Main");
    auto* smoke = bg->get_node<quorvel::SmokeParallax>("SmokeParallax");
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->is_visible());
    step();
    const auto& c = g->BACKGROUND_COLORS;
    // The smoke uses the balanced colour from the global state, not the raw one of the picture,
    // and has a fixed opacity of 0.9.
    EXPECT_EQ(smoke->modulate, (engine::Color{static_cast<float>(c[0]), static_cast<float>(c[1]),
                                              static_cast<float>(c[2]), 0.9f}));
    EXPECT_FALSE(bg->is_main_menu);
}
