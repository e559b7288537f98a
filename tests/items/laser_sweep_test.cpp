// The laser divider's event: where the beam stands, which way and how far it sweeps, how long that takes,
// and that each event ends with exactly one `laser_disabled`.

#include <cmath>
#include <string>

#include "engine/core/animation_player.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "items/laser.hpp"
#include "items/laser_beam.hpp"
#include "items/laser_container.hpp"
#include "items/laser_divider.hpp"
#include "scenes/laser_builder.hpp"
#include "support/laser_fixture.hpp"

namespace laser_test {
namespace {

using quorvel::Laser;

// Shared by the sweep, edge and timing tests. Each test calls build() itself, because the screen
// size and time factor have to be in G before the divider is added.
class LaserSweepTest : public LaserTree {
  protected:
    /// Builds the laser divider under the stand-in run root, with the screen and time factor given.
    void build(engine::Vec2 screen = {1920.0f, 1080.0f}, double time_mult = 1.0) {
        g->SCREEN_SIZE = screen;
        g->LASER_TIME_MULT = time_mult;
        container = add_to_main(build_laser_divider());
        divider = container->get_node<quorvel::LaserDivider>("LaserDivider");
        // ASSERT_* leaves the function with a bare return, so this helper has to stay void.
        ASSERT_NE(divider, nullptr);
        laser = divider->get_laser();
        ASSERT_NE(laser, nullptr);
        // The run answers the event's end by switching the laser off once more.
        laser->laser_disabled.connect([this] {
            ++disabled_count;
            divider->disable_all();
        });
    }

    /// Steps until the beam has appeared and its first sweep runs; returns the frames it took.
    int step_until_sweeping() {
        return step_until([this] { return laser->get_state() == Laser::State::Sweeping; });
    }

