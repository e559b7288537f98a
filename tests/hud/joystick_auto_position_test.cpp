/*
 * Drives the joystick that appears under the player's finger. A test sends touches into the tree
 * and steps a frame; the visibility layer then either refuses the touch or moves the ring there,
 * saves the place in the global state and shows it. The fixture plays the part of the HUD through
 * callbacks for placing, open panels and button hits. Since the callbacks read the fixture's
 * fields when called, a test can change those fields after build() and before the touch.
 */
#include <gtest/gtest.h>

#include "hud/joystick_knob.hpp"
#include "hud/joystick_ring.hpp"
#include "hud/joystick_visibility.hpp"
#include "scenes/joystick_builder.hpp"
#include "support/case_names.hpp"
#include "support/hud_test_support.hpp"

using engine::Vec2;
using hudtest::expect_near;
using quorvel::JoystickKnob;
using quorvel::JoystickRing;
using quorvel::JoystickVisibility;

namespace {

// A stand-in for the HUD's bonus button: a rectangle that reports its press from the UI's hit-testing,
// after the layers have seen the touch, as the real buttons do.
constexpr engine::Rect2 k_bonus_button{100.0f, 100.0f, 120.0f, 120.0f};

class AutoJoystick : public hudtest::HudTree {
  protected:
    // Saves a place of (1500, 800) before the scene is built, so a test can tell a ring that was
    // moved from one that was left alone. The fixture's callbacks are attached after the first
    // placement.
    void build(bool auto_pos = true) {
        g->JOYSTICK_AUTO_POS = auto_pos;
        g->JOYSTICK_ALIGN_X = 1500.0;
        g->JOYSTICK_ALIGN_Y = 800.0;
        g->JOYSTICK_SCALE = 0.6;
        control = add_to_scene(build_joystick());
        ring = control->get_ring();
        // Called directly and not through the callback, so gui_placements is still 0 when a test
        // begins.
        ring->set_joystick_pos_and_scale();
        control->set_GUI_pos = [this] {
            ++gui_placements;
            ring->set_joystick_pos_and_scale();
        };
        control->are_panels_shown = [this] { return panels_shown; };
        control->is_touch_inside_panel = [this](Vec2 p) { return settings_panel.has_point(p); };
        // Returning true marks the event as taken by the UI. Both press and release are reported
        // only inside the rectangle, so a test has to lift the finger there too for the button to
        // count as released.
        tree.gui_input = [this](const engine::InputEvent& e) {
            if (e.kind != engine::InputKind::ScreenTouch) return false;
            const auto& t = static_cast<const engine::InputEventScreenTouch&>(e);
            if (!k_bonus_button.has_point(t.position)) return false;
            t.pressed ? control->_on_bonus_button_pressed() : control->_on_bonus_button_released();
            return true;
        };
        step();
    }

    JoystickVisibility* control = nullptr;
    JoystickRing* ring = nullptr;
    int gui_placements = 0;
    bool panels_shown = false;
    engine::Rect2 settings_panel;
};

}  // namespace

TEST_F(AutoJoystick, RingWaitsHiddenAndComesUnderATouch) {
    build();
    EXPECT_FALSE(ring->is_visible());
    // The index is 2 and not 0, so the later check shows that the finger's own index was stored.
    touch(2, true, {640.0f, 360.0f});
    step();
    EXPECT_TRUE(ring->is_visible());
    expect_near(ring->position, {640.0f, 360.0f}, 1e-4f);
    // The new place is written back to the settings as well, replacing the saved (1500, 800).
    EXPECT_EQ(g->JOYSTICK_ALIGN_X, 640.0);
    EXPECT_EQ(g->JOYSTICK_ALIGN_Y, 360.0);
    EXPECT_EQ(control->joystick_touch_index, 2);
    EXPECT_EQ(gui_placements, 1);

    // The summoning finger then steers from the ring's centre.
    drag(2, {640.0f, 360.0f - 0.5f * 292.5f * 0.6f});
    step();
    // The finger moved up by 0.5 * 292.5 * 0.6 = 87.75 pixels, half the ring's reach at this
    // scale, and up is negative y.
    expect_near(g->JOYSTICK_OUTPUT, {0.0f, -0.5f}, 1e-4f);

    touch(2, false, {640.0f, 300.0f});
    step();
    EXPECT_FALSE(ring->is_visible());
}

// While the ring is shown it belongs to the finger that called it: a second finger's press must
// not move it, and that finger's release must not hide it.
TEST_F(AutoJoystick, OtherFingersNeitherMoveNorHideTheShownRing) {
    build();
    touch(0, true, {640.0f, 360.0f});
    step();
    touch(1, true, {1500.0f, 200.0f});
    step();
    expect_near(ring->position, {640.0f, 360.0f}, 1e-4f);
    EXPECT_EQ(control->joystick_touch_index, 0);
    touch(1, false, {1500.0f, 200.0f});
    step();
    EXPECT_TRUE(ring->is_visible());
}

