/*
 * Plays runs in the fixture's scene tree and checks what points, catches and deaths do to score,
 * cash, level, health, notices and the save on disk. A starting total goes into the global state
 * before open_run(), which opens the run from it; start_play() then begins play, and points arrive
 * through main().add_points() or the player's hit signals. player().dead() ends a run and banks
 * its score, and cash is compared with a value read before the points came in.
 */
#include <string>

#include "run_fixture.hpp"

using runtest::RunTree;

namespace {

int count(const std::vector<std::string>& v, const std::string& what) {
    int n = 0;
    for (const auto& s : v) n += s == what;
    return n;
}

}  // namespace

// The first run ends with 69 + 100 = 169 more cash. The scene is then rebuilt while g lives on, so
// the second run finds the mission already done and adds 69 alone.
TEST_F(RunTree, SixtyNinePointsCompleteNiceOnceOnly) {
    open_run();
    start_play();
    const int cash_before = g->CASH;
    main().add_points(69);
    player().dead();
    EXPECT_EQ(g->ACH_NICE, 1);
    EXPECT_TRUE(g->MISSIONS_LIST["NICE"]["Is_Done"].get<bool>());
    EXPECT_EQ(g->CASH, cash_before + 69 + 100);  // the run's score plus the mission's reward

    tree.reload_current_scene();
    tree.flush();
    start_play();
    const int cash_second = g->CASH;
    main().add_points(69);
    player().dead();
    EXPECT_EQ(g->CASH, cash_second + 69);
}

// A catch with the bar at exactly a tenth pays ALMOST_DEAD_POINTS on top of its usual 1 point; at
// 11 percent only the 1 is left.
TEST_F(RunTree, AlmostDeadBonusAtTenPercentNotEleven) {
    open_run();
    start_play();
    struct Row {
        double share;
        int expected_points;
    };
    for (Row row : {Row{0.10, 1 + main().ALMOST_DEAD_POINTS}, Row{0.11, 1}}) {
        g->CURRENT_SCORE = 0;
        gui().set_healthbar_value(gui().health_bar_max() * row.share);
        player().underpants_hit.emit(body("StandardUnderpants"));
        EXPECT_EQ(g->CURRENT_SCORE, row.expected_points) << "at " << row.share;
    }
}

TEST_F(RunTree, HealthPerCatchGrowsWithTheMultiplier) {
    open_run();
    start_play();
    const double base = main().HP_PER_UNDERPANTS;
    struct Row {
        int mult;
        double extra;
    };
    // The extra is the multiplier divided by four with the fraction dropped: 2 gives 0, 5 gives 1
    // and 10 gives 2.
    for (Row row :
         {Row{1, 0}, Row{2, 0}, Row{4, 1}, Row{5, 1}, Row{8, 2}, Row{10, 2}, Row{20, 5}, Row{40, 10}}) {
        g->SCORE_MULTIPLIER = row.mult;
        const double before = player().get_current_hp();
        player().underpants_hit.emit(body("StandardUnderpants"));
        EXPECT_NEAR(player().get_current_hp() - before, base + row.extra, 1e-6) << "multiplier " << row.mult;
        // The plain catch has just raised the health, so the charged one needs its own starting
        // value. It doubles the base only: at multiplier 8 it heals 2 * base + 2.
        const double charged_before = player().get_current_hp();
        player().charged_underpants_hit.emit(body("ChargedUnderpants"));
        EXPECT_NEAR(player().get_current_hp() - charged_before, 2 * base + row.extra, 1e-6)
            << "charged, " << row.mult;
    }
}

// The remark follows the running score's hundreds, not the calls: 95 gives none, and 95 + 50 = 145
// gives the first.
TEST_F(RunTree, OneHundredPointsRemarkPerNewHundred) {
    open_run();
    start_play();
    std::vector<std::string> remarks;
    main().show_compliment.connect([&](std::string type, int) { remarks.push_back(type); });
    main().add_points(95);
    main().add_points(50);
    EXPECT_EQ(count(remarks, "100_points"), 1);
    main().add_points(40);  // 185: still the same hundred
    EXPECT_EQ(count(remarks, "100_points"), 1);
    main().add_points(20);  // 205
    EXPECT_EQ(count(remarks, "100_points"), 2);
    main().add_points(300);  // 505: three hundreds crossed at once, one remark
    EXPECT_EQ(count(remarks, "100_points"), 3);
}

// Both payouts run once with the invasion flag up, where the score must stay 0, and once with it
// down, so the final score is exactly one payment of each kind.
TEST_F(RunTree, ExpiredBombsPayOnlyOutsideAnInvasion) {
    open_run();
    start_play();
    g->BOMB_INVASION_STARTED = true;
    main().add_points_for_standard_bomb();
    main().add_points_for_chasing_bomb();
    EXPECT_EQ(g->CURRENT_SCORE, 0);
    g->BOMB_INVASION_STARTED = false;
    main().add_points_for_standard_bomb();
    main().add_points_for_chasing_bomb();
    EXPECT_EQ(g->CURRENT_SCORE, g->BOMB_POINTS + g->ROCKET_POINTS);
}

