// Steering, turning, wrapping and clamping against the camera's view, size by health, drain and the idle
// remark.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "player/character.hpp"
#include "player/eyes.hpp"
#include "player_test_support.hpp"
#include "support/case_names.hpp"

using playertest::PlayerTree;

namespace {

// Puts a newly built player into a chosen state, runs headless frames and compares his position,
// heading, size, health and tint with worked-out values. Input reaches him through G's stick value
// and queued keys and takes effect in the next step, so checks follow a step unless they concern
// what spawn or a direct call does at once. Values he takes while being built, such as the
// lifetime and the speed factor, have to be in G before spawn, and the player pointer is null
// until then.
struct EdgeCase {
    const char* what;
    std::function<void(quorvel::GlobalState&, quorvel::Player&)> setup;
    engine::Vec2 start;
    engine::Vec2 expected;
};

class Edges : public PlayerTree, public ::testing::WithParamInterface<EdgeCase> {};

// Changes nothing: the rows using it expect a wrap, so they rely on a new player having wraparound
// on.
void wrap_on(quorvel::GlobalState&, quorvel::Player&) {}
void wrap_off(quorvel::GlobalState&, quorvel::Player& p) {
    p.disable_teleporting();
}

// The boss fight with its left border at x = 700.
std::function<void(quorvel::GlobalState&, quorvel::Player&)> in_fight(bool wrap) {
    // Takes wrap by value, since the returned function stays in the table after in_fight has
    // returned.
    return [wrap](quorvel::GlobalState& g, quorvel::Player& p) {
        g.VAN_FIGHT_STARTED = true;
        g.LEFT_BORDER_POS_X = 700.0;
        p.should_teleporting = wrap;
    };
}

// Sets no border of its own, so the two dialog rows differ in the wraparound alone.
std::function<void(quorvel::GlobalState&, quorvel::Player&)> in_dialog(bool wrap) {
    return [wrap](quorvel::GlobalState& g, quorvel::Player& p) {
        g.VAN_DIALOG_STARTED = true;
        p.should_teleporting = wrap;
    };
}

}  // namespace

