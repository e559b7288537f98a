// The joystick's saved corner is in the frame's units: it is kept on the screen when the run loads it, and a
// corner from another screen (or edited by hand) that lies outside falls back to the default with one log
// line.

#include <gtest/gtest.h>

#include <algorithm>

#include "hud/joystick_ring.hpp"
#include "scenes/joystick_builder.hpp"
#include "support/case_names.hpp"
#include "support/hud_test_support.hpp"

using engine::Vec2;
using quorvel::JoystickRing;

namespace {

struct CornerCase {
    const char* what;
    Vec2 frame;
    Vec2 saved;
    Vec2 placed;  // where the ring goes; a negative x means the default corner
    bool logs;
};

class SavedCorner : public hudtest::HudTree, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(SavedCorner, LoadsInsideTheFrame) {
    const CornerCase& c = GetParam();
    g->SCREEN_SIZE = c.frame;
    g->JOYSTICK_SCALE = 0.6;
    g->JOYSTICK_ALIGN_X = c.saved.x;
    g->JOYSTICK_ALIGN_Y = c.saved.y;
    JoystickRing* ring = add_to_scene(build_joystick())->get_ring();
    ring->set_joystick_pos_and_scale();
    const Vec2 expected = c.placed.x < 0.0f ? JoystickRing::default_position(c.frame) : c.placed;
    EXPECT_NEAR(ring->position.x, expected.x, 0.01f);
    EXPECT_NEAR(ring->position.y, expected.y, 0.01f);
    // What the settings hold is where the ring is.
    EXPECT_NEAR(g->JOYSTICK_ALIGN_X, expected.x, 0.01);
    EXPECT_NEAR(g->JOYSTICK_ALIGN_Y, expected.y, 0.01);
    const auto warnings = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("Joystick corner") != std::string::npos;
    });
    EXPECT_EQ(warnings, c.logs ? 1 : 0);
    if (c.logs) {
        // Loading again finds a good corner and says nothing more.
        ring->set_joystick_pos_and_scale();
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& line) {
                                    return line.find("Joystick corner") != std::string::npos;
                                }),
                  1);
    }
}

// The ring of scale 0.6 is 351 units across.
constexpr float k_half_ring = 585.0f * 0.6f * 0.5f;

INSTANTIATE_TEST_SUITE_P(
    Corners, SavedCorner,
    ::testing::Values(
        CornerCase{"never placed takes the default quietly", {1920, 1080}, {-100, -100}, {-1, 0}, false},
        CornerCase{"a corner inside stays", {1920, 1080}, {1500, 700}, {1500, 700}, false},
        CornerCase{"a 4K corner from pixels falls back", {1920, 1080}, {3000, 2000}, {-1, 0}, true},
        CornerCase{"a corner beyond a 4:3 frame falls back", {1440, 1080}, {1800, 800}, {-1, 0}, true},
        CornerCase{"negative but not the unplaced mark falls back", {1920, 1080}, {-5, 500}, {-1, 0}, true},
        CornerCase{"near the edge moves in so the ring shows whole",
                   {1920, 1080},
                   {1910, 1075},
                   {1920 - k_half_ring, 1080 - k_half_ring},
                   false},
        CornerCase{"the wide frame keeps a corner the reference would not",
                   {2400, 1080},
                   {2100, 800},
                   {2100, 800},
                   false}),
    testsupport::CaseName{});

}  // namespace