// Points in a GOLDEN run can open a mode without adding to the total: from 5500, a score of 3000
// appends EVENTS to the list, yet death leaves 5500 and only the cash grows.
TEST_F(RunTree, GoldenRunOpensEventsWhileTheTotalStays) {
    g->TOTAL_SCORE = 5500;
    g->OPENED_GAMEMODES = quorvel::GlobalState::Json::array({"CHILL", "GOLDEN"});
    // A mission reward paid during the run, like the 100 for NICE, would upset the exact cash sum
    // at the end.
    finish_missions();
    open_run("GOLDEN");
    start_play();
    int notices = 0;
    main().show_gamemode_notify.connect([&] { ++notices; });
    const int cash_before = g->CASH;
    main().add_points(3000);
    EXPECT_EQ(g->OPENED_GAMEMODES.back().get<std::string>(), "EVENTS");
    EXPECT_EQ(notices, 1);
    player().dead();
    EXPECT_EQ(g->TOTAL_SCORE, 5500);
    EXPECT_EQ(g->CASH, cash_before + 3000);
}

// The level counts the stored total plus the running score, so 0 + 250 reaches level 1 while
// TOTAL_SCORE is still 0.
TEST_F(RunTree, LevelUpAtTwoHundredFiftyWithItsNotice) {
    open_run();
    start_play();
    ASSERT_EQ(g->CURRENT_LEVEL, 0);
    int notes = 0;
    main().show_note_notify.connect([&] { ++notes; });
    main().add_points(250);
    EXPECT_TRUE(logged("Showing note..."));
    EXPECT_TRUE(logged("NEW LEVEL!"));
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(g->CURRENT_LEVEL, 1);
    EXPECT_TRUE(g->SHOULD_BOMBS_SPAWN);  // the new level's row applies mid-run
    EXPECT_EQ(g->TOTAL_SCORE, 0);        // the run's score stays apart until banked
}

// 250 stored and 500 earned make 750, level 2. The log line proves the level-up took place, so
// zero notices means it was silent.
TEST_F(RunTree, LevelOneToTwoHasNoNotice) {
    g->TOTAL_SCORE = 250;
    open_run();
    start_play();
    ASSERT_EQ(g->CURRENT_LEVEL, 1);
    int notes = 0;
    main().show_note_notify.connect([&] { ++notes; });
    main().add_points(500);
    EXPECT_TRUE(logged("NEW LEVEL!"));
    EXPECT_EQ(g->CURRENT_LEVEL, 2);
    EXPECT_EQ(notes, 0);
}

// Each doubler doubles the multiplier the effect has set, 5 to 10 to 20, and the feat is checked
// once 20 is reached.
TEST_F(RunTree, DoublersDuringTheFlexEffectReachTwentyAndTheFeat) {
    g->TOTAL_SCORE = 250;
    open_run();
    start_play();
    main().flex_effect_on();
    ASSERT_EQ(g->SCORE_MULTIPLIER, 5);
    player().X2_hit.emit(body("X2"));
    EXPECT_EQ(g->SCORE_MULTIPLIER, 10);
    player().X2_hit.emit(body("X2"));
    EXPECT_EQ(g->SCORE_MULTIPLIER, 20);
    EXPECT_EQ(g->ACH_4X_PLUS_FLEX_EFFECT, 1);
    EXPECT_TRUE(g->MISSIONS_LIST["4X_PLUS_FLEX_EFFECT"]["Is_Done"].get<bool>());
}

// Two paths can bank the same run, so the second call must add nothing: 40 points raise the cash
// by 40, not 80.
TEST_F(RunTree, BankingHappensOnceWhenDeathAndLeavingCoincide) {
    open_run();
    start_play();
    main().add_points(40);
    const int cash_before = g->CASH;
    const int total_before = g->TOTAL_SCORE;
    player().dead();
    main().add_cash_and_save_score();  // the interface banks again as it leaves
    EXPECT_EQ(g->CASH, cash_before + 40);
    EXPECT_EQ(g->TOTAL_SCORE, total_before + 40);
    EXPECT_EQ(engine::Report::get().milestone_count("score_banked"), 1);
}

// K ends the run at once, also under the invulnerable test aid (which keeps hazards and drain from killing).
TEST_F(RunTree, KeyKKillsAtOnce) {
    for (const bool invulnerable : {false, true}) {
        run_aids().invulnerable = invulnerable;
        g->DEATHS_QUANTITY = 0;
        open_run();
        start_play();
        ASSERT_EQ(player().invulnerable, invulnerable);
        player().dead();  // what a hazard does
        EXPECT_EQ(g->IS_PLAYER_DEAD, !invulnerable) << "invulnerable " << invulnerable;
        // Without the aid the player is already dead here, so only the invulnerable round goes on
        // to the key. There dead() had no effect, which is why exactly 1 death is expected after
        // K.
        if (!invulnerable) continue;
        tree.push_input(std::make_unique<engine::InputEventKey>("K", true));
        step();
        EXPECT_TRUE(g->IS_PLAYER_DEAD) << "invulnerable " << invulnerable;
        EXPECT_EQ(g->DEATHS_QUANTITY, 1) << "invulnerable " << invulnerable;
    }
}

