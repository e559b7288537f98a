/*
 * Checks timers by adding them to a tree and stepping frames of 1/60 s, so that time passes only
 * as far as a test says. The table of TimerCase rows covers starting, pausing, stopping and
 * repeating: a row prepares the timer, names a number of frames and gives the state expected
 * afterwards. The separate tests cover restarting, the exact frame of a timeout, and autostart.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "support/case_names.hpp"

using engine::Timer;

namespace {

// One row of the table. Expected values hold after the last frame, and expect_timeouts counts the
// whole run.
struct TimerCase {
    const char* what;
    std::function<void(Timer&)> before;  // acts on the timer before stepping
    int frames;                          // frames of 1/60 s stepped
    bool expect_stopped;
    double expect_left;
    int expect_timeouts;
};

class TimerRules : public ::testing::TestWithParam<TimerCase> {};

}  // namespace

TEST_P(TimerRules, Hold) {
    const TimerCase& c = GetParam();
    engine::SceneTree tree;
    auto* t = tree.root()->make_child<Timer>();
    // Set before the row's own setup, so a row that starts without a positive time runs for 1.0 s.
    t->wait_time = 1.0;
    int timeouts = 0;
    // Connected before the setup too, so a timeout fired by the setup itself would also be
    // counted.
    t->timeout.connect([&] { ++timeouts; });
    c.before(*t);
    for (int i = 0; i < c.frames; ++i) tree.frame(1.0 / 60, 1);
    EXPECT_EQ(t->is_stopped(), c.expect_stopped) << c.what;
    EXPECT_NEAR(t->time_left(), c.expect_left, 1e-6) << c.what;
    EXPECT_EQ(timeouts, c.expect_timeouts) << c.what;
}

// Frames turn into seconds by dividing by 60. For start(0), 30 frames are 0.5 s of the 1.0 s wait,
// leaving 0.5. For the repeating timer, 150 frames are 2.5 s, which gives two timeouts and 0.5 s
// left of the third period.
INSTANTIATE_TEST_SUITE_P(Table, TimerRules,
                         ::testing::Values(TimerCase{"start(0) runs for wait_time",
                                                     [](Timer& t) { t.start(0); }, 30, false, 0.5, 0},
                                           TimerCase{"a positive start becomes the wait time",
                                                     [](Timer& t) { t.start(2.0); }, 60, false, 1.0, 0},
                                           TimerCase{"one-shot fires once and stops",
                                                     [](Timer& t) {
                                                         // Runs for 120 frames, twice the wait time, so a
                                                         // timer that failed to stop would fire a second
                                                         // time.
                                                         t.one_shot = true;
                                                         t.start();
                                                     },
                                                     120, true, 0.0, 1},
                                           TimerCase{"repeating fires each period",
                                                     [](Timer& t) { t.start(); }, 150, false, 0.5, 2},
                                           TimerCase{"paused keeps its remaining time",
                                                     [](Timer& t) {
                                                         // A paused timer is not a stopped one: is_stopped()
                                                         // stays false and the full 1.0 s remains after 90
                                                         // frames.
                                                         t.start();
                                                         t.set_paused(true);
                                                     },
                                                     90, false, 1.0, 0},
                                           TimerCase{"unpausing a never-started timer leaves it stopped",
                                                     [](Timer& t) {
                                                         // Unpausing resumes only what was started, so 90
                                                         // frames pass without a timeout.
                                                         t.set_paused(true);
                                                         t.set_paused(false);
                                                     },
                                                     90, true, 0.0, 0},
                                           TimerCase{"stop forgets the time",
                                                     [](Timer& t) {
                                                         t.start();
                                                         t.stop();
                                                     },
                                                     10, true, 0.0, 0}),
                         testsupport::CaseName{});

TEST(Timer, StartingARunningTimerStartsItOver) {
    engine::SceneTree tree;
    auto* t = tree.root()->make_child<Timer>();
    t->one_shot = true;
    int timeouts = 0;
    t->timeout.connect([&] { ++timeouts; });
    t->start(1.0);
    for (int i = 0; i < 45; ++i) tree.frame(1.0 / 60, 1);
    // Restarts at 0.75 s with the wait time of 1.0 that the earlier start set. After 45 more
    // frames 1.5 s have passed in all, yet nothing has fired and 0.25 s remain, which the last 15
    // frames use up.
    t->start();
    for (int i = 0; i < 45; ++i) tree.frame(1.0 / 60, 1);
    EXPECT_EQ(timeouts, 0);
    EXPECT_NEAR(t->time_left(), 0.25, 1e-6);
    for (int i = 0; i < 15; ++i) tree.frame(1.0 / 60, 1);
    EXPECT_EQ(timeouts, 1);
}

// 1/60 has no exact binary form, so sixty steps taken off 1.0 may leave a tiny remainder. The
// timeout must still come in frame 60 and not slip to 61; the ten extra frames would let a late
// one show its number.
TEST(Timer, SixtyFramesMakeExactlyOneSecond) {
    engine::SceneTree tree;
    auto* t = tree.root()->make_child<Timer>();
    int at_frame = -1;
    t->one_shot = true;
    t->timeout.connect([&] { at_frame = static_cast<int>(tree.frame_count()); });
    t->start(1.0);
    for (int i = 0; i < 70; ++i) tree.frame(1.0 / 60, 1);
    EXPECT_EQ(at_frame, 60);
}

TEST(Timer, AutostartBeginsWhenReady) {
    engine::SceneTree tree;
    auto t = std::make_unique<Timer>();
    t->autostart = true;
    t->wait_time = 0.5;
    // The settings are made before this line, because joining the tree is what makes the timer
    // ready and starts it. No frame has run yet, so the full 0.5 s is left.
    auto* raw = tree.root()->add(std::move(t));
    EXPECT_FALSE(raw->is_stopped());
    EXPECT_NEAR(raw->time_left(), 0.5, 1e-9);
}
