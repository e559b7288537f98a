#include "run/pilot.hpp"
#include "run_fixture.hpp"

using runtest::RunTree;

// One whole run per mode with the pilot, from the countdown to death: the books must balance.
class PilotRuns : public RunTree, public ::testing::WithParamInterface<const char*> {};

TEST_P(PilotRuns, CashGainedEqualsTheScoreAndOnlyStoryGrowsTheTotal) {
    const std::string mode = GetParam();
    g->TOTAL_SCORE = 9000;  // every mode open
    g->OPENED_GAMEMODES = quorvel::GlobalState::Json::array({"CHILL", "GOLDEN", "EVENTS"});
    run_aids().autoplay = true;
    finish_missions();
    const int cash_before = g->CASH, total_before = g->TOTAL_SCORE, games_before = g->TOTAL_GAMES;
    open_run(mode);
    ASSERT_NE(main().get_node<quorvel::Pilot>("Pilot"), nullptr);
    start_play();
    // Two minutes of play at most; a run still going then is ended with K, as a person would.
    for (int i = 0; i < 7200 && !g->IS_PLAYER_DEAD; ++i) step();
    if (!g->IS_PLAYER_DEAD) player().dead();
    step(60);
    const int score = g->CURRENT_SCORE;
    EXPECT_GT(score, 0) << "the pilot caught nothing in " << mode;
    EXPECT_EQ(g->CASH - cash_before, score);
    EXPECT_EQ(g->TOTAL_SCORE - total_before, mode == "STORY" ? score : 0);
    EXPECT_EQ(g->TOTAL_GAMES, games_before + 1);
    EXPECT_EQ(engine::Report::get().milestone_count("dead"), 1);
    EXPECT_EQ(engine::Report::get().milestone_count("score_banked"), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, PilotRuns,
                         ::testing::Values("STORY", "CHILL", "GOLDEN", "EVENTS", "SPEED"));
