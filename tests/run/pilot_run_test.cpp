#include "run/pilot.hpp"
#include "run_fixture.hpp"
#include "support/case_names.hpp"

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
                         ::testing::Values("STORY", "CHILL", "GOLDEN", "EVENTS", "SPEED"),
                         testsupport::CaseName{});

// The first boss fight at the top level, played by the pilot with invulnerability: dialog, three attacks,
// defeat, second dialog, departure, points, and on to the credits.
TEST_F(RunTree, FirstBossFightRunsFromDialogToTheCredits) {
    g->TOTAL_SCORE = 10000;
    g->WAS_VAN_DEFEATED = false;
    g->WAS_VAN_FIRST_DIALOG_SHOWED = false;
    run_aids().autoplay = true;
    run_aids().invulnerable = true;
    tree.register_scene("Scenes&Scripts/Credits", [] { return std::make_unique<engine::Node>("Credits"); });
    open_run();
    ASSERT_TRUE(main().boss_at_start());
    for (int i = 0; i < 20000 && tree.current_scene_name() != "Scenes&Scripts/Credits"; ++i) step();
    ASSERT_EQ(tree.current_scene_name(), "Scenes&Scripts/Credits");
    std::vector<std::string> seen;
    for (const auto& m : engine::Report::get().milestones())
        if (m.name.rfind("van_", 0) == 0 || m.name.rfind("dialog_", 0) == 0)
            seen.push_back(m.name + ":" + m.detail);
    const std::vector<std::string> expected{"van_fight_started:",
                                            "dialog_started:first_dialog",
                                            "van_spawned:",
                                            "dialog_ended:first_dialog",
                                            "van_attack:1.Common",
                                            "van_attack:2.Ricochet",
                                            "van_attack:3.Shotgun",
                                            "van_defeated:",
                                            "dialog_started:second_dialog",
                                            "dialog_ended:second_dialog",
                                            "van_gone:"};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(g->WAS_VAN_DEFEATED);
    EXPECT_TRUE(g->WAS_VAN_FIRST_DIALOG_SHOWED);
    EXPECT_EQ(g->TOTAL_VANS, 1);
    EXPECT_GE(g->CURRENT_SCORE, 300);  // the fight's points
}
