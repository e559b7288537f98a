// Banking a run near the top of the cash and score range stops at the top instead of wrapping around.

#include <climits>

#include "run_fixture.hpp"

using runtest::RunTree;

TEST_F(RunTree, BankingNearTheTopOfTheRangeSaturates) {
    open_run();
    start_play();
    g->CASH = INT_MAX - 50;
    g->TOTAL_SCORE = INT_MAX - 20;
    main().add_points(69);  // also completes a mission whose reward is cash
    player().dead();
    EXPECT_EQ(g->CASH, INT_MAX);
    EXPECT_EQ(g->TOTAL_SCORE, INT_MAX);
    EXPECT_GE(g->HIGH_SCORE, 69);
}

TEST_F(RunTree, StatisticsCountersAtTheTopOfTheRangeStayThere) {
    const char* counters[] = {"TOTAL_UNDERPANTS",   "TOTAL_X2",           "TOTAL_SHIELDS",
                              "TOTAL_MAGNETS",      "TOTAL_BOMBS",        "TOTAL_ROCKETS",
                              "TOTAL_INVASIONS",    "TOTAL_RUSHES",       "TOTAL_LASERS",
                              "TOTAL_VANS",         "TOTAL_DEATHS",       "TOTAL_GAMES",
                              "TOTAL_FLEX_EFFECTS", "TOTAL_USED_MAGNETS", "TOTAL_USED_SHIELDS"};
    for (const char* c : counters) g->set(c, INT_MAX);
    open_run();
    start_play();
    step(600);
    main().add_points(10);
    player().dead();
    for (const char* c : counters) EXPECT_EQ(g->get(c), INT_MAX) << c;
}
