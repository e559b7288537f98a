/*
 * Checks how a finger on the ring becomes the steering output. Touches and drags are queued into
 * the tree, and a step lets the knob follow its finger and write the result to the global state.
 * Offsets are measured in ring units from the centre, so a pixel distance is divided by the ring's
 * scale, and 292.5 units is the full reach. The output is either that share of the reach or a unit
 * vector, depending on the speed control setting. The last table covers where the ring is placed
 * and what is saved.
 */
#include <gtest/gtest.h>

#include "hud/joystick_knob.hpp"
#include "hud/joystick_ring.hpp"
#include "scenes/joystick_builder.hpp"
#include "support/case_names.hpp"
#include "support/hud_test_support.hpp"

using engine::Vec2;
using hudtest::expect_near;
using quorvel::JoystickKnob;
using quorvel::JoystickRing;

namespace {

constexpr Vec2 k_centre{1000.0f, 500.0f};

class Joystick : public hudtest::HudTree {
  protected:
    // Builds the joystick with the ring placed at `k_centre` and scaled by `ring_scale`.
    void build(float ring_scale = 1.0f, bool speed_control = true) {
        // The settings are written before the scene is built because the knob picks its dead zone
        // in its start routine and does not follow a later change.
        g->JOYSTICK_SPEED_CONTROL = speed_control;
        g->JOYSTICK_ALIGN_X = k_centre.x;
        g->JOYSTICK_ALIGN_Y = k_centre.y;
        g->JOYSTICK_SCALE = ring_scale;
        auto* layer = add_to_scene(build_joystick());
        ring = layer->get_ring();
        ring->set_joystick_pos_and_scale();
        knob = ring->get_node<JoystickKnob>("JoystickKnob");
        step();
    }
    // The knob centre's offset from the ring's centre, in ring units.
    Vec2 offset() const { return knob->get_button_pos(); }

    JoystickRing* ring = nullptr;
    JoystickKnob* knob = nullptr;
};

struct DeflectionCase {
    const char* what;
    bool speed_control;
    float ring_scale;
    Vec2 finger;  // offset of the finger from the ring's centre, in frame pixels
    Vec2 output;  // expected G.JOYSTICK_OUTPUT
};

class Deflection : public Joystick, public ::testing::WithParamInterface<DeflectionCase> {};

}  // namespace

TEST_P(Deflection, GivesTheOutputOfItsMode) {
    const DeflectionCase& c = GetParam();
    build(c.ring_scale, c.speed_control);
    touch(0, true, k_centre + c.finger);
    step();
    expect_near(g->JOYSTICK_OUTPUT, c.output, 1e-4f, c.what);
    // The finger holds the knob even in the rows where the dead zone keeps the output at zero.
    EXPECT_EQ(knob->ongoing_drag, 0) << c.what;
}

// With speed control the output is the offset over 292.5: 146.25 gives 0.5, and at scale 0.6 a
// finger 87.75 pixels away is also 146.25 units out. Without it, (30, 40) has length 50 and gives
// (0.6, 0.8). Both dead zones include their limit: 20 units and 1 unit still give zero.
INSTANTIATE_TEST_SUITE_P(
    Modes, Deflection,
    ::testing::Values(
        DeflectionCase{"half the boundary gives half speed", true, 1.0f, {146.25f, 0.0f}, {0.5f, 0.0f}},
        DeflectionCase{
            "the ring's scale maps frame pixels to ring units", true, 0.6f, {0.0f, -87.75f}, {0.0f, -0.5f}},
        DeflectionCase{"the speed dead zone swallows 20 units", true, 1.0f, {20.0f, 0.0f}, {0.0f, 0.0f}},
        DeflectionCase{
            "just past the speed dead zone steers", true, 1.0f, {0.0f, 21.0f}, {0.0f, 21.0f / 292.5f}},
        DeflectionCase{"on the edge the speed is full", true, 1.0f, {-292.5f, 0.0f}, {-1.0f, 0.0f}},
        DeflectionCase{"direction mode gives a unit vector", false, 1.0f, {30.0f, 40.0f}, {0.6f, 0.8f}},
        DeflectionCase{"direction mode reacts past one unit", false, 1.0f, {0.0f, 1.5f}, {0.0f, 1.0f}},
        DeflectionCase{"direction mode ignores one unit", false, 1.0f, {1.0f, 0.0f}, {0.0f, 0.0f}}),
    testsupport::CaseName{});

TEST_F(Joystick, StartsAtRestWithTheRestTint) {
    build();
    // The position is the knob's top left corner, so minus the radius puts its centre on the
    // ring's centre.
    expect_near(knob->position, -knob->radius, 1e-6f);
    EXPECT_EQ(knob->modulate, JoystickKnob::k_rest_tint);
    // Here -1 means that no finger holds the knob; 0 is a valid finger index.
    EXPECT_EQ(knob->ongoing_drag, -1);
    EXPECT_FALSE(knob->is_joystick_active);
    expect_near(g->JOYSTICK_OUTPUT, {0.0f, 0.0f}, 0.0f);
}

