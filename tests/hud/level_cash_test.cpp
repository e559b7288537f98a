// The level-and-cash display: the gauge across level thresholds, the XP and cash figures, the clicks.

#include <gtest/gtest.h>

#include "engine/core/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_progress.hpp"
#include "gui_test_support.hpp"
#include "hud/level_cash.hpp"
#include "support/case_names.hpp"

namespace guitest {
namespace {

// Checks the level-and-cash display by writing totals into G, mounting the display under a named
// holder, changing the totals, calling show_progress and stepping frames. The helpers read what
// the display shows: label texts, the click sound, and PointsTween as the sign that the XP
// animation is running. make has to come before text, animating and run_to_end, which all use the
// display it stores. Tests that watch the clicks also call add_sounds before make.
class LevelCashTest : public GuiTree {
  protected:
    /// Builds the display under a holder named `parent_name` with the given totals of G.
    quorvel::LevelCash* make(int total_score, int cash, const std::string& parent_name = "Panel") {
        // The totals, and the levels worked out from them, go into G before the display is built,
        // because StartsFromTheSavedTotals reads the figures without stepping a frame or calling
        // show_progress.
        g->TOTAL_SCORE = total_score;
        g->CASH = cash;
        g->set_levels_and_points();
        // The holder's name is a test input: under "Buttons" a level-up plays new_level_ad, under
        // the default "Panel" it plays new_level.
        auto* holder = tree.root()->make_child<engine::Control>(parent_name);
        display = holder->add(build_level_cash());
        // Connected after the display has joined the tree, so the list holds the animations
        // started from here on, in order and with repeats.
        display->get_node<engine::AnimationPlayer>("AnimationPlayer")
            ->animation_started.connect([this](const std::string& name) { animations.push_back(name); });
        return display;
    }
    std::string text(const char* path) { return display->get_node<engine::Label>(path)->get_text(); }
    bool clicking() { return sounds->EFFECTS.at("cash_adding")->is_playing(); }
    // The end of PointsTween is what the tests count as the end of the animation; ProgressionTween
    // is checked separately.
    bool animating() { return display->get_node<engine::Tween>("PointsTween")->is_active(); }
    /// Frames until the XP animation has ended, watching the clicks on the way.
    int run_to_end(bool& clicked) {
        // The cap of 600 frames is ten seconds, while the longest expected animation is four
        // seconds or 240 frames. A tween that never ends therefore fails the frame count instead
        // of hanging the test.
        int frames = 0;
        clicked = false;
        while (animating() && frames < 600) {
            step();
            ++frames;
            // Sampled after every frame and kept once true, since a click may have stopped playing
            // by the time the animation ends.
            clicked = clicked || clicking();
        }
        return frames;
    }