struct RefusalCase {
    const char* what;
    // Receives the fixture's own fields by reference and puts them into the state that should
    // block the ring.
    std::function<void(bool& panels, engine::Rect2& settings, quorvel::GlobalState& g)> setup;
    Vec2 at;
};

class AutoJoystickRefuses : public AutoJoystick, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AutoJoystickRefuses, DoesNotSummonTheRing) {
    const RefusalCase& c = GetParam();
    build();
    // Has to run after build(), since the control and its callbacks must exist and the state must
    // change before the touch arrives.
    c.setup(panels_shown, settings_panel, *g);
    touch(0, true, c.at);
    step();
    EXPECT_FALSE(ring->is_visible()) << c.what;
    // A refusal must leave no trace: besides the hidden ring, no placement ran and the saved place
    // is unchanged.
    EXPECT_EQ(gui_placements, 0) << c.what;
    EXPECT_EQ(g->JOYSTICK_ALIGN_X, 1500.0) << c.what;
}

// The first row needs no setup because its point (150, 150) lies inside the bonus button, which
// spans 100 to 220 on both axes. In the third row the panel spans 500 to 900 by 200 to 600 and so
// contains (640, 360).
INSTANTIATE_TEST_SUITE_P(Table, AutoJoystickRefuses,
                         ::testing::Values(RefusalCase{"a bonus button press",
                                                       [](bool&, engine::Rect2&, quorvel::GlobalState&) {},
                                                       {150.0f, 150.0f}},
                                           RefusalCase{"an in-run panel is shown",
                                                       [](bool& panels, engine::Rect2&,
                                                          quorvel::GlobalState&) { panels = true; },
                                                       {640.0f, 360.0f}},
                                           RefusalCase{"a touch inside the joystick settings",
                                                       [](bool&, engine::Rect2& s, quorvel::GlobalState&) {
                                                           s = {500.0f, 200.0f, 400.0f, 400.0f};
                                                       },
                                                       {640.0f, 360.0f}},
                                           RefusalCase{"a Van dialog runs",
                                                       [](bool&, engine::Rect2&, quorvel::GlobalState& g) {
                                                           g.VAN_DIALOG_STARTED = true;
                                                       },
                                                       {640.0f, 360.0f}}),
                         testsupport::CaseName{});

TEST_F(AutoJoystick, HeldBonusButtonKeepsOtherTouchesFromSummoning) {
    build();
    touch(0, true, {150.0f, 150.0f});
    step();
    EXPECT_TRUE(control->is_bonus_pressed);
    // This point summons the ring in other tests; here the finger still held on the button is what
    // blocks it.
    touch(1, true, {640.0f, 360.0f});
    step();
    EXPECT_FALSE(ring->is_visible());
    touch(0, false, {150.0f, 150.0f});
    step();
    EXPECT_FALSE(control->is_bonus_pressed);
    // The same point works again with a new touch once the button is released.
    touch(2, true, {640.0f, 360.0f});
    step();
    EXPECT_TRUE(ring->is_visible());
}

TEST_F(AutoJoystick, TapWithinOneFrameLeavesNoRingBehind) {
    build();
    touch(0, true, {640.0f, 360.0f});
    // Press and release are queued before a single step, so the release must win even though the
    // ring never had a frame of its own in between.
    touch(0, false, {640.0f, 360.0f});
    step();
    EXPECT_FALSE(ring->is_visible());
}

// With automatic placing off, the ring is visible from the start, stays at its saved place and is
// not hidden when a finger lifts.
TEST_F(AutoJoystick, FixedModeIgnoresTouches) {
    build(false);
    EXPECT_TRUE(ring->is_visible());
    touch(0, true, {640.0f, 360.0f});
    step();
    touch(0, false, {640.0f, 360.0f});
    step();
    EXPECT_TRUE(ring->is_visible());
    expect_near(ring->position, {1500.0f, 800.0f}, 1e-4f);
    EXPECT_EQ(gui_placements, 0);
}

TEST_F(AutoJoystick, WithoutAHudTheRingPlacesItself) {
    build();
    // Removing the callback takes the HUD away, so the ring has to apply the place and the 0.6
    // scale on its own.
    control->set_GUI_pos = nullptr;
    touch(0, true, {700.0f, 420.0f});
    step();
    EXPECT_TRUE(ring->is_visible());
    expect_near(ring->position, {700.0f, 420.0f}, 1e-4f);
    expect_near(ring->scale, {0.6f, 0.6f}, 1e-6f);
}
