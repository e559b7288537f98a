/*
 * Checks the easing curves as plain functions, then runs tweens and animation players inside a
 * real scene tree. Time moves only when a test calls tree.frame, here in steps of a sixtieth of a
 * second, so thirty frames are half a second and the expected values follow from frame counts. The
 * setters are lambdas that write into locals of the test, which the checks read between runs.
 * Interpolations added with interpolate are set going by start, while the tween_property chain
 * runs without that call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/core/animation_player.hpp"
#include "engine/core/easing.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"

using engine::Ease;
using engine::Trans;

class EasingEnds : public ::testing::TestWithParam<std::tuple<Trans, Ease>> {};

TEST_P(EasingEnds, StartAtZeroEndAtOne) {
    auto [trans, ease] = GetParam();
    EXPECT_DOUBLE_EQ(engine::ease_value(trans, ease, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(engine::ease_value(trans, ease, 1.0), 1.0);
    // InOut and OutIn join two half-size curves at the middle, so they pass through 0.5 there
    // whatever the curve. In and Out need not: Quad In gives 0.25 at 0.5.
    if (ease == Ease::InOut || ease == Ease::OutIn) {
        EXPECT_NEAR(engine::ease_value(trans, ease, 0.5), 0.5, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EasingEnds,
                         ::testing::Combine(::testing::Values(Trans::Linear, Trans::Sine, Trans::Quad, Trans::Cubic,
                                                              Trans::Quart, Trans::Quint, Trans::Expo, Trans::Circ,
                                                              Trans::Back, Trans::Elastic, Trans::Bounce),
                                            ::testing::Values(Ease::In, Ease::Out, Ease::InOut, Ease::OutIn)),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them distinct, so each name is built from the two
                             // enum numbers.
                             return "trans" + std::to_string(int(std::get<0>(info.param))) + "_ease" +
                                    std::to_string(int(std::get<1>(info.param)));
                         });

TEST(Easing, ShapesAtAQuarter) {
    struct Row {
        Trans trans;
        Ease ease;
        double expected;
    };
    // Expected values are the formulas worked at t = 0.25. Quint InOut is still in its first half,
    // so t is doubled to 0.5, raised to the fifth power and halved: 0.03125 / 2 = 0.015625.
    const Row rows[] = {
        {Trans::Linear, Ease::In, 0.25},
        {Trans::Quad, Ease::In, 0.0625},
        {Trans::Cubic, Ease::Out, 1 - std::pow(0.75, 3)},
        {Trans::Quint, Ease::InOut, std::pow(0.5, 5) / 2},
        {Trans::Sine, Ease::In, 1 - std::cos(0.25 * M_PI / 2)},
        {Trans::Expo, Ease::In, std::pow(2.0, -7.5)},
    };
    for (const auto& r : rows) EXPECT_NEAR(engine::ease_value(r.trans, r.ease, 0.25), r.expected, 1e-9);
    // Back undershoots before it rises; elastic out overshoots past one.
    EXPECT_LT(engine::ease_value(Trans::Back, Ease::In, 0.25), 0.0);
    double peak = 0;
    // The ends are left out because they are fixed at 0 and 1; the overshoot has to show strictly
    // between them.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, engine::ease_value(Trans::Elastic, Ease::Out, i / 100.0));
    EXPECT_GT(peak, 1.0);
}

namespace {
struct TweenFixture : ::testing::Test {
    engine::SceneTree tree;
    // Its initialiser uses tree, so it must stay declared after it.
    engine::Tween* tween = tree.root()->make_child<engine::Tween>();
    void run(int frames) {
        for (int i = 0; i < frames; ++i) tree.frame(1.0 / 60, 1);
    }
};
}  // namespace

TEST_F(TweenFixture, InterpolatesWithDelayAndReportsCompletion) {
    // Starts outside the range 10 to 20, so a value set during the delay would show.
    double v = -1;
    engine::Node target("Target");
    std::vector<std::string> done;
    int all = 0;
    tween->tween_completed.connect([&](engine::Object* o, std::string key) {
        EXPECT_EQ(o, &target);
        done.push_back(key);
    });
    tween->tween_all_completed.connect([&] { ++all; });
    tween->interpolate<double>(&target, "v", [&](double x) { v = x; }, 10.0, 20.0, 1.0, Trans::Linear, Ease::In, 0.5);
    tween->start();
    run(29);
    EXPECT_EQ(v, -1);  // still in its delay
    // Frame 60 is 1.0 s; less the 0.5 s delay, half of the one-second run is done: 10 + 0.5 * 10 =
    // 15.
    run(31);
    EXPECT_NEAR(v, 15.0, 1e-5);
    // Frame 90 is 1.5 s, delay plus duration. The end value must now be reached, not just
    // approached, hence the tighter comparison.
    run(30);
    EXPECT_DOUBLE_EQ(v, 20.0);
    EXPECT_EQ(done, std::vector<std::string>{"v"});
    EXPECT_EQ(all, 1);
    EXPECT_FALSE(tween->is_active());
}

TEST_F(TweenFixture, ChainRunsStepsInTurnAndParallelTogether) {
    engine::Vec2 p;
    float alpha = 0;
    tween->tween_property<engine::Vec2>(nullptr, "p", [&](engine::Vec2 x) { p = x; }, {0, 0}, {100, 0}, 0.5);
    // parallel() sets this step beside the one before it, so both fill the first 30 frames and the
    // third step waits for them.
    tween->parallel().tween_property<float>(nullptr, "a", [&](float a) { alpha = a; }, 0.f, 1.f, 0.5);
    tween->tween_property<engine::Vec2>(nullptr, "p", [&](engine::Vec2 x) { p = x; }, {100, 0}, {100, 100}, 0.5)
        .set_trans(Trans::Quint)
        .set_ease(Ease::InOut);
    run(30);
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(alpha, 1.0f, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-3);
    // 15 frames are half of the 0.5 s step, where Quint InOut stands at 0.5, so y is 50 of 100.
    run(15);
    EXPECT_NEAR(p.y, 50, 1e-3);
    run(15);
    EXPECT_NEAR(p.y, 100, 1e-3);
}

TEST_F(TweenFixture, StopAllDropsEverything) {
    double v = 0;
    tween->interpolate<double>(nullptr, "v", [&](double x) { v = x; }, 0.0, 1.0, 1.0);
    tween->start();
    run(10);
    tween->stop_all();
    // Stopping must leave the value where it was, neither jumping to the end nor going back to the
    // start.
    double frozen = v;
    run(60);
    EXPECT_EQ(v, frozen);
    EXPECT_EQ(tween->pending(), 0u);
}

TEST_F(TweenFixture, TargetFreedMidwayIsNotTouched) {
    auto target = std::make_unique<engine::Node>("T");
    int calls = 0;
    tween->interpolate<double>(target.get(), "v", [&](double) { ++calls; }, 0.0, 1.0, 1.0);
    tween->start();
    run(5);
    int before = calls;
    // The interpolation has most of its second left, so only the target's end can stop the setter
    // calls.
    target.reset();
    run(5);
    EXPECT_EQ(calls, before);
}

TEST(AnimationPlayer, ValueAndCallTracksForwardAndBackward) {
    engine::SceneTree tree;
    auto* player = tree.root()->make_child<engine::AnimationPlayer>();
    float x = -1;
    std::vector<std::string> calls;
    player->add_animation("slide", 1.0)
        .add_track<float>([&](float v) { x = v; }, {{0.0, 0.f}, {1.0, 100.f}})
        .add_call(0.5, [&] { calls.push_back("half"); });
    std::vector<std::string> finished;
    player->animation_finished.connect([&](std::string n) { finished.push_back(n); });
    player->play("slide");
    // play applies the keys at time zero at once, before a frame has run.
    EXPECT_EQ(x, 0.f);
    for (int i = 0; i < 30; ++i) tree.frame(1.0 / 60, 1);
    EXPECT_NEAR(x, 50.f, 1e-3);
    EXPECT_EQ(calls, std::vector<std::string>{"half"});
    // 70 frames in all overrun the one-second length, so x must stop at its last key and the end
    // be reported once.
    for (int i = 0; i < 40; ++i) tree.frame(1.0 / 60, 1);
    EXPECT_EQ(x, 100.f);
    EXPECT_EQ(finished, std::vector<std::string>{"slide"});
    player->play_backwards("slide");
    EXPECT_EQ(x, 100.f);
    // One frame more than the 60 that a second takes. On the way back the call at 0.5 fires again,
    // which makes two calls and two finishes.
    for (int i = 0; i < 61; ++i) tree.frame(1.0 / 60, 1);
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(finished.size(), 2u);
}

TEST(AnimationPlayer, PlaybackSpeedAndLoop) {
    engine::SceneTree tree;
    auto* player = tree.root()->make_child<engine::AnimationPlayer>();
    int loops = 0;
    player->add_animation("spin", 0.5, true).add_call(0.0, [&] { ++loops; });
    player->playback_speed = 2.0;
    player->play("spin");
    // At double speed a 0.5 s pass takes 0.25 s, or 15 frames, so 60 frames wrap at about 15, 30,
    // 45 and 60.
    for (int i = 0; i < 60; ++i) tree.frame(1.0 / 60, 1);
    EXPECT_EQ(loops, 5);  // the start plus four wraps in one second at double speed
    EXPECT_TRUE(player->is_playing());
}
