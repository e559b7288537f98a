// The wing flapper's flap-and-rest cycle and the spinning decoration's turn per physics step.

#include <memory>
#include <vector>

#include "engine/core/timer.hpp"
#include "engine/draw/sprite_frames.hpp"
#include "engine/draw/texture.hpp"
#include "items/spinning_decoration.hpp"
#include "items/underpants.hpp"
#include "support/laser_fixture.hpp"

namespace laser_test {
namespace {

// Checks two decorations by stepping a small tree and measuring what changes. The flapper is built
// by hand with a four-frame animation and its timer, then followed through its two states by
// counting steps until each change. The spinner is checked by the difference in rotation across a
// step. Durations and turns vary, so the tests compare them with bounds and not with exact values.
class DecorationTest : public LaserTree {
  protected:
    quorvel::Underpants* add_flapper(double fps) {
        auto frames = std::make_shared<engine::SpriteFrames>();
        frames->add_animation("standard", fps, true);
        for (int i = 0; i < 4; ++i) frames->add_frame("standard", engine::Texture::create_blank(4, 4));
        auto flapper = std::make_unique<quorvel::Underpants>();
        flapper->frames = frames;
        // Added under this name before the flapper enters the tree, so the timer is already there
        // when the flapper starts up.
        flapper->make_child<engine::Timer>("WingsTimer");
        return add_to_main(std::move(flapper));
    }
};

TEST_F(DecorationTest, WingsFlapThenRestOnTheirFirstFramesAndFlapAgain) {
    quorvel::Underpants* flapper = add_flapper(12.0);
    EXPECT_EQ(flapper->state, "Moving");
    EXPECT_TRUE(flapper->is_playing());
    for (int cycle = 0; cycle < 6; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const int flapping = step_until([&] { return flapper->state == "Stopped"; }, 200);
        // Step counts become seconds through k_frame, and the margin of one and a half frames
        // absorbs the rounding to whole steps.
        EXPECT_GE(flapping * k_frame, 1.0 - 1.5 * k_frame);
        EXPECT_LE(flapping * k_frame, 1.5 + 1.5 * k_frame);
        // The wings beat on until a resting pose comes round, at most one loop of four frames.
        const int settling = step_until([&] { return !flapper->is_playing(); }, 60);
        ASSERT_GE(settling, 0);
        EXPECT_LE(settling * k_frame, 4.0 / 12.0 + 2 * k_frame);
        // The state turns to Stopped first and the animation halts later, on frame 0 or 1.
        EXPECT_LE(flapper->get_frame(), 1);
        const int resting = step_until([&] { return flapper->state == "Moving"; }, 120);
        EXPECT_GE(resting * k_frame, 0.5 - 1.5 * k_frame);
        EXPECT_LE(resting * k_frame, 1.0 + 1.5 * k_frame);
        EXPECT_TRUE(flapper->is_playing());
        // Flapping starts again from the first frame, even if the wings rested on the second.
        EXPECT_EQ(flapper->get_frame(), 0);
    }
}

TEST_F(DecorationTest, SpinnerTurnsClockwiseBetweenTheBoundsEveryPhysicsStep) {
    auto* star = add_to_main(std::make_unique<quorvel::SpinningDecoration>());
    for (int i = 0; i < 50; ++i) {
        const float before = star->rotation;
        step();
        const float turn = star->rotation - before;
        EXPECT_GE(turn, 0.01f - 1e-6f);
        EXPECT_LE(turn, 0.05f + 1e-6f);
    }
    // Three physics steps in one frame turn it three times.
    const float before = star->rotation;
    // One frame with three physics steps must give three turns, so the bounds are three times
    // those of one step: 0.03 and 0.15.
    tree.frame(3 * k_frame, 3);
    EXPECT_GE(star->rotation - before, 0.03f - 1e-6f);
    EXPECT_LE(star->rotation - before, 0.15f + 1e-6f);
}

}  // namespace
}  // namespace laser_test
