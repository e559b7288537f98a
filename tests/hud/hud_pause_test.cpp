// Pausing: the get-ready countdown, the resume countdown, the panel and the darkening, after death too.

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "engine/core/timer.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "gui_test_support.hpp"
#include "hud/quick_settings_panel.hpp"
#include "hud/ready_timer.hpp"

namespace guitest {
namespace {

// Opens a fresh run for each test and counts the game_started signals, so a test can tell a start
// that was announced once from one announced twice or not at all.
class Pausing : public GuiTree {
  protected:
    void SetUp() override {
        open_run();
        // Connected after open_run(), so a signal sent while the run opens would not be counted.
        gui().game_started.connect([this] { ++games_started; });
    }
    engine::Timer* start_countdown() { return part<engine::Timer>("StartCountdown"); }
    engine::Timer* pause_countdown() { return part<engine::Timer>("PauseCountdown"); }
    engine::Label* figure() { return part<engine::Label>("CountdownValue"); }
    quorvel::QuickSettingsPanel* panel() { return gui().get_panel(); }

    int games_started = 0;
};

TEST_F(Pausing, PauseDuringTheGetReadyCountdownFreezesItAndResumesWithoutACountdown) {
    gui().set_start_countdown(false);
    // Thirty frames of 1/60 s take 0.5 s off the 1.5 s countdown, which leaves about 1.0.
    step(30);
    const double left = start_countdown()->time_left();
    EXPECT_NEAR(left, 1.0, 0.02);
    gui().pause_control();
    EXPECT_TRUE(g->IS_GAME_PAUSED);
    EXPECT_TRUE(tree.is_paused());
    EXPECT_TRUE(panel()->is_showed);
    step(120);
    // The comparison is exact because a frozen timer must not lose even one frame over the 120.
    EXPECT_DOUBLE_EQ(start_countdown()->time_left(), left);
    EXPECT_EQ(games_started, 0);

    gui().pause_control();
    EXPECT_FALSE(g->IS_GAME_PAUSED);
    EXPECT_FALSE(tree.is_paused());
    EXPECT_FALSE(figure()->is_visible());
    EXPECT_TRUE(pause_countdown()->is_stopped());
    EXPECT_FALSE(panel()->is_showed);
    // With about 1.0 s left this runs roughly 58 frames and stops just short of the end. The next
    // four frames cross it, so the start is pinned to the remaining time and no resume countdown
    // can have been added.
    step(static_cast<int>(left * 60) - 2);
    EXPECT_EQ(games_started, 0);
    step(4);
    EXPECT_EQ(games_started, 1);
    EXPECT_TRUE(gui().is_game_started);
    EXPECT_FALSE(part<engine::Control>("StartBar")->is_visible());
}

TEST_F(Pausing, ResumeDuringPlayCountsDownBeforeTheGameMoves) {
    start_play();
    ASSERT_EQ(games_started, 1);
    gui().pause_control();
    EXPECT_TRUE(tree.is_paused());
    EXPECT_TRUE(gui().dark_screen_state);
    EXPECT_FALSE(part<engine::TouchScreenButton>("PauseButton")->is_visible());
    EXPECT_FALSE(figure()->is_visible());
    // Paused, the resume countdown waits at its full length.
    step(90);
    EXPECT_DOUBLE_EQ(pause_countdown()->time_left(), pause_countdown()->wait_time);

    gui().pause_control();
    EXPECT_FALSE(g->IS_GAME_PAUSED);
    // The second call clears the global flag at once, but the tree stays paused until the resume
    // countdown ends. The two states must not be treated as one.
    EXPECT_TRUE(tree.is_paused());
    EXPECT_TRUE(figure()->is_visible());
    EXPECT_FALSE(gui().dark_screen_state);
    EXPECT_TRUE(part<engine::TouchScreenButton>("PauseButton")->is_visible());
    std::vector<std::string> shown;
    // The cap of 95 frames keeps a countdown that never ends from hanging the test; the check on
    // the tree after the loop then fails instead.
    for (int i = 0; i < 95 && tree.is_paused(); ++i) {
        step();
        // Stores a text only when it differs from the last one, so the list holds the sequence of
        // figures and not one entry per frame.
        if (shown.empty() || shown.back() != figure()->get_text()) shown.push_back(figure()->get_text());
    }
    EXPECT_FALSE(tree.is_paused());
    EXPECT_FALSE(figure()->is_visible());
    // Must stop the test here, since the next lines index three entries.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "3");
    EXPECT_EQ(shown[1], "2");
    EXPECT_EQ(shown[2], "1");
}

TEST_F(Pausing, CloseButtonResumesAndKeepsTheFlexMuffling) {
    add_sounds();
    start_play();
    // Set by hand before the pause: on resume this flag decides whether the buses return to the
    // flex targets or to the open cutoff.
    g->FLEX_EFFECT_STARTED = true;
    gui().pause_control();
    step(30);
    auto* close = part<engine::BaseButton>("CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->is_visible());
    close->press();
    step(5);
    EXPECT_FALSE(g->IS_GAME_PAUSED);
    EXPECT_DOUBLE_EQ(engine::Mixer::get().get_bus_lowpass_cutoff("Music"), sounds->low_pass_music_target);
    EXPECT_DOUBLE_EQ(engine::Mixer::get().get_bus_lowpass_cutoff("Effects"), sounds->low_pass_effect_target);

    g->FLEX_EFFECT_STARTED = false;
    // Lets the resume countdown run out, so the next pause_control() pauses a moving game and not
    // one that is still counting down.
    step(100);
    gui().pause_control();
    step(30);
    close->press();
    step(5);
    EXPECT_DOUBLE_EQ(engine::Mixer::get().get_bus_lowpass_cutoff("Music"), quorvel::Sounds::k_open_cutoff);
    EXPECT_DOUBLE_EQ(engine::Mixer::get().get_bus_lowpass_cutoff("Effects"), quorvel::Sounds::k_open_cutoff);
}

TEST_F(Pausing, PanelSlidesToTheCentreInAThirdOfASecondAndBackUp) {
    start_play();
    gui().pause_control();
    auto* p = panel();
    // 22 frames are about 0.37 s, just past the third of a second the slide takes.
    step(22);
    const engine::Vec2 size = p->get_size();
    EXPECT_FLOAT_EQ(size.y, p->player_alive_height);
    // Centred means that half of the space left over in the 1920 by 1080 frame lies on each side
    // of the panel.
    EXPECT_NEAR(p->get_global_position().x, (1920.0f - size.x) * 0.5f, 0.5f);
    EXPECT_NEAR(p->get_global_position().y, (1080.0f - size.y) * 0.5f, 0.5f);
    gui().pause_control();
    step(22);
    EXPECT_NEAR(p->get_global_position().y, p->hidden_y, 0.5f);
}

TEST_F(Pausing, PauseButtonWaitsForTheTraining) {
    start_play();
    g->WAS_TRAINING_SHOWED = false;
    auto* button = part<engine::TouchScreenButton>("PauseButton");
    ASSERT_NE(button, nullptr);
    // The offset moves the point from the button's top left corner to a place inside it.
    const engine::Vec2 at = button->get_global_position() + engine::Vec2{50.0f, 50.0f};
    tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
    step();
    // The finger is lifted before the flag changes, so the touch that follows is a new press and
    // not the refused one still held.
    tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, false, at));
    step();
    EXPECT_FALSE(g->IS_GAME_PAUSED);
    g->WAS_TRAINING_SHOWED = true;
    tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
    step();
    EXPECT_TRUE(g->IS_GAME_PAUSED);
    EXPECT_TRUE(tree.is_paused());
}

// With the player dead, pause_control() shows or hides the panel and leaves both the pause flag
// and the tree alone. The panel then has its other height and no close button.
TEST_F(Pausing, AfterDeathPauseControlOnlyTogglesTheEndPanel) {
    start_play();
    g->IS_PLAYER_DEAD = true;
    gui().pause_control();
    EXPECT_FALSE(g->IS_GAME_PAUSED);
    EXPECT_FALSE(tree.is_paused());
    EXPECT_TRUE(panel()->is_showed);
    EXPECT_FALSE(part<engine::Control>("CloseButton")->is_visible());
    EXPECT_FLOAT_EQ(panel()->get_size().y, panel()->player_dead_height);
    step(30);
    gui().pause_control();
    EXPECT_FALSE(panel()->is_showed);
    EXPECT_FALSE(gui().dark_screen_state);
}

TEST_F(Pausing, FirstCountdownWaitsForTheTrainingPause) {
    g->WAS_TRAINING_SHOWED = false;
    // The scene is reloaded after the flag is cleared, so that it starts with the training still
    // to be shown. The signal counter was connected before this reload, so the end of the test
    // checks is_game_started instead.
    tree.reload_current_scene();
    tree.flush();
    auto* ready = gui().get_ready_timer();
    EXPECT_TRUE(ready->stops_on_pause());
    gui().set_start_countdown(false);
    tree.set_paused(true);
    // 200 frames are over 3 s, more than twice the countdown, yet none of the 1.5 s may be used up
    // while the tree is paused.
    step(200);
    EXPECT_NEAR(start_countdown()->time_left(), 1.5, 1e-9);
    tree.set_paused(false);
    // 95 frames are about 1.58 s, just enough to finish the untouched countdown.
    step(95);
    EXPECT_TRUE(gui().is_game_started);
}

}  // namespace
}  // namespace guitest

namespace guitest {
namespace {

TEST_F(GuiTree, PanelButtonsTakeRealTapsWhilePausedButNotThroughTheBlackScreen) {
    open_run();
    start_play();
    gui().pause_control();
    step(30);
    // The layout has to be done before the button's rectangle is read, because the tap point is
    // computed from it.
    arrange(&gui());
    auto* retry = part<engine::Control>("Retry");
    const engine::Rect2 r = retry->get_global_rect();
    const engine::Vec2 at = r.position + r.size * 0.5f;
    auto tap = [&] {
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
        step();
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, false, at));
        step();
    };
    // The scene still starts under the black overlay, which swallows the tap.
    tap();
    EXPECT_TRUE(gui().scene_to_go.empty());
    gui().get_black_screen()->disabling();
    // Gives the overlay 40 frames to go away; the same tap at the same point must then reach the
    // button.
    step(40);
    tap();
    EXPECT_EQ(gui().scene_to_go, "Self");
}

}  // namespace
}  // namespace guitest