TEST_F(Joystick, TouchOutsideTheRingDoesNotTakeTheKnob) {
    build(0.6f);
    // 292.5 ring units at scale 0.6 is 175.5 pixels.
    touch(0, true, k_centre + Vec2{176.0f, 0.0f});
    step();
    EXPECT_EQ(knob->ongoing_drag, -1);
    // A touch outside the ring still marks the joystick as active. Holding the knob is a separate
    // state, kept in ongoing_drag.
    EXPECT_TRUE(knob->is_joystick_active);
    expect_near(offset(), {0.0f, 0.0f}, 1e-4f);
    expect_near(g->JOYSTICK_OUTPUT, {0.0f, 0.0f}, 0.0f);
    EXPECT_EQ(knob->modulate, JoystickKnob::k_rest_tint);
}

TEST_F(Joystick, DragLeavingTheRingKeepsSteeringPinnedToTheEdge) {
    build(0.6f);
    touch(0, true, k_centre + Vec2{30.0f, 0.0f});
    step();
    EXPECT_EQ(knob->modulate, JoystickKnob::k_drag_tint);
    // The finger is 1000 pixels from the centre, far past the 175.5 pixel edge. The direction
    // (-0.6, 0.8) is kept and the length is cut to the full reach.
    drag(0, k_centre + Vec2{-600.0f, 800.0f});
    step();
    EXPECT_EQ(knob->ongoing_drag, 0);
    expect_near(offset(), Vec2{-0.6f, 0.8f} * 292.5f, 1e-2f);
    expect_near(g->JOYSTICK_OUTPUT, {-0.6f, 0.8f}, 1e-4f);
}

// The newest finger inside the ring owns the knob, and from then on the drags and the release of
// the earlier one must have no effect on it.
TEST_F(Joystick, SecondFingerInsideTheRingTakesOver) {
    build();
    touch(0, true, k_centre + Vec2{100.0f, 0.0f});
    step();
    touch(1, true, k_centre + Vec2{0.0f, -200.0f});
    step();
    EXPECT_EQ(knob->ongoing_drag, 1);
    expect_near(g->JOYSTICK_OUTPUT, {0.0f, -200.0f / 292.5f}, 1e-4f);

    // The first finger, now outside the ring, no longer moves the knob, and lifting it releases nothing.
    drag(0, k_centre + Vec2{400.0f, 0.0f});
    touch(0, false, k_centre + Vec2{400.0f, 0.0f});
    step();
    EXPECT_EQ(knob->ongoing_drag, 1);
    expect_near(g->JOYSTICK_OUTPUT, {0.0f, -200.0f / 292.5f}, 1e-4f);

    touch(1, false, k_centre + Vec2{0.0f, -200.0f});
    step();
    EXPECT_EQ(knob->ongoing_drag, -1);
    EXPECT_FALSE(knob->is_joystick_active);
    EXPECT_EQ(knob->modulate, JoystickKnob::k_rest_tint);
}

TEST_F(Joystick, ReleasedKnobSpringsBackAtTheReturnRate) {
    build();
    touch(0, true, k_centre + Vec2{240.0f, 0.0f});
    step();
    touch(0, false, k_centre + Vec2{240.0f, 0.0f});
    step();
    // One frame of 1/60 s closes 20/60 of the distance to rest.
    EXPECT_NEAR(offset().x, 240.0f * (1.0f - 20.0f / 60.0f), 1e-3f);
    // The output drops to zero at once, although the knob itself is still 160 units out on its way
    // back.
    expect_near(g->JOYSTICK_OUTPUT, {0.0f, 0.0f}, 0.0f);
    // Each frame leaves two thirds of the distance, so after 60 more frames the remaining offset
    // is far below the tolerance.
    step(60);
    expect_near(offset(), {0.0f, 0.0f}, 1e-3f);
}

TEST_F(Joystick, HeldKnobDoesNotSpringBack) {
    build();
    touch(0, true, k_centre + Vec2{0.0f, 150.0f});
    step(30);
    expect_near(offset(), {0.0f, 150.0f}, 1e-3f);
}

// The second finger, outside the ring, keeps the joystick active after the first one lifts. Its
// drags make the output follow the returning knob, so steering fades out instead of stopping at
// once.
TEST_F(Joystick, AnotherFingerKeepsTheReturningKnobSteeringUntilTheDeadZone) {
    build();
    touch(0, true, k_centre + Vec2{0.0f, 250.0f});
    touch(1, true, {100.0f, 100.0f});
    step();
    touch(0, false, k_centre + Vec2{0.0f, 250.0f});
    step();
    // Starts above 1, the longest possible output, so the first comparison in the loop passes.
    float last = 2.0f;
    int steering_frames = 0;
    // From 250 units, losing a third per frame, the knob is inside the 20-unit dead zone after
    // seven frames, so 30 frames are plenty.
    for (int i = 0; i < 30; ++i) {
        drag(1, {100.0f, 110.0f + i});
        step();
        const float len = g->JOYSTICK_OUTPUT.length();
        // The output may shrink or stay at zero, but must not grow while the knob returns.
        EXPECT_LE(len, last);
        if (len > 0.0f) {
            ++steering_frames;
            EXPECT_GT(offset().length(), knob->threshold);
            EXPECT_NEAR(len, offset().length() / 292.5f, 1e-4f);
        }
        last = len;
    }
    // Without this check the test would also pass if steering had stopped at the release, since
    // the loop's inner checks would never run.
    EXPECT_GT(steering_frames, 0);
    expect_near(g->JOYSTICK_OUTPUT, {0.0f, 0.0f}, 0.0f);
}

