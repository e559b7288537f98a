// The HUD during play: points popups, the score doubler, the flex tints, the health bar and the bonus stocks.

#include <gtest/gtest.h>

#include "engine/core/animation_player.hpp"
#include "engine/core/timer.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_progress.hpp"
#include "gui_test_support.hpp"
#include "hud/run_hud_tint.hpp"
#include "support/case_names.hpp"

namespace guitest {
namespace {

// One row gives the points added, whether the flex effect is on, and whether the small label is
// the one expected.
struct PopupCase {
    int points;
    bool flex;
    bool small;
};

class PopupChoice : public GuiTree, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupChoice, PicksThePopupBySizeAndFlex) {
    const PopupCase c = GetParam();
    open_run();
    start_play();
    g->FLEX_EFFECT_STARTED = c.flex;
    // The total is set by hand and differs from the points added. The total label must show this
    // 120, while the popup shows just the added points.
    g->CURRENT_SCORE = 120;
    gui().add_points(c.points);
    auto* small = part<engine::Label>("AddedPointsLabel");
    auto* big = part<engine::Label>("BigPointsLabel");
    ASSERT_TRUE(small && big);
    // Both labels are checked, so a case also fails when the two popups show together.
    EXPECT_EQ(small->is_visible(), c.small);
    EXPECT_EQ(big->is_visible(), !c.small);
    EXPECT_EQ((c.small ? small : big)->get_text(), "+" + std::to_string(c.points));
    EXPECT_EQ(part<engine::Label>("PointsLabel")->get_text(), "120");
}

// The rows sit on both sides of the limit: without flex 9 is small and 10 is big, with flex 10 is
// still small and 11 is big.
INSTANTIATE_TEST_SUITE_P(Points, PopupChoice,
                         ::testing::Values(PopupCase{1, false, true}, PopupCase{9, false, true},
                                           PopupCase{10, false, false}, PopupCase{10, true, true},
                                           PopupCase{11, true, false}, PopupCase{50, false, false}),
                         testsupport::CaseName{});

TEST_F(GuiTree, PopupFadesWithItsTimerAndHidesAtTheEnd) {
    open_run();
    start_play();
    gui().add_points(3);
    auto* small = part<engine::Label>("AddedPointsLabel");
    auto* timer = part<engine::Timer>("AddedPointsTimer");
    ASSERT_TRUE(small && timer);
    // At 60 frames per second the whole wait is wait_time * 60 frames, so times 30 gives half of
    // it, where the alpha should be near 0.5.
    const int half = static_cast<int>(timer->wait_time * 30);
    step(half);
    EXPECT_NEAR(small->modulate.a, 0.5, 0.05);
    // The fade touches the alpha alone; the popup's green and red must keep their values halfway
    // through.
    EXPECT_NEAR(small->modulate.g, 1.0, 1e-6);
    EXPECT_NEAR(small->modulate.r, 0.07, 1e-6);
    // The two extra frames make up for the truncation in half and carry the timer past its end.
    step(half + 2);
    EXPECT_FALSE(small->is_visible());
}

// A second doubler caught while the first runs multiplies the score factor again and restarts the
// shared timer, so both end together instead of one after the other.
TEST_F(GuiTree, TwoDoublersStackAndEndInOneStep) {
    open_run();
    start_play();
    auto* ring = part<engine::TextureProgress>("X2Ring");
    auto* label = part<engine::Label>("MultiplierLabel");
    auto* timer = part<engine::Timer>("X2ActiveTimer");
    gui().X2_set(5.0);
    main().catch_doubler(gui());
    EXPECT_EQ(g->SCORE_MULTIPLIER, 2);
    EXPECT_EQ(label->get_text(), "x2");
    EXPECT_TRUE(ring->is_visible());
    step(120);
    // 120 frames are 2 s, so 3 of the 5 seconds remain on the ring.
    EXPECT_NEAR(ring->get_value(), 3.0, 0.05);
    main().catch_doubler(gui());
    EXPECT_EQ(g->SCORE_MULTIPLIER, 4);
    EXPECT_EQ(label->get_text(), "x4");
    EXPECT_NEAR(timer->time_left(), 5.0, 1e-9);
    // The multiplier holds at 4 for the whole restarted period, then drops straight back to 1.
    for (int i = 0; i < 5 * 60 - 2; ++i) {
        step();
        // Stops at the first wrong frame and names it, instead of repeating the same failure for
        // up to 298 frames.
        ASSERT_EQ(g->SCORE_MULTIPLIER, 4) << "frame " << i;
    }
    // These frames cross the 5 s mark; the factor must go from 4 to 1 with no stop at 2.
    step(4);
    EXPECT_EQ(g->SCORE_MULTIPLIER, 1);
    EXPECT_EQ(main().mult_for_reset, 1);
    EXPECT_FALSE(ring->is_visible());
    EXPECT_FALSE(gui().is_x2_on);
}

TEST_F(GuiTree, DoublerEndingDuringTheFlexEffectLeavesTheFlexFactor) {
    open_run();
    start_play();
    gui().X2_set(2.0);
    main().catch_doubler(gui());
    // Applies a flex factor of 5 by hand on top of the doubler, which makes 2 * 5 = 10. When the
    // doubler ends its own 2 must be taken out, leaving 5; a plain reset to 1 would lose the flex
    // factor.
    g->SCORE_MULTIPLIER *= 5;
    g->FLEX_EFFECT_STARTED = true;
    gui().flex_effect_on();
    // The label shows the doubler's share and not the full factor of 10.
    EXPECT_EQ(part<engine::Label>("MultiplierLabel")->get_text(), "x2");
    step(2 * 60 + 2);
    EXPECT_EQ(g->SCORE_MULTIPLIER, 5);
    EXPECT_EQ(main().mult_for_reset, 1);
}

// Follows one value, total_color, from 1 to 0 and back, and checks that the three tint nodes take
// it over and that each enable or disable flag clears itself once its fade is done.
TEST_F(GuiTree, FlexTintsFadeDownAndBackUp) {
    open_run();
    start_play();
    auto* hud_tint = gui().get_node<quorvel::RunHudTint>("TotalColor");
    auto* bonus_tint = gui().get_node<quorvel::RunHudTint>("Bonuses/TotalColor");
    auto* joystick_tint = gui().get_node<quorvel::RunHudTint>("Joystick/TotalColor");
    ASSERT_TRUE(hud_tint && bonus_tint && joystick_tint);
    gui().flex_effect_on();
    step(10);
    // Ten frames take off half, or a twentieth per frame, so the fade is over after 20. The 15
    // frames that follow also show that the value stops at 0 and does not go below it.
    EXPECT_NEAR(gui().total_color, 0.5, 1e-6);
    EXPECT_NEAR(bonus_tint->get_color().r, 0.5f, 1e-5);
    step(15);
    EXPECT_NEAR(gui().total_color, 0.0, 1e-9);
    EXPECT_FALSE(gui().should_enable_flex_effect_colors);
    // The tint covers the whole layer; the top bar's own colour stays its own (its fades are not undone).
    EXPECT_NEAR(gui().modulate.g, 0.0f, 1e-5);
    EXPECT_NEAR(gui().get_node<engine::Control>("TopBar")->modulate.g, 1.0f, 1e-5);
    EXPECT_NEAR(joystick_tint->get_color().b, 0.0f, 1e-5);
    gui().flex_effect_off();
    step(25);
    EXPECT_NEAR(gui().total_color, 1.0, 1e-9);
    EXPECT_NEAR(hud_tint->get_color().r, 1.0f, 1e-5);
    EXPECT_FALSE(gui().should_disable_flex_effect_colors);
}

struct TintCase {
    double value;
    // Expected green and blue of the tint; red stays at 1 in every row.
    float rest;
};

class HealthTint : public GuiTree, public ::testing::WithParamInterface<TintCase> {};

TEST_P(HealthTint, RedGrowsAsTheBarEmpties) {
    open_run();
    start_play();
    gui().set_hp_timer(4.0);
    // The tint depends on the value's share of the maximum set just above: 3.0 of 4.0 leaves green
    // and blue at 0.75, and an empty bar is pure red.
    gui().set_healthbar_value(GetParam().value);
    step();
    const engine::Color tint = part<engine::TextureProgress>("HealthBar")->tint_progress;
    EXPECT_FLOAT_EQ(tint.r, 1.0f);
    EXPECT_NEAR(tint.g, GetParam().rest, 1e-5);
    EXPECT_NEAR(tint.b, GetParam().rest, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Values, HealthTint,
                         ::testing::Values(TintCase{4.0, 1.0f}, TintCase{3.0, 0.75f}, TintCase{1.0, 0.25f},
                                           TintCase{0.0, 0.0f}),
                         testsupport::CaseName{});

TEST_F(GuiTree, HealthBarFollowsTheRunAndTheNewMaximum) {
    open_run();
    gui().set_hp_timer(3.0);
    EXPECT_DOUBLE_EQ(gui().health_bar_max(), 3.0);
    EXPECT_DOUBLE_EQ(gui().health_bar_value(), 3.0);
    EXPECT_DOUBLE_EQ(gui().MAX_HP, 3.0);
    // An uneven value shows that the bar does not round to whole or half seconds.
    gui().set_healthbar_value(1.37);
    EXPECT_NEAR(gui().health_bar_value(), 1.37, 1e-9);
    g->PLAYER_LIVETIME = 2.5;
    g->SCREEN_SIZE = {960.0f, 1080.0f};
    gui().set_hp_max_value();
    // The life time of 2.5 comes out halved, as the 960 wide screen is half of a 1920 wide frame.
    // The screen size must therefore be set before the maximum is taken.
    EXPECT_NEAR(gui().health_bar_max(), 1.25, 1e-9);
}

TEST_F(GuiTree, StockRisePlaysItsAnimationOnlyDuringPlay) {
    open_run();
    auto* shield = part<engine::AnimationPlayer>("ShieldAnimation");
    auto* magnet = part<engine::AnimationPlayer>("MagnetAnimation");
    // Before play starts the numbers are written but no animation runs, even though the stock has
    // changed.
    gui().set_shield_quantity_label(2);
    gui().set_magnet_quantity_label(1);
    EXPECT_FALSE(shield->is_playing());
    EXPECT_FALSE(magnet->is_playing());
    EXPECT_EQ(part<engine::Label>("ShieldQuantity")->get_text(), "2");
    start_play();
    // A drop from 2 to 1 stays silent; the rise back to 2 is what plays the animation.
    gui().set_shield_quantity_label(1);
    EXPECT_FALSE(shield->is_playing());
    gui().set_shield_quantity_label(2);
    EXPECT_TRUE(shield->is_playing());
    EXPECT_EQ(shield->current_animation(), "shield_added");
    gui().set_magnet_quantity_label(2);
    EXPECT_EQ(magnet->current_animation(), "magnet_added");
    EXPECT_EQ(part<engine::Label>("MagnetQuantity")->get_text(), "2");
}

TEST_F(GuiTree, HideElementsLeavesTheScoreOnly) {
    open_run();
    start_play();
    // The doubler is caught first, so that its ring and label are in use when hide_elements()
    // runs.
    main().catch_doubler(gui());
    gui().hide_elements();
    EXPECT_FALSE(part<engine::Control>("HealthBar")->is_visible());
    EXPECT_FALSE(part<engine::Control>("X2Ring")->is_visible());
    EXPECT_FALSE(part<engine::Control>("MultiplierLabel")->is_visible());
    EXPECT_TRUE(part<engine::Control>("PointsLabel")->is_visible());
}

}  // namespace
}  // namespace guitest