// The camera looks at the screen's centre zoomed in by half: the view runs from (480, 270) to (1440, 810).
TEST_P(Edges, AgainstAZoomedView) {
    const EdgeCase& c = GetParam();
    spawn();
    // Half zoom shrinks the 1920x1080 screen to a 960x540 view, so the edges lie 480 and 270 from
    // the centre.
    g->CAM_ZOOM = {0.5f, 0.5f};
    c.setup(*g, *player);
    // Placed directly with no input, so whatever the step moves comes from the edge handling.
    player->position = c.start;
    step();
    EXPECT_FLOAT_EQ(player->position.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(player->position.y, c.expected.y) << c.what;
    // G must hold the corrected position: a start at x = 1500 with wrapping on has to be published
    // as 480.
    EXPECT_EQ(g->PLAYER_CORDINATES, player->position) << c.what;
}

// A wrap lands exactly on the far edge and drops the overshoot: 1500 is 60 past 1440 yet arrives
// at 480, not 540. In the fight 650 is inside the view but left of the border at 700, so it wraps
// to 1440; without wrapping, 600 is held at 700.
INSTANTIATE_TEST_SUITE_P(
    Table, Edges,
    ::testing::Values(
        EdgeCase{"inside stays", wrap_on, {700, 400}, {700, 400}},
        EdgeCase{"past the right edge wraps to the left", wrap_on, {1500, 540}, {480, 540}},
        EdgeCase{"past the left edge wraps to the right", wrap_on, {400, 540}, {1440, 540}},
        EdgeCase{"past the bottom wraps to the top", wrap_on, {960, 900}, {960, 270}},
        EdgeCase{"past the top wraps to the bottom", wrap_on, {960, 200}, {960, 810}},
        EdgeCase{"past a corner wraps on both axes", wrap_on, {1500, 900}, {480, 270}},
        // Standing on an edge must not throw the player to the other one and back every frame.
        EdgeCase{"on the edge stays", wrap_on, {1440, 810}, {1440, 810}},
        EdgeCase{"wrap off clamps", wrap_off, {1500, 100}, {1440, 270}},
        EdgeCase{"the fight's left border replaces the view's", in_fight(false), {600, 540}, {700, 540}},
        EdgeCase{"wrapping in the fight lands past the border", in_fight(true), {650, 540}, {1440, 540}},
        EdgeCase{"a dialog lifts the clamp", in_dialog(false), {1600, 900}, {1600, 900}},
        EdgeCase{"a dialog keeps the wraparound", in_dialog(true), {1600, 540}, {480, 540}}),
    testsupport::CaseName{});

namespace {

struct SteerCase {
    const char* what;
    std::vector<std::string> keys;
    engine::Vec2 stick;
    double speed_mult;
    engine::Vec2 expected_step;  // in units of the base speed
};

class Steering : public PlayerTree, public ::testing::WithParamInterface<SteerCase> {};

}  // namespace

TEST_P(Steering, OneStep) {
    const SteerCase& c = GetParam();
    // Has to precede spawn, which already works the factor into the player's speed.
    g->PLAYER_SPEED_MULT = c.speed_mult;
    PlayerLayout layout;
    layout.std_max_speed = 10.0f;
    spawn(layout);
    step();
    const engine::Vec2 before = player->position;
    for (const auto& k : c.keys) key(k, true);
    g->JOYSTICK_OUTPUT = c.stick;
    step();
    // Dividing by the base speed times the factor leaves a pure direction: at 1.5 the W key moves
    // him 15 up in one frame, which still reads as -1.
    const engine::Vec2 moved = (player->position - before) / (10.0f * static_cast<float>(c.speed_mult));
    // Floats near 960 are about 6e-5 apart, or 6e-6 after the division by 10, so a tighter
    // tolerance than 1e-5 could fail on rounding alone.
    EXPECT_NEAR(moved.x, c.expected_step.x, 1e-5) << c.what;
    EXPECT_NEAR(moved.y, c.expected_step.y, 1e-5) << c.what;
}

// Only input longer than one is shortened: (3, 4) has length 5 and becomes (0.6, 0.8), while (0.5,
// 0) stays as it is. Stick and keys don't add up, or D with the stick up would give a diagonal.
INSTANTIATE_TEST_SUITE_P(
    Table, Steering,
    ::testing::Values(SteerCase{"full stick", {}, {1, 0}, 1.0, {1, 0}},
                      SteerCase{"half a stick moves at half speed", {}, {0.5f, 0}, 1.0, {0.5f, 0}},
                      SteerCase{"an over-long stick is cut to one", {}, {3, 4}, 1.0, {0.6f, 0.8f}},
                      SteerCase{
                          "two keys make a unit diagonal", {"D", "S"}, {}, 1.0, {0.70710678f, 0.70710678f}},
                      SteerCase{"arrow keys steer too", {"Up"}, {}, 1.0, {0, -1}},
                      SteerCase{"opposite keys cancel", {"A", "D"}, {}, 1.0, {0, 0}},
                      SteerCase{"a deflected stick wins over a key", {"D"}, {0, -1}, 1.0, {0, -1}},
                      SteerCase{"the level's speed factor", {"W"}, {}, 1.5, {0, -1}}),
    testsupport::CaseName{});

TEST_F(PlayerTree, ControlsFreezeInDialogsAfterTheFightAndAtDeath) {
    spawn();
    // Held over for all the rows, so a single frame that isn't frozen would move him.
    g->JOYSTICK_OUTPUT = {1, 0};
    // Death comes last because the loop clears only the two flags; a row after it would stand
    // still whatever its own freeze did.
    const std::vector<std::pair<const char*, std::function<void()>>> freezes = {
        {"dialog", [&] { g->VAN_DIALOG_STARTED = true; }},
        {"blocked after the first fight", [&] { player->block_controls_after_first_fight = true; }},
        {"dead", [&] { player->dead(); }},
    };
    for (const auto& [what, freeze] : freezes) {
        g->VAN_DIALOG_STARTED = false;
        player->block_controls_after_first_fight = false;
        freeze();
        const engine::Vec2 before = player->position;
        step(5);
        EXPECT_EQ(player->position, before) << what;
    }
}

TEST_F(PlayerTree, TurnsToItsHeadingAndMirrorsPastAQuarterTurn) {
    spawn();
    struct Row {
        engine::Vec2 stick;
        float degrees;
        float area_y_scale;
        int eyes_frame;
    };
    // Angles grow clockwise on screen, as y points down: (0, 1) is 90. Exactly 90 is not mirrored
    // yet, while 180 and -126.87 are. The eyes go by how far the stick is pushed, not by the
    // angle: frame 1 at length 1, frame 0 at about 0.28.
    for (Row r : {Row{{-1, 0}, 180, -1, 1}, Row{{0, 1}, 90, 1, 1}, Row{{0.2f, 0.2f}, 45, 1, 0},
                  Row{{-0.6f, -0.8f}, -126.869896f, -1, 1}}) {
        g->JOYSTICK_OUTPUT = r.stick;
        step();
        EXPECT_NEAR(player->get_rotation_degrees(), r.degrees, 1e-3) << r.stick.x << "," << r.stick.y;
        EXPECT_EQ(player->player_area()->scale.y, r.area_y_scale) << r.stick.x << "," << r.stick.y;
        EXPECT_EQ(player->figure()->eyes()->get_frame(), r.eyes_frame) << r.stick.x << "," << r.stick.y;
    }
    g->JOYSTICK_OUTPUT = {};
    step();
    EXPECT_NEAR(player->get_rotation_degrees(), -126.869896f, 1e-3) << "a resting stick keeps the heading";
    EXPECT_EQ(player->figure()->eyes()->get_frame(), 0);
}

TEST_F(PlayerTree, IdleRemarkOncePerStillness) {
    g->IS_GAME_STARTED = true;
    spawn();
    // The remark is due after three seconds of stillness: 179 frames of 1/60 s fall just short,
    // and two more pass the mark with a frame to spare for rounding.
    step(179);
    EXPECT_TRUE(remarks().empty());
    step(2);
    ASSERT_EQ(remarks().size(), 1u);
    EXPECT_EQ(remarks()[0], (std::pair<std::string, int>{"comp_low_flex", 0}));
    step(60 * 10);
    EXPECT_EQ(remarks().size(), 1u) << "not repeated while still";
    g->JOYSTICK_OUTPUT = {0.5f, 0};
    step();
    g->JOYSTICK_OUTPUT = {};
    step(60 * 3 + 2);
    EXPECT_EQ(remarks().size(), 2u) << "again after moving and stopping";
    // Moving again first makes a new remark possible, so the silence that follows is down to the
    // dialog.
    g->JOYSTICK_OUTPUT = {0.5f, 0};
    step();
    g->JOYSTICK_OUTPUT = {};
    g->VAN_DIALOG_STARTED = true;
    step(60 * 5);
    EXPECT_EQ(remarks().size(), 2u) << "never in a dialog";
}

TEST_F(PlayerTree, SizeFollowsHealthAndEventsModeLetsItGrow) {
    g->PLAYER_LIVETIME = 4.0;
    PlayerLayout layout;
    layout.max_player_scale = 1.0f;
    layout.min_player_scale = 0.5f;
    spawn(layout);
    player->player_current_hp = 1.0;
    step();
    // One of four health points is a quarter, and a quarter of the way from 0.5 to 1.0 is 0.625.
    EXPECT_FLOAT_EQ(player->scale.x, 0.625f);
    EXPECT_FLOAT_EQ(player->scale.y, 0.625f);

    g->GAME_MODE = "EVENTS";
    g->IS_GAME_STARTED = true;
    // Takes health from 1 to 7, past the maximum of 4, so the size may exceed max_player_scale.
    player->add_hp(6.0);
    step(60);
    EXPECT_DOUBLE_EQ(player->get_current_hp(), 7.0) << "no drain and no bound";
    EXPECT_GT(player->scale.x, 1.0f);
    player->reset_and_stop_hp_timer();
    EXPECT_DOUBLE_EQ(player->get_current_hp(), 4.0);
    // Read after the reset, so the next step must leave the size alone although health has changed
    // to 4.
    const float frozen = player->scale.x;
    step();
    EXPECT_FLOAT_EQ(player->scale.x, frozen) << "size changes stay off until the drain restarts";
    player->start_hp_timer();
    step();
    EXPECT_FLOAT_EQ(player->scale.x, 1.0f);
}

TEST_F(PlayerTree, DrainRunsOnTheFrameTimeAndScalesWithTheScreen) {
    g->PLAYER_LIVETIME = 3.0;
    g->SCREEN_SIZE = {960.0f, 540.0f};  // a quarter of the reference area
    g->CAM_POS = {480.0f, 270.0f};
    g->IS_GAME_STARTED = true;
    spawn();
    EXPECT_DOUBLE_EQ(player->PLAYER_MAX_HP, 0.75);
    // Health changes are scaled by the screen too: -2 times a quarter takes 0.5 off 0.75.
    player->add_hp(-0.5 / 0.25);
    EXPECT_DOUBLE_EQ(player->get_current_hp(), 0.25);
    player->set_hp_multiplier(0.5);
    step(6);
    // Six frames are 0.1 s, and at half rate they drain 0.05 from 0.25.
    EXPECT_NEAR(player->get_current_hp(), 0.2, 1e-9);
    player->add_hp(100.0);
    step();
    EXPECT_DOUBLE_EQ(player->get_current_hp(), 0.75) << "the drain bounds health by the maximum";
    g->PLAYER_LIVETIME = 5.0;
    player->set_new_livitime();
    // A new lifetime raises the maximum to 5 * 0.25 = 1.25 but does not refill current health.
    EXPECT_DOUBLE_EQ(player->PLAYER_MAX_HP, 1.25);
    EXPECT_DOUBLE_EQ(player->get_current_hp(), 0.75);
}

TEST_F(PlayerTree, StartsCentredWithTheRunsStockAndSpeed) {
    g->START_MAGNET_QUANTITY = 2;
    g->START_SHIELD_QUANTITY = 1;
    g->PLAYER_SPEED_MULT = 1.2;
    g->PLAYER_LIVETIME = 8.0;
    g->BACKGROUND_COLORS = {0.5, 0.6, 0.7};
    PlayerLayout layout;
    layout.std_max_speed = 10.0f;
    spawn(layout);
    // No step has run yet, so all of this must be in place when spawn returns.
    EXPECT_EQ(player->position, engine::Vec2(960, 540));
    EXPECT_EQ(player->magnet_bonus_quantity, 2);
    EXPECT_EQ(player->shield_bonus_quantity, 1);
    EXPECT_FLOAT_EQ(player->speed, 12.0f);
    EXPECT_DOUBLE_EQ(player->get_current_hp(), 8.0);
    EXPECT_FLOAT_EQ(player->figure()->scale.x, 0.6f);
    EXPECT_EQ(player->figure()->modulate, engine::Color(0.5f, 0.6f, 0.7f));
    EXPECT_EQ(logged("GLOBALS_SETTED"), 1);
}

TEST_F(PlayerTree, FigureTakesTheBackgroundTintOrTheFlexWhite) {
    spawn();
    g->BACKGROUND_COLORS = {0.2, 0.4, 0.8};
    step();
    EXPECT_EQ(player->figure()->modulate, engine::Color(0.2f, 0.4f, 0.8f));
    g->FLEX_EFFECT_COLORED_WHITE = true;
    step();
    EXPECT_EQ(player->figure()->modulate, engine::Color(1.25f, 1.25f, 1.25f));
    g->FLEX_EFFECT_COLORED_WHITE = false;
    // Switched together with the flex flag, before any step, so the white is what gets held; the
    // new 0.1 background must not show.
    g->SHOULD_COLORS_CHANGE = false;
    g->BACKGROUND_COLORS = {0.1, 0.1, 0.1};
    step();
    EXPECT_EQ(player->figure()->modulate, engine::Color(1.25f, 1.25f, 1.25f))
        << "held while colours are frozen";
}

TEST_F(PlayerTree, DialogPositionFacesTheVan) {
    spawn();
    g->VAN_POS = {100.0f, 540.0f};
    player->set_dialog_pos();
    EXPECT_EQ(events, std::vector<std::string>{"dialog_pos_setted"});
    // The Van is straight to the left, where 180 and -180 are the same heading, so the sign is
    // dropped.
    EXPECT_NEAR(std::fabs(player->get_rotation_degrees()), 180.0f, 1e-3);
    EXPECT_EQ(player->figure()->eyes()->get_frame(), 1);
    g->VAN_DIALOG_STARTED = true;
    // Pushing down would turn him to 90 if the dialog let the stick through.
    g->JOYSTICK_OUTPUT = {0, 1};
    step();
    EXPECT_NEAR(std::fabs(player->get_rotation_degrees()), 180.0f, 1e-3) << "no turning during the dialog";
    EXPECT_EQ(player->player_area()->scale.y, -1.0f);
}