TEST_F(RunTree, BombKillsOutsideTheFlexEffectOnly) {
    g->TOTAL_SCORE = 250;
    open_run();
    start_play();
    main().flex_effect_on();
    player().bomb_hit.emit(body("Bomb"));
    EXPECT_FALSE(g->IS_PLAYER_DEAD);
    main().flex_effect_off();
    player().bomb_hit.emit(body("Bomb"));
    EXPECT_TRUE(g->IS_PLAYER_DEAD);
}

// A save made mid-run (a level-up, a first sighting) holds the running score in the total, so a run cut
// short by the system keeps the level it reached.
TEST_F(RunTree, FirstBombSightingSaveKeepsTheLevelUpsTotal) {
    struct Case {
        const char* kind;
        int start_total, points, level_reached;
    };
    // Start total and points together reach the listed level: 250 + 510 = 760 is level 2, and 750
    // + 760 = 1510 is level 3.
    const Case cases[] = {{"Standard_Bomb", 250, 510, 2}, {"Chasing_Bomb", 750, 760, 3}};
    run_aids().invulnerable = true;  // the bomb flies at a player who must live to see it
    for (const auto& c : cases) {
        const bool chasing = std::string(c.kind) == "Chasing_Bomb";
        g->TOTAL_SCORE = c.start_total;  // a level where this enemy comes
        // A flag left set would end the wait below at once, before an enemy had appeared.
        g->DID_BOMB_APPEARS = g->DID_ROCKET_APPEARS = false;
        open_run();
        start_play();
        main().add_points(c.points);
        ASSERT_EQ(g->CURRENT_LEVEL, c.level_reached) << c.kind;
        g->BONUSES_QUANTITY = main().bonuses_max_quantity;  // the tick goes on to the enemy step
        g->UNDERPANTS_QUANTITY = main().underpants_max_quantity;
        g->SHOULD_BOMBS_SPAWN = true;
        g->SHOULD_ROCKETS_SPAWN = chasing;
        main().set_new_item();
        bool& seen = chasing ? g->DID_ROCKET_APPEARS : g->DID_BOMB_APPEARS;
        for (int i = 0; i < 40 * 60 && !seen; ++i) step();  // an enemy waits up to 35 s before it shows
        ASSERT_TRUE(seen) << c.kind;
        // What the next start reads: the save on disk.
        g->loading();
        // The run was never banked, so these points come from the mid-run save. The score may have
        // grown during the wait, hence at least and not equal.
        EXPECT_GE(g->TOTAL_SCORE, c.start_total + c.points) << c.kind;
        EXPECT_EQ(g->CURRENT_LEVEL, c.level_reached) << c.kind;
    }
}

TEST_F(RunTree, WhatARunBanksIsOnDiskAndTheHighScoreNeverFalls) {
    finish_missions();
    open_run();
    start_play();
    const int cash_before = g->CASH;
    main().add_points(80);
    player().dead();
    step(60);
    {
        // A second state object on the same save path shows what reached the disk, whatever g
        // holds in memory.
        quorvel::GlobalState next_start(g->SAVE_PATH);
        next_start.loading();
        EXPECT_EQ(next_start.CASH, cash_before + 80);
        EXPECT_EQ(next_start.HIGH_SCORE, 80);
        EXPECT_EQ(next_start.TOTAL_SCORE, 80);
    }
    open_run();
    start_play();
    main().add_points(30);
    player().dead();
    EXPECT_EQ(g->HIGH_SCORE, 80) << "a worse run keeps the best score";
    quorvel::GlobalState next_start(g->SAVE_PATH);
    next_start.loading();
    EXPECT_EQ(next_start.HIGH_SCORE, 80);
    EXPECT_EQ(next_start.CASH, cash_before + 110);
}

// Reaching the next level shows the note notice, except from levels 1 and 6 (no note waits there).
class LevelNotices : public RunTree, public ::testing::WithParamInterface<int> {};

// The run starts exactly on a level's threshold and earns the gap to the next, so it lands on that
// threshold to the point and climbs one level.
TEST_P(LevelNotices, TheNoticeFollowsTheLevelTable) {
    const int level = GetParam();
    const auto& points = quorvel::GlobalState::LEVELS_BY_POINTS;
    g->TOTAL_SCORE = points[static_cast<std::size_t>(level)];
    finish_missions();
    open_run();
    start_play();
    ASSERT_EQ(g->CURRENT_LEVEL, level);
    int notes = 0;
    main().show_note_notify.connect([&] { ++notes; });
    main().add_points(points[static_cast<std::size_t>(level) + 1] - points[static_cast<std::size_t>(level)]);
    EXPECT_EQ(g->CURRENT_LEVEL, level + 1);
    EXPECT_EQ(notes, level == 1 || level == 6 ? 0 : 1);
}

// Range leaves out its end, giving levels 0 to 6. The last reads entry 7, so LEVELS_BY_POINTS
// needs at least eight entries.
INSTANTIATE_TEST_SUITE_P(Levels, LevelNotices, ::testing::Range(0, 7));
