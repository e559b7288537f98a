/*
 * Checks what a run sets up from the global state and game mode, and what it then allows: ad
 * loading, item choice, the boss start, the speed ramp, the training pause and the restart key.
 * State is set before the scene opens, because the run reads it while being built. Some tests look
 * at the run before start_play(), since the countdown or set-up itself is what they check.
 */
#include "hud/black_screen.hpp"
#include "run_fixture.hpp"

using runtest::RunTree;

// An ad loads when the coming death will be a multiple of four: 3, 7 and 11 earlier deaths lead to
// the 4th, 8th and 12th.
TEST_F(RunTree, InterstitialLoadsAtSetUpOnTheDeathsThatWillShowOne) {
    struct Row {
        int deaths;
        bool loads;
    };
    for (Row row : {Row{2, false}, Row{3, true}, Row{4, false}, Row{7, true}, Row{11, true}}) {
        g->DEATHS_QUANTITY = row.deaths;
        ads->loads = 0;
        open_run();
        EXPECT_EQ(ads->loads > 0, row.loads) << "deaths " << row.deaths;
    }
}

TEST_F(RunTree, InterstitialShowsOnTheFourthDeath) {
    g->DEATHS_QUANTITY = 3;
    open_run();
    start_play();
    player().dead();
    step(30);  // past TimeAfterDeath
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(engine::Report::get().milestone_count("ad_shown"), 1);
}

TEST_F(RunTree, GoldenTicksNeverAskForUnderpantsAndChillNeverForEnemies) {
    struct Row {
        const char* mode;
        const char* never;
    };
    for (Row row : {Row{"GOLDEN", "Underpants"}, Row{"CHILL", "Bombs"}}) {
        g->TOTAL_SCORE = 9000;
        open_run(row.mode);
        start_play();
        // Stopped so that this timer does not spawn anything by itself while the loop drives the
        // ticks.
        main().get_node<engine::Timer>("GoldenSpawnTime")->stop();
        for (int i = 0; i < 200; ++i) {
            main().set_new_item();
            // Emptied after each tick so that a full bonus cap does not narrow the next choice.
            g->BONUSES_QUANTITY = 0;
        }
        EXPECT_EQ(spawners_of(row.never), 0) << row.mode;
    }
}

TEST_F(RunTree, LevelZeroBonusesAreDoublersOrMagnetsOnly) {
    open_run();
    start_play();
    for (int i = 0; i < 60; ++i) {
        g->BONUSES_QUANTITY = 0;
        main().set_new_item();
        // Ticks that choose another type pass; only a bonus has to be one of the two names.
        EXPECT_TRUE(main().need_item_type != "Bonuses" || main().need_item_name == "X2" ||
                    main().need_item_name == "Magnet")
            << main().need_item_name;
    }
}

// A total of 10000 with the boss undefeated starts the fight at once. Caps of 0 keep underpants
// and bombs out of it.
TEST_F(RunTree, BossAtStartClosesTheCapsAndSchedulesNoEvent) {
    g->TOTAL_SCORE = 10000;
    g->WAS_VAN_DEFEATED = false;
    open_run();
    EXPECT_TRUE(main().boss_at_start());
    EXPECT_TRUE(g->VAN_FIGHT_STARTED);
    EXPECT_EQ(main().underpants_max_quantity, 0);
    EXPECT_EQ(main().bombs_max_quantity, 0);
    start_play();
    EXPECT_TRUE(main().get_node<engine::Timer>("StartAllTimers")->is_stopped());
}

TEST_F(RunTree, SpeedRampStepsUpToItsCeilingThenStops) {
    g->TOTAL_SCORE = 9000;
    open_run("SPEED");
    auto* ramp = main().get_node<engine::Timer>("GameSpeedTimer");
    ASSERT_FALSE(ramp->is_stopped());
    // The timeout is emitted by hand, so no time has to pass. The 38th step reaches the ceiling
    // with the timer still running; the 39th stops it and leaves the speed unchanged.
    for (int i = 1; i <= 39; ++i) {
        ramp->timeout.emit();
        if (i == 37) {
            EXPECT_LT(g->GAME_SPEED_MULT, g->MAX_GAME_SPEED_MULT);
        }
        if (i == 38) {
            EXPECT_DOUBLE_EQ(g->GAME_SPEED_MULT, g->MAX_GAME_SPEED_MULT);
            EXPECT_FALSE(ramp->is_stopped());
        }
    }
    EXPECT_TRUE(ramp->is_stopped());
    EXPECT_DOUBLE_EQ(g->GAME_SPEED_MULT, g->MAX_GAME_SPEED_MULT);
}

TEST_F(RunTree, FirstRunTrainingHoldsTheCountdown) {
    g->WAS_TRAINING_SHOWED = false;
    open_run();
    EXPECT_TRUE(tree.is_paused());
    EXPECT_GT(main().get_node("TrainingLayer")->get_child_count(), 0);
    // The tree is paused, so even 600 steps must not let the countdown run out behind the
    // training.
    step(600);
    EXPECT_FALSE(g->IS_GAME_STARTED);
}

namespace {

struct RestartCase {
    const char* phase;
    bool restarts;
};

}  // namespace

// R restarts a live run only: not while the screen fades in, not during the countdown, not after death.
TEST_F(RunTree, KeyRRestartsOnlyALiveRun) {
    const RestartCase cases[] = {{"fade-in", false}, {"countdown", false}, {"live", true}, {"dead", false}};
    for (const auto& c : cases) {
        open_run();
        const std::string phase = c.phase;
        if (phase == "countdown") {
            auto* black = gui().get_black_screen();
            for (int i = 0; i < 300 && black->is_overlay_visible(); ++i) step();
            ASSERT_FALSE(black->is_overlay_visible());
            ASSERT_FALSE(g->IS_GAME_STARTED);
        } else if (phase == "live" || phase == "dead") {
            start_play();
        }
        if (phase == "dead") player().dead();
        // A marker that belongs to this scene only: a restart builds a new scene without it, so
        // its absence afterwards proves the restart.
        main().make_child<engine::Node>("ThisRun");
        tree.push_input(std::make_unique<engine::InputEventKey>("R", true));
        step(240);
        const bool restarted = tree.current_scene()->get_node_or_null("ThisRun") == nullptr;
        EXPECT_EQ(restarted, c.restarts) << c.phase;
    }
}

// A run opened straight from the command line, without a mode, is a STORY run with its level's rows, so it
// earns experience and levels like one started from the menu.
TEST_F(RunTree, RunWithoutAModeIsAStoryRun) {
    // The scene is changed directly, not through open_run(), so the run itself has to replace the
    // empty mode. The total of 250 plus 500 earned gives level 2 and a banked 750.
    g->GAME_MODE = "";
    g->TOTAL_SCORE = 250;
    g->set_levels_and_points();
    tree.change_scene("Scenes&Scripts/Main");
    tree.flush();
    EXPECT_EQ(g->GAME_MODE, "STORY");
    EXPECT_TRUE(g->DYNAMIC_CAM);
    EXPECT_TRUE(g->SHOULD_BOMBS_SPAWN);  // level 1's row
    start_play();
    main().add_points(500);
    EXPECT_EQ(g->CURRENT_LEVEL, 2);
    player().dead();
    step(60);
    EXPECT_EQ(g->TOTAL_SCORE, 750);
}