    quorvel::LevelCash* display = nullptr;
    std::vector<std::string> animations;
};

TEST_F(LevelCashTest, StartsFromTheSavedTotals) {
    make(900, 321);
    // curr_level counts from zero while the labels count from one: 900 lies between 750 and 1500,
    // which is level 2, shown as "Lvl 3" with "Lvl 4" next.
    EXPECT_EQ(display->curr_level, 2);
    EXPECT_EQ(text("MainPanel/CurrLvl"), "Lvl 3");
    EXPECT_EQ(text("MainPanel/NextLvl"), "Lvl 4");
    EXPECT_EQ(text("MainPanel/Row/CurrentScore"), "900 XP");
    EXPECT_EQ(text("MainPanel/Row/Cash"), "$321");
    EXPECT_EQ(text("MainPanel/CurrLvl/NewLevel"), "level_cash_new_level");
    EXPECT_FALSE(display->get_node<engine::Control>("MainPanel/NextLvl/Infinity")->is_visible());
    EXPECT_DOUBLE_EQ(display->gauge()->get_min(), 750.0);
    EXPECT_DOUBLE_EQ(display->gauge()->get_max(), 1500.0);
    EXPECT_DOUBLE_EQ(display->gauge()->get_value(), 900.0);
}

TEST_F(LevelCashTest, NoCashGainStillTakesOneAndAHalfSecondsWithoutAClick) {
    add_sounds();
    make(400, 500);
    display->show_progress();
    bool clicked = false;
    const int frames = run_to_end(clicked);
    // 1.5 seconds at 60 frames a second is 90 frames, with two frames of slack for the start and
    // the end.
    EXPECT_NEAR(frames, 90, 2);
    EXPECT_FALSE(clicked);
    EXPECT_EQ(text("MainPanel/Row/Cash"), "$500");
}

// One cash gain, negative for a loss, and the seconds its animation should last.
struct DurationCase {
    int gain;
    double seconds;
};

class Duration : public LevelCashTest, public ::testing::WithParamInterface<DurationCase> {
  protected:
    void SetUp() override { add_sounds(); }
};

TEST_P(Duration, LastsByTheCashGain) {
    make(400, 1000);
    g->CASH = 1000 + GetParam().gain;
    // The score rises with a gain but never falls with a loss: a gain of 5000 gives 5400 XP, while
    // -300 leaves 400 XP and brings the cash down to 700.
    g->TOTAL_SCORE = 400 + std::max(0, GetParam().gain);
    display->show_progress();
    bool clicked = false;
    const int frames = run_to_end(clicked);
    EXPECT_NEAR(frames, GetParam().seconds * 60, 2);
    EXPECT_EQ(clicked, GetParam().gain > 0);
    EXPECT_EQ(text("MainPanel/Row/Cash"), "$" + std::to_string(g->CASH));
    // The remembered totals must have caught up with G by the end, after a loss as well as after a
    // gain.
    EXPECT_EQ(display->old_cash, g->CASH);
    EXPECT_EQ(display->old_points, g->TOTAL_SCORE);
}

// The gains sit on both sides of each step in duration: 99 and 100, 149 and 150, 199 and 200. The
// loss shares the shortest duration.
INSTANTIATE_TEST_SUITE_P(Gains, Duration,
                         ::testing::Values(DurationCase{1, 1.5}, DurationCase{99, 1.5},
                                           DurationCase{100, 2.0}, DurationCase{149, 2.0},
                                           DurationCase{150, 3.0}, DurationCase{199, 3.0},
                                           DurationCase{200, 4.0}, DurationCase{5000, 4.0},
                                           DurationCase{-300, 1.5}),
                         testsupport::CaseName{});

TEST_F(LevelCashTest, CashClimbsWithRisingPitchWhileTheGaugeStaysInOtherModes) {
    add_sounds();
    make(600, 50);
    // Only the cash changes, by 120, so the gauge and its particles have no reason to move.
    g->CASH = 170;
    display->show_progress();
    auto* click = sounds->EFFECTS.at("cash_adding");
    step(60);
    // substr(1) drops the dollar sign so that the rest parses as a number.
    const int shown = std::stoi(text("MainPanel/Row/Cash").substr(1));
    EXPECT_GT(shown, 50);
    EXPECT_LT(shown, 170);
    EXPECT_GT(click->get_pitch_scale(), 1.0);
    EXPECT_DOUBLE_EQ(display->gauge()->get_value(), 600.0);
    EXPECT_FALSE(
        display->get_node<engine::Particles2D>("MainPanel/PointsGauge/ParticlesPos/ProgressionParticles")
            ->emitting);
    // With the 60 frames above this makes 122, two past the 120 frames of a two-second animation.
    step(62);
    EXPECT_EQ(text("MainPanel/Row/Cash"), "$170");
    EXPECT_EQ(text("MainPanel/Row/CurrentScore"), "600 XP");
    // A gain of 120 lasts two seconds, and the clicks climb to twice their pitch.
    EXPECT_NEAR(click->get_pitch_scale(), 2.0, 1e-6);
}

TEST_F(LevelCashTest, TwoThresholdsGiveTwoLevelUps) {
    make(200, 0);
    // 800 lies two levels above 200, so the gauge has to fill, change its range and go on twice
    // within one animation.
    g->TOTAL_SCORE = 800;
    g->CASH = 20;
    display->show_progress();
    auto* sparks =
        display->get_node<engine::Particles2D>("MainPanel/PointsGauge/ParticlesPos/ProgressionParticles");
    EXPECT_TRUE(sparks->emitting);
    std::vector<int> levels;
    for (int i = 0; i < 100; ++i) {
        step();
        // A level is noted only when it changes, so a jump straight from 0 to 2 would show up as a
        // missing 1.
        if (levels.empty() || levels.back() != display->curr_level) levels.push_back(display->curr_level);
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(animations, (std::vector<std::string>{"new_level", "new_level"}));
    EXPECT_EQ(text("MainPanel/CurrLvl"), "Lvl 3");
    EXPECT_EQ(text("MainPanel/NextLvl"), "Lvl 4");
    EXPECT_DOUBLE_EQ(display->gauge()->get_min(), 750.0);
    EXPECT_DOUBLE_EQ(display->gauge()->get_max(), 1500.0);
    EXPECT_DOUBLE_EQ(display->gauge()->get_value(), 800.0);
    EXPECT_EQ(text("MainPanel/Row/CurrentScore"), "800 XP");
    EXPECT_FALSE(sparks->emitting);
}

TEST_F(LevelCashTest, TheMenuPlaysItsOwnLevelUp) {
    make(240, 0, "Buttons");
    g->TOTAL_SCORE = 440;
    display->show_progress();
    step(100);
    EXPECT_EQ(animations, (std::vector<std::string>{"new_level_ad"}));
}

TEST_F(LevelCashTest, LevelSixReachingTheTopStopsThereWithTheInfinityMark) {
    make(8000, 0);
    ASSERT_EQ(display->curr_level, 6);
    g->TOTAL_SCORE = 10000;
    display->show_progress();
    step(100);
    EXPECT_EQ(display->curr_level, 7);
    EXPECT_EQ(text("MainPanel/CurrLvl"), "Lvl 8");
    EXPECT_EQ(text("MainPanel/NextLvl"), "");
    EXPECT_TRUE(display->get_node<engine::Control>("MainPanel/NextLvl/Infinity")->is_visible());
    // At the top there is no next level to measure against, so the gauge stands full at 10000
    // instead of starting a new range.
    EXPECT_DOUBLE_EQ(display->gauge()->get_value(), display->gauge()->get_max());
    EXPECT_DOUBLE_EQ(display->gauge()->get_max(), 10000.0);
    EXPECT_EQ(animations, (std::vector<std::string>{"new_level"}));
    EXPECT_FALSE(display->get_node<engine::Tween>("ProgressionTween")->is_active());
    // A second animation (a rewarded advert in the menu) never climbs past the top.
    display->show_progress();
    step(100);
    EXPECT_EQ(display->curr_level, 7);
}

TEST_F(LevelCashTest, TotalsAboveTheTopAreCutInTheState) {
    make(12000, 0);
    EXPECT_EQ(g->TOTAL_SCORE, 10000);
    EXPECT_EQ(display->curr_level, 7);
    EXPECT_TRUE(display->get_node<engine::Control>("MainPanel/NextLvl/Infinity")->is_visible());
    g->TOTAL_SCORE = 15000;
    display->show_progress();
    // Checked before any frame runs: show_progress itself cuts the total in G, and the label then
    // ends on the cut figure.
    EXPECT_EQ(g->TOTAL_SCORE, 10000);
    step(100);
    EXPECT_EQ(text("MainPanel/Row/CurrentScore"), "10000 XP");
}

TEST_F(LevelCashTest, UpdateCashShowsTheCashAtOnce) {
    make(0, 900);
    g->CASH = 120;
    // No frame is stepped before the check, so the drop from 900 to 120 has to show without a
    // tween.
    display->update_cash();
    EXPECT_EQ(text("MainPanel/Row/Cash"), "$120");
}

}  // namespace
}  // namespace guitest
