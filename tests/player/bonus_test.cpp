// The shield and the magnet: switching on and its refusals, their timed life, the stock and the magnet's
// pull.

#include <functional>
#include <string>

#include "engine/core/timer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "player/bonus_ring.hpp"
#include "player/magnet_area.hpp"
#include "player/shield.hpp"
#include "player_test_support.hpp"
#include "support/case_names.hpp"

using playertest::PlayerTree;

namespace {

// Spawns a player in a headless tree, switches the shield or magnet on by call or by key, and
// counts frames to check when each state changes. Starting stocks and timer settings are put on g
// before spawn, and most tests also mark the game as started. The results are read from the
// player's flags and stock, the counters on g, the ring and the recorded events. At 60 frames a
// second, 0.2 s is 12 steps.
struct RefusalCase {
    const char* what;
    std::function<void(quorvel::Player&)> before;  // brings the player into the refusing state
    bool expect_switch_on;
};

class ShieldRefusals : public PlayerTree, public ::testing::WithParamInterface<RefusalCase> {};

}  // namespace

TEST_P(ShieldRefusals, SwitchOn) {
    const RefusalCase& c = GetParam();
    g->IS_GAME_STARTED = true;
    g->START_SHIELD_QUANTITY = 2;
    spawn();
    step();
    c.before(*player);
    // Reaching the refusing state may raise events of its own; only those of the call under test
    // should count.
    events.clear();
    // Taken after the preparation, not from the starting stock: in the "already filling" case the
    // first call has brought 2 down to 1, and the second must leave it at 1.
    const int stock = player->shield_bonus_quantity;
    const int used = g->GAME_SHIELDS_USED;
    player->shield_enabling();
    if (c.expect_switch_on) {
        EXPECT_TRUE(player->is_shield_active) << c.what;
        EXPECT_EQ(events, std::vector<std::string>{"refresh_bonuses_quantity"}) << c.what;
        EXPECT_EQ(player->shield_bonus_quantity, stock - 1) << c.what;
        EXPECT_EQ(g->GAME_SHIELDS_USED, used + 1) << c.what;
    } else {
        // The active flag is not checked here, because a shield that is already filling is refused
        // while being active.
        EXPECT_TRUE(events.empty()) << c.what;
        EXPECT_EQ(player->shield_bonus_quantity, stock) << c.what;
        EXPECT_EQ(g->GAME_SHIELDS_USED, used) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShieldRefusals,
    ::testing::Values(
        RefusalCase{"with stock, at rest", [](quorvel::Player&) {}, true},
        RefusalCase{"with an empty stock", [](quorvel::Player& p) { p.shield_bonus_quantity = 0; }, false},
        RefusalCase{"while already filling", [](quorvel::Player& p) { p.shield_enabling(); }, false},
        RefusalCase{"after death", [](quorvel::Player& p) { p.dead(); }, false}),
    testsupport::CaseName{});

TEST_F(PlayerTree, ShieldIsRefusedUntilItHasDrainedAway) {
    g->IS_GAME_STARTED = true;
    // Two shields, so that the refusal while draining cannot come from an empty stock. The final
    // count of 0 also shows that the refused call cost nothing.
    g->START_SHIELD_QUANTITY = 2;
    spawn();
    player->shield_enabling();
    step(180 + 6 * 12 + 1);  // on for 3 s, then six blinks of 0.2 s: the deactivation has come
    ASSERT_FALSE(player->is_shield_active);
    ASSERT_TRUE(player->shield()->cycle.is_disabling);
    player->shield_enabling();
    EXPECT_FALSE(player->is_shield_active) << "still draining";
    step(12);  // the fill falls by 10 per step from 100
    ASSERT_TRUE(player->shield()->cycle.is_disabled);
    player->shield_enabling();
    EXPECT_TRUE(player->is_shield_active);
    EXPECT_EQ(player->shield_bonus_quantity, 0);
}

TEST_F(PlayerTree, MagnetBlinksEarlierThanTheShieldForTheSameSetting) {
    g->IS_GAME_STARTED = true;
    g->MAGNET_TIMER = 3.0;
    g->SHIELD_TIMER = 3.0;
    g->START_MAGNET_QUANTITY = 1;
    g->START_SHIELD_QUANTITY = 1;
    spawn();
    step();
    player->magnet_enabling();
    player->shield_enabling();
    // -1 means no blink seen yet. The first frame with a hidden ring is kept, and the loop gives
    // up after 240 frames, or 4 s.
    int magnet_blink = -1, shield_blink = -1;
    for (int f = 1; f <= 240 && (magnet_blink < 0 || shield_blink < 0); ++f) {
        step();
        if (magnet_blink < 0 && !player->magnet()->ring()->is_visible()) magnet_blink = f;
        if (shield_blink < 0 && !player->shield()->ring()->is_visible()) shield_blink = f;
    }
    EXPECT_EQ(magnet_blink, 108) << "3 s less 1.2 s";
    // The magnet's blinking is part of its setting: (3 - 1.2) * 60 = 108. The shield's comes on
    // top of it: 3 * 60 = 180.
    EXPECT_EQ(shield_blink, 180);
}

TEST_F(PlayerTree, MagnetLivesItsSettingAndEndsVisible) {
    g->IS_GAME_STARTED = true;
    g->MAGNET_TIMER = 3.0;
    g->START_MAGNET_QUANTITY = 1;
    spawn();
    step();
    int deactivations = 0;
    player->magnet()->magnet_deactivated.connect([&] { ++deactivations; });
    player->magnet_enabling();
    EXPECT_TRUE(player->is_magnet_active);
    EXPECT_EQ(g->TOTAL_USED_MAGNETS, 1);
    int off_at = -1;
    // Stops at the first inactive frame. The expected 180 is 108 frames of active time plus 6 * 12
    // = 72 of blinking.
    for (int f = 1; f <= 240 && off_at < 0; ++f) {
        step();
        if (!player->is_magnet_active) off_at = f;
    }
    // 1.8 s of active time plus six blinks of 0.2 s; a timer started inside another's timeout may land a
    // frame early.
    EXPECT_NEAR(off_at, 180, 2);
    EXPECT_EQ(deactivations, 1);
    EXPECT_TRUE(player->magnet()->ring()->is_visible()) << "six flips leave the ring shown";
    EXPECT_EQ(logged("Magnet activated"), 1);
}

TEST_F(PlayerTree, RingFillsAndDrainsByTenPerStep) {
    g->IS_GAME_STARTED = true;
    g->START_SHIELD_QUANTITY = 1;
    spawn();
    player->shield_enabling();
    const quorvel::BonusRing* ring = player->shield()->ring();
    // Five steps of 10 give 50, still filling; the state must turn to enabled no later than the
    // step that reaches 100.
    step(5);
    EXPECT_DOUBLE_EQ(ring->value, 50.0);
    EXPECT_TRUE(player->shield()->cycle.is_enabling);
    step(5);
    EXPECT_DOUBLE_EQ(ring->value, 100.0);
    EXPECT_TRUE(player->shield()->cycle.is_enabled);
}

TEST_F(PlayerTree, FlexWhiteTintsTheRingsBlackOnceAndWhiteAfter) {
    g->IS_GAME_STARTED = true;
    g->START_MAGNET_QUANTITY = 1;
    spawn();
    player->magnet_enabling();
    step();
    g->FLEX_EFFECT_COLORED_WHITE = true;
    step();
    EXPECT_EQ(player->magnet()->modulate, engine::Color(0, 0, 0));
    // Only the magnet was switched on, so the tint has to reach the idle shield as well.
    EXPECT_EQ(player->shield()->modulate, engine::Color(0, 0, 0));
    // A marker colour that neither state of the flag produces: a tint applied again on every frame
    // would overwrite it.
    player->magnet()->modulate = engine::Color(0.5f, 0.5f, 0.5f);
    step();
    EXPECT_EQ(player->magnet()->modulate, engine::Color(0.5f, 0.5f, 0.5f))
        << "the tint is set once per change";
    g->FLEX_EFFECT_COLORED_WHITE = false;
    step();
    EXPECT_EQ(player->magnet()->modulate, engine::Color(1, 1, 1));
}

TEST_F(PlayerTree, CtrlPressAndReleaseActivateTheMagnetOnce) {
    g->IS_GAME_STARTED = true;
    // With three in stock a second activation would be affordable and would show as 1 left instead
    // of 2.
    g->START_MAGNET_QUANTITY = 3;
    g->START_SHIELD_QUANTITY = 3;
    spawn();
    key("Left Ctrl", true);
    step();
    key("Left Ctrl", true, true);  // auto-repeat
    key("Left Ctrl", false);
    key("Right Shift", true);
    step();
    EXPECT_EQ(player->magnet_bonus_quantity, 2);
    EXPECT_EQ(player->shield_bonus_quantity, 2);
    EXPECT_EQ(g->GAME_MAGNETS_USED, 1);
}

// IS_GAME_STARTED is left unset here, and one magnet is in stock, so the refusal cannot be put
// down to an empty stock.
TEST_F(PlayerTree, DesktopKeysWaitForTheGameToStart) {
    g->START_MAGNET_QUANTITY = 1;
    spawn();
    key("Left Ctrl", true);
    step();
    EXPECT_FALSE(player->is_magnet_active);
    EXPECT_EQ(player->magnet_bonus_quantity, 1);
}

TEST_F(PlayerTree, MagnetCapturesOnlyExactlyNamedItems) {
    g->IS_GAME_STARTED = true;
    g->START_MAGNET_QUANTITY = 1;
    spawn();
    step();
    const engine::Vec2 near = player->position + engine::Vec2{300.0f, 0.0f};
    // Placed while the magnet is off and never moved, so it is captured later only if items
    // already inside are picked up, not just those that enter.
    auto* before = add_item("StandardUnderpants", near);
    step(2);
    EXPECT_FALSE(before->is_item_in_magnet) << "the magnet is off";

    player->magnet_enabling();
    auto* pants = add_item("ChargedUnderpants", near);
    auto* bonus = add_item("X2", near + engine::Vec2{0.0f, 40.0f});
    auto* bomb = add_item("Bomb", near);
    // Differs from a capturable name by one added digit, so matching by prefix would wrongly take
    // it.
    auto* renamed = add_item("StandardUnderpants2", near);
    step(2);  // the capture shape switches on at the end of a step
    EXPECT_TRUE(before->is_item_in_magnet) << "already inside when the magnet came on";
    EXPECT_TRUE(pants->is_item_in_magnet);
    EXPECT_TRUE(bonus->is_item_in_magnet);
    EXPECT_FALSE(bomb->is_item_in_magnet);
    EXPECT_FALSE(renamed->is_item_in_magnet);

    // Moves the item far outside the pull while the magnet is still on, so the mark must go
    // because of the distance.
    pants->position += engine::Vec2{3000.0f, 0.0f};
    step();
    EXPECT_FALSE(pants->is_item_in_magnet) << "leaving clears the mark";
}

TEST_F(PlayerTree, GraphicsLevelSetsTheMagnetParticles) {
    spawn();
    auto* parts = player->magnet()->particles();
    struct Row {
        int level;
        int amount;
        bool visible;
    };
    // Level 1 comes last on purpose: its 20 particles are what the out-of-table level 3 must leave
    // in place. Level 0 hides the particles and sets the amount to 1, not 0.
    for (Row r : {Row{0, 1, false}, Row{2, 35, true}, Row{1, 20, true}}) {
        player->set_magnet_particles_q(r.level);
        EXPECT_EQ(parts->get_amount(), r.amount) << r.level;
        EXPECT_EQ(parts->is_visible(), r.visible) << r.level;
    }
    player->set_magnet_particles_q(3);
    EXPECT_EQ(parts->get_amount(), 20) << "a level outside the table changes nothing";
}
