/*
 * Checks the timed events, the flex effect and the doubler ring of a headless run by calling the
 * run's own methods and reading the results back from the shared global state. Each test sets the
 * score and flags before it opens the run, then acts through timers, signals or direct calls.
 * Tests that need play under way also pass through start_play. Where a duration matters, frames
 * are stepped at sixty a second; elsewhere the effect is expected as soon as the call returns.
 */
#include <set>

#include "engine/ui/texture_progress.hpp"
#include "run_fixture.hpp"

using runtest::RunTree;

namespace {

struct ChoiceCase {
    const char* what;
    bool laser, invasion, rush;
    std::vector<int> remembered;
    std::set<int> allowed;  // every choice the rule can make here
};

}  // namespace

TEST_F(RunTree, EventChoiceFollowsTheRememberedChoices) {
    open_run();
    const ChoiceCase cases[] = {
        {"only the laser", true, false, false, {1, 2}, {0}},
        {"three kinds, [1, 2]: a draw of 1 moves on, 2 stands", true, true, true, {1, 2}, {0, 2}},
        {"two kinds, [0, 0]: a draw of 0 becomes 1", true, true, false, {0, 0}, {1}},
    };
    for (const auto& c : cases) {
        // Comparing the whole set checks two things at once: no forbidden choice ever came up, and
        // each allowed one did within the 200 rounds.
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            g->SHOULD_LASER_ATTACK_SPAWN = c.laser;
            g->SHOULD_BOMB_INVASION_SPAWN = c.invasion;
            g->SHOULD_ROCKET_RUSH_SPAWN = c.rush;
            // Every call shifts the remembered list, so it is rebuilt each round; otherwise later
            // rounds would start from the previous result.
            g->PREV_EVENTS_LIST = quorvel::GlobalState::Json::array();
            for (int r : c.remembered) g->PREV_EVENTS_LIST.push_back(r);
            main().start_events_timers();
            ASSERT_EQ(g->PREV_EVENTS_LIST.size(), 2u);
            // The older entry drops out and the new choice joins at the end: [1, 2] becomes [2, 0]
            // or [2, 2].
            EXPECT_EQ(g->PREV_EVENTS_LIST[0].get<int>(), c.remembered[1]) << c.what;
            seen.insert(g->PREV_EVENTS_LIST[1].get<int>());
        }
        EXPECT_EQ(seen, c.allowed) << c.what;
    }
}

TEST_F(RunTree, NoKindOnOfferSchedulesNothing) {
    open_run();
    g->SHOULD_LASER_ATTACK_SPAWN = g->SHOULD_BOMB_INVASION_SPAWN = g->SHOULD_ROCKET_RUSH_SPAWN = false;
    g->PREV_EVENTS_LIST = quorvel::GlobalState::Json::array({1, 2});
    main().start_events_timers();
    EXPECT_EQ(g->PREV_EVENTS_LIST, quorvel::GlobalState::Json::array({1, 2}));
}

TEST_F(RunTree, EventsModeStartsTheNextEventAlmostAtOnce) {
    g->TOTAL_SCORE = 9000;
    open_run("EVENTS");
    main().start_events_timers();
    // If none of the three timers is running, this huge start value stays and the final check
    // fails.
    double shortest = 1e9;
    for (const char* name : {"LaserDividerStartTimer", "BombInvasionStartTimer", "RocketRushStartTimer"}) {
        auto* t = main().get_node<engine::Timer>(name);
        if (!t->is_stopped()) shortest = std::min(shortest, t->time_left());
    }
    EXPECT_LE(shortest, 0.1 + 1e-9);
}

TEST_F(RunTree, FlexEffectTimesFiveBlinksOutAndDividesBack) {
    g->TOTAL_SCORE = 250;
    open_run();
    start_play();
    g->SCORE_MULTIPLIER = 4;
    main().flex_effect_on();
    EXPECT_EQ(g->SCORE_MULTIPLIER, 20);
    EXPECT_EQ(g->ACH_4X_PLUS_FLEX_EFFECT, 1);
    EXPECT_TRUE(g->FLEX_EFFECT_STARTED);
    const double white = main().FLEX_EFFECT_TIME;
    const double blink = main().get_node<engine::Timer>("FlexEffectBlinkingTimer")->wait_time;
    // Seconds become frames at 60 a second: the full effect, eight blink periods, and ten spare
    // frames for the ending to land.
    step(static_cast<int>((white + 8 * blink) * 60) + 10);
    EXPECT_FALSE(g->FLEX_EFFECT_STARTED);
    EXPECT_EQ(g->SCORE_MULTIPLIER, 4);
    EXPECT_EQ(g->TOTAL_FLEX_EFFECTS, 1);
    EXPECT_EQ(engine::Report::get().milestone_count("flex_off"), 1);
}

TEST_F(RunTree, CatchChainStartsTheFlexEffectOnTheCompletingCatch) {
    g->TOTAL_SCORE = 250;
    open_run();
    start_play();
    main().block_flex_effect = false;
    // The effect starts on the first catch above the limit, so a limit of 5 would need 6 catches,
    // the first 5 of them without effect.
    const int needed = static_cast<int>(main().FLEX_EFFECT_UND_Q) + 1;
    for (int i = 0; i < needed - 1; ++i) {
        player().underpants_hit.emit(body("StandardUnderpants"));
        EXPECT_FALSE(g->FLEX_EFFECT_STARTED) << "catch " << i + 1;
    }
    player().underpants_hit.emit(body("StandardUnderpants"));
    EXPECT_TRUE(g->FLEX_EFFECT_STARTED);
}

TEST_F(RunTree, RocketRushEndsWhenEveryRocketIsGone) {
    g->TOTAL_SCORE = 9000;
    open_run();
    start_play();
    main().get_node<engine::Timer>("RocketRushStartTimer")->timeout.emit();
    ASSERT_TRUE(g->ROCKET_RUSH_STARTED);
    EXPECT_EQ(main().bombs_max_quantity, 0);
    const int points_before = g->CURRENT_SCORE;
    // No frame runs between the reports, so the score can change only through the rush's own
    // points.
    for (int i = 0; i < main().ROCKET_RUSH_ROCKET_QUANTITY; ++i) main().rush_rocket_deleted();
    EXPECT_FALSE(g->ROCKET_RUSH_STARTED);
    EXPECT_EQ(g->TOTAL_RUSHES, 1);
    EXPECT_EQ(g->CURRENT_SCORE, points_before + main().RUSH_POINTS);
    EXPECT_EQ(main().bombs_max_quantity, main().BOMBS_MAX_Q);
}

// A later Van fight hides the doubler ring and gives it back at the opacity it was laid out with.
TEST_F(RunTree, DoublerRingComesBackAsLaidOutAfterALaterVanFight) {
    g->TOTAL_SCORE = 10000;
    g->WAS_VAN_DEFEATED = true;
    g->WAS_VAN_FIRST_DIALOG_SHOWED = g->WAS_VAN_SECOND_DIALOG_SHOWED = true;
    open_run();
    start_play();
    engine::CanvasItem* ring = gui().X2Icon();
    ASSERT_NE(ring, nullptr);
    // Read before the fight sets it to zero, so the test holds for whatever opacity the layout
    // gives.
    const float laid_out = ring->modulate.a;
    main().start_van_fight();
    EXPECT_FLOAT_EQ(ring->modulate.a, 0.0f);
    main().stop_van_fight();
    EXPECT_FLOAT_EQ(ring->modulate.a, laid_out);
}