    quorvel::LaserContainer* container = nullptr;
    quorvel::LaserDivider* divider = nullptr;
    Laser* laser = nullptr;
    // Runs on over the whole test; neither build() nor a new event resets it, so the two-event
    // test compares it with the event number.
    int disabled_count = 0;
};

TEST_F(LaserSweepTest, StartsHiddenAndLogsTheContainerSize) {
    build();
    EXPECT_FALSE(laser->visible);
    EXPECT_EQ(laser->get_state(), Laser::State::Hidden);
    EXPECT_TRUE(laser->get_beam_shape()->is_disabled());
    EXPECT_EQ(lines_starting("Laser divider container size: 1920 x 1080").size(), 1u);
    EXPECT_EQ(laser->get_beam_area()->get_name(), "LaserBeamArea");
}

TEST_F(LaserSweepTest, FourSweepsThenExactlyOneLaserDisabledPerEvent) {
    build();
    for (int event = 1; event <= 2; ++event) {
        SCOPED_TRACE("event " + std::to_string(event));
        log.clear();
        divider->set_new_pos();
        EXPECT_TRUE(laser->visible);
        EXPECT_EQ(laser->moves_counter, 0);
        ASSERT_GE(step_until([this, event] { return disabled_count == event; }, 60 * 30), 0);
        EXPECT_EQ(laser->moves_counter, Laser::MAX_MOVES);
        EXPECT_EQ(lines_starting("CURRENT POS: ").size(), 4u);
        EXPECT_EQ(lines_starting("TARGET POS: ").size(), 4u);
        EXPECT_EQ(laser->get_state(), Laser::State::Disabling);
        EXPECT_EQ(laser->get_beam_animation()->current_animation(), "disabling");
        // Long after the end nothing more happens, and the beam is left invisible though the laser is shown.
        step(60 * 12);
        EXPECT_EQ(disabled_count, event);
        EXPECT_EQ(laser->moves_counter, Laser::MAX_MOVES);
        EXPECT_TRUE(laser->visible);
        EXPECT_FALSE(laser->get_beam()->is_showing());
        EXPECT_TRUE(laser->get_beam_shape()->is_disabled());
    }
}

// The bands are fractions of the screen's outline, walked clockwise from the top left corner. On
// 1920 x 1080 that is 6000 units with corners at 0.32, 0.5 and 0.82, so the four bands lie on the
// top, right, bottom and left edge in turn, none nearer than 240 units to a corner.
TEST_F(LaserSweepTest, EachEventDrawsItsOffsetsInTheirBandsAndATiltWithinFiveDegrees) {
    build();
    for (int event = 0; event < 40; ++event) {
        laser->set_new_pos();
        EXPECT_GE(laser->rnd_1, 0.04);
        EXPECT_LE(laser->rnd_1, 0.2);
        EXPECT_GE(laser->rnd_2, 0.37);
        EXPECT_LE(laser->rnd_2, 0.43);
        EXPECT_GE(laser->rnd_3, 0.56);
        EXPECT_LE(laser->rnd_3, 0.75);
        EXPECT_GE(laser->rnd_4, 0.87);
        EXPECT_LE(laser->rnd_4, 0.94);
        const float unit = laser->get_follower()->get_unit_offset();
        const bool on_a_drawn_offset =
            std::abs(unit - laser->rnd_1) < 1e-4 || std::abs(unit - laser->rnd_2) < 1e-4 ||
            std::abs(unit - laser->rnd_3) < 1e-4 || std::abs(unit - laser->rnd_4) < 1e-4;
        EXPECT_TRUE(on_a_drawn_offset) << unit;
        // The beam points into the screen, turned at most 5 degrees off the edge's normal.
        const engine::Vec2 dir =
            engine::Vec2{1.0f, 0.0f}.rotated(laser->get_beam_area()->get_global_rotation());
        const engine::Vec2 root = laser->get_beam_area()->get_global_position();
        const engine::Vec2 inward = (engine::Vec2{960.0f, 540.0f} - root).normalized();
        EXPECT_GT(dir.dot(inward), 0.0f);
        engine::Vec2 normal;
        if (root.y < 1.0f)
            normal = {0.0f, 1.0f};
        else if (root.y > 1079.0f)
            normal = {0.0f, -1.0f};
        else if (root.x < 1.0f)
            normal = {1.0f, 0.0f};
        else
            normal = {-1.0f, 0.0f};
        // For unit vectors the dot product is the cosine of the angle between them, so 5 degrees
        // gives a floor of about 0.9962; the 1e-5 absorbs float rounding at full tilt.
        EXPECT_GE(dir.dot(normal), std::cos(engine::deg2rad(5.0f)) - 1e-5f);
    }
}

// One beam placement and its first sweep. The start follows from unit_offset on the 6000-unit
// outline of the 1920 x 1080 reference frame: 0.4 gives 2400, which is the 1920 of the top edge
// plus 480 down the right side, so (1920, 480). The target is 85 % or 15 % along the edge,
// whichever lies across the middle.
struct EdgeCase {
    const char* name;
    engine::Vec2 screen;
    float unit_offset;
    engine::Vec2 start;  // reference frame
    const char* axis;
    engine::Vec2 target;  // reference frame
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from LaserSweepTest.
class LaserEdgeTest : public LaserSweepTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(LaserEdgeTest, SweepsAlongItsEdgeToTheFarSide) {
    const EdgeCase& c = GetParam();
    build(c.screen);
    laser->place_beam(c.unit_offset, 0.0f);
    EXPECT_NEAR(laser->reference_position().x, c.start.x, 0.05f);
    EXPECT_NEAR(laser->reference_position().y, c.start.y, 0.05f);
    // On the real screen the root stands on the matching edge.
    const engine::Vec2 root = laser->get_beam_area()->get_global_position();
    // Each axis scales on its own: on the 2400 x 1080 screen a reference x of 600 must land at 600
    // * 2400 / 1920 = 750, with y unchanged.
    EXPECT_NEAR(root.x, c.start.x * c.screen.x / 1920.0f, 0.1f);
    EXPECT_NEAR(root.y, c.start.y * c.screen.y / 1080.0f, 0.1f);
    ASSERT_GE(step_until_sweeping(), 0);
    EXPECT_EQ(laser->axis, c.axis);
    // The position is read in the frame the counter rises. From 600 to 1632 in 2.5 s is about 7
    // units a frame at 60 frames a second, so the 0.05 allowance holds only if the next sweep has
    // not moved the beam yet.
    ASSERT_GE(step_until([this] { return laser->moves_counter == 1; }), 0);
    EXPECT_NEAR(laser->reference_position().x, c.target.x, 0.05f);
    EXPECT_NEAR(laser->reference_position().y, c.target.y, 0.05f);
    // The second sweep comes back past the middle to the other side.
    ASSERT_GE(step_until([this] { return laser->moves_counter == 2; }), 0);
    // Made into a std::string because == on two char pointers would compare addresses, not text.
    const bool along_x = std::string(c.axis) == "x";
    const float back = along_x ? laser->reference_position().x : laser->reference_position().y;
    const float there = along_x ? c.target.x : c.target.y;
    const float full = along_x ? 1920.0f : 1080.0f;
    EXPECT_NEAR(back, full - there, 0.05f);
}

// Covers both halves of each edge. The lambda makes the case name part of the test name, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Edges, LaserEdgeTest,
    ::testing::Values(
        EdgeCase{"TopLeftHalf", {1920, 1080}, 0.1f, {600, 0}, "x", {1632, 0}},
        EdgeCase{"TopRightHalf", {1920, 1080}, 0.25f, {1500, 0}, "x", {288, 0}},
        EdgeCase{"RightUpperHalf", {1920, 1080}, 0.4f, {1920, 480}, "y", {1920, 918}},
        EdgeCase{"RightLowerHalf", {1920, 1080}, 0.45f, {1920, 780}, "y", {1920, 162}},
        EdgeCase{"BottomRightHalf", {1920, 1080}, 0.6f, {1320, 1080}, "x", {288, 1080}},
        EdgeCase{"BottomLeftHalf", {1920, 1080}, 0.7f, {720, 1080}, "x", {1632, 1080}},
        EdgeCase{"LeftLowerHalf", {1920, 1080}, 0.9f, {0, 600}, "y", {0, 162}},
        EdgeCase{"LeftUpperHalf", {1920, 1080}, 0.93f, {0, 420}, "y", {0, 918}},
        // Wider, taller and smaller screens: the path stretches to their edges and the rule stays the same.
        EdgeCase{"WidePhoneTop", {2400, 1080}, 0.1f, {600, 0}, "x", {1632, 0}},
        EdgeCase{"TallTabletBottom", {1920, 1440}, 0.6f, {1320, 1080}, "x", {288, 1080}},
        EdgeCase{"TallTabletRight", {1920, 1440}, 0.45f, {1920, 780}, "y", {1920, 162}},
        EdgeCase{"SmallScreenLeft", {1280, 720}, 0.9f, {0, 600}, "y", {0, 162}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(LaserSweepTest, SweepRuleOnTheMiddleAndOnTheEdgeLines) {
    build();
    struct Case {
        engine::Vec2 reference;
        engine::Vec2 screen;
        const char* axis;
        engine::Vec2 target;
    };
    // Reference and screen points match because the screen is 1920 x 1080. The last row, 1.5
    // pixels below the top line, no longer counts as that edge: it moves along y, keeps x at 700,
    // and goes to 918 as it starts above the middle.
    const Case cases[] = {
        // Exactly on the middle counts as left of it (or above it): the sweep goes to 85 %.
        {{960, 0}, {960, 0}, "x", {1632, 0}},
        {{960.5f, 0}, {960.5f, 0}, "x", {288, 0}},
        {{1920, 540}, {1920, 540}, "y", {1920, 918}},
        {{0, 540.5f}, {0, 540.5f}, "y", {0, 162}},
        // Up to one pixel off the top or bottom line still counts as that edge.
        {{700, 1}, {700, 1}, "x", {1632, 1}},
        {{700, 1079}, {700, 1079}, "x", {1632, 1079}},
        {{700, 1.5f}, {700, 1.5f}, "y", {700, 918}},
    };
    for (const Case& c : cases) {
        const Laser::Sweep s = laser->sweep_for(c.reference, c.screen, {1920, 1080}, 1.0);
        EXPECT_EQ(s.axis, c.axis) << c.reference.x << ", " << c.reference.y;
        EXPECT_NEAR(s.target.x, c.target.x, 1e-3f);
        EXPECT_NEAR(s.target.y, c.target.y, 1e-3f);
    }
}

struct TimingCase {
    const char* name;
    engine::Vec2 screen;
    double time_mult;
    float unit_offset;
    double sweep_seconds;
};

class LaserTimingTest : public LaserSweepTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(LaserTimingTest, AppearingAndSweepsFollowTheScreenAndTheModeFactor) {
    const TimingCase& c = GetParam();
    build(c.screen, c.time_mult);
    EXPECT_NEAR(laser->get_beam_animation()->playback_speed, 1.0 / c.time_mult, 1e-9);
    laser->place_beam(c.unit_offset, 0.0f);
    // A factor below 1 shortens the event: 0.45 plays the animation at about 2.22 times its speed,
    // and appearing takes 0.63 s.
    const double appearing = 1.4 * c.time_mult;
    const int appear_frames = step_until_sweeping();
    EXPECT_NEAR(appear_frames * k_frame, appearing, 2.5 * k_frame);
    for (int move = 1; move <= Laser::MAX_MOVES; ++move) {
        // Each wait starts where the last one ended, so the count covers one sweep alone. The
        // slack is there because a sweep's end is only seen on a whole frame.
        const int frames = step_until([this, move] { return laser->moves_counter == move; });
        EXPECT_NEAR(frames * k_frame, c.sweep_seconds, 2.5 * k_frame) << "sweep " << move;
    }
    // No step runs after the last sweep is counted, so the signal must come in that same frame.
    EXPECT_EQ(disabled_count, 1);
}

// A sweep takes 2.5 s along the top or bottom and 2.0 s along a side, times the edge's length over
// its reference length, times the factor. BottomOnWideScreen gives 2.5 * 2400 / 1920 * 0.7 =
// 2.1875 s.
INSTANTIATE_TEST_SUITE_P(
    Timings, LaserTimingTest,
    ::testing::Values(TimingCase{"TopAtFactorOne", {1920, 1080}, 1.0, 0.1f, 2.5},
                      TimingCase{"SideAtFactorOne", {1920, 1080}, 1.0, 0.4f, 2.0},
                      TimingCase{"TopAtGoldenFactor", {1920, 1080}, 0.45, 0.1f, 2.5 * 0.45},
                      TimingCase{"BottomOnWideScreen", {2400, 1080}, 0.7, 0.6f, 2.5 * 1.25 * 0.7},
                      TimingCase{"SideOnTallScreen", {1920, 1440}, 1.0, 0.9f, 2.0 * 1440.0 / 1080.0}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(LaserSweepTest, BeamIsStraightAndCrossesTheWholeScreenOnAnyShape) {
    for (engine::Vec2 screen : {engine::Vec2{1920, 1080}, engine::Vec2{2400, 1080}, engine::Vec2{1440, 1080},
                                engine::Vec2{1920, 1440}, engine::Vec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        // The container is null on the first pass. Later, queue_free() only marks the old divider,
        // and the step lets it go before build() adds the next one.
        if (container) container->queue_free();
        step();
        build(screen);
        for (float unit : {0.1f, 0.4f, 0.6f, 0.9f}) {
            for (float tilt : {-5.0f, 5.0f}) {
                laser->place_beam(unit, tilt);
                engine::Area2D* area = laser->get_beam_area();
                // The mount undoes the path's stretch: the beam is drawn in screen pixels.
                const engine::Vec2 scale = area->get_global_scale();
                // A 2400 x 1080 screen stretches the path by 1.25 in x and 1 in y. Passed on to
                // the beam, that would distort its length and tilt.
                EXPECT_NEAR(scale.x, 1.0f, 1e-4f);
                EXPECT_NEAR(scale.y, 1.0f, 1e-4f);
                // Its far end lies beyond the opposite side of the screen.
                const engine::Vec2 far = area->to_global({laser->get_beam()->width, 0.0f});
                const bool outside =
                    far.x <= 0.5f || far.x >= screen.x - 0.5f || far.y <= 0.5f || far.y >= screen.y - 0.5f;
                EXPECT_TRUE(outside) << far.x << ", " << far.y;
                const engine::Vec2 root = area->get_global_position();
                const engine::Vec2 across = far - root;
                // The check above would also pass for a beam of no length, whose far end is still
                // on its own edge. So the beam must span more than the screen's shorter side,
                // summed over x and y.
                EXPECT_GT(std::abs(across.x) + std::abs(across.y), std::min(screen.x, screen.y));
            }
        }
    }
}

}  // namespace
}  // namespace laser_test