TEST_F(Joystick, VanDialogReleasesTheKnobAndHoldsTheOutputAtZero) {
    build();
    touch(0, true, k_centre + Vec2{200.0f, 0.0f});
    step();
    ASSERT_GT(g->JOYSTICK_OUTPUT.length(), 0.0f);
    g->VAN_DIALOG_STARTED = true;
    step();
    expect_near(g->JOYSTICK_OUTPUT, {0.0f, 0.0f}, 0.0f);
    // The finger is still down and well inside the ring, yet its drag must not take the knob back
    // while the dialog flag is set.
    drag(0, k_centre + Vec2{100.0f, 0.0f});
    step();
    EXPECT_EQ(knob->ongoing_drag, -1);
    EXPECT_FALSE(knob->is_joystick_active);
    EXPECT_EQ(knob->modulate, JoystickKnob::k_rest_tint);
    expect_near(g->JOYSTICK_OUTPUT, {0.0f, 0.0f}, 0.0f);
}

TEST_F(Joystick, DeadZoneFollowsTheModeOnlyAtTheNextStart) {
    build(1.0f, true);
    g->JOYSTICK_SPEED_CONTROL = false;
    touch(0, true, k_centre + Vec2{10.0f, 0.0f});
    step();
    // The formula switched at once, the 20-unit dead zone stays until the start routine runs again.
    expect_near(g->JOYSTICK_OUTPUT, {0.0f, 0.0f}, 0.0f);
    drag(0, k_centre + Vec2{25.0f, 0.0f});
    step();
    // 25 units is past the old dead zone, and the new mode answers with a full unit vector instead
    // of 25 / 292.5.
    expect_near(g->JOYSTICK_OUTPUT, {1.0f, 0.0f}, 1e-6f);
    // Running the start routine again picks up the dead zone of the new mode, so the 10 units that
    // gave nothing before now steer.
    knob->start();
    EXPECT_EQ(knob->threshold, 1.0f);
    drag(0, k_centre + Vec2{10.0f, 0.0f});
    step();
    expect_near(g->JOYSTICK_OUTPUT, {1.0f, 0.0f}, 1e-6f);
}

struct PlacementCase {
    const char* what;
    double align_x, align_y;
    Vec2 screen;
    Vec2 place;
};

class RingPlacement : public hudtest::HudTree, public ::testing::WithParamInterface<PlacementCase> {};

// The place is checked both on the ring and in the settings, since the default corner has to be
// written back in place of the unplaced mark.
TEST_P(RingPlacement, PlacesAndStoresTheRing) {
    const PlacementCase& c = GetParam();
    g->SCREEN_SIZE = c.screen;
    g->JOYSTICK_ALIGN_X = c.align_x;
    g->JOYSTICK_ALIGN_Y = c.align_y;
    g->JOYSTICK_SCALE = 0.75;
    JoystickRing* ring = add_to_scene(build_joystick())->get_ring();
    ring->set_joystick_pos_and_scale();
    expect_near(ring->position, c.place, 1e-3f, c.what);
    EXPECT_NEAR(g->JOYSTICK_ALIGN_X, c.place.x, 1e-3) << c.what;
    EXPECT_NEAR(g->JOYSTICK_ALIGN_Y, c.place.y, 1e-3) << c.what;
    expect_near(ring->scale, {0.75f, 0.75f}, 1e-6f, c.what);
}

// A -100 on either axis marks the joystick as unplaced, and then both axes are replaced, even a
// usable 300. The default corner keeps its distance from the right and bottom edges: 1920 -
// 1563.15 and 2400 - 2043.15 are both 356.85.
INSTANTIATE_TEST_SUITE_P(
    Table, RingPlacement,
    ::testing::Values(
        PlacementCase{
            "a new save takes the default corner", -100.0, -100.0, {1920, 1080}, {1563.15f, 816.75f}},
        PlacementCase{"the corner follows the screen", -100.0, -100.0, {2400, 1080}, {2043.15f, 816.75f}},
        PlacementCase{
            "one unplaced axis is enough for the corner", 300.0, -100.0, {1920, 1080}, {1563.15f, 816.75f}},
        PlacementCase{"a saved place is kept", 320.0, 700.0, {1920, 1080}, {320.0f, 700.0f}}),
    testsupport::CaseName{});
