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
