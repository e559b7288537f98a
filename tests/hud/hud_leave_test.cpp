// Leaving a run through the black screen: restart, menu and credits; and the black screen's own fades.

#include <gtest/gtest.h>

#include "engine/core/animation_player.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "gui_test_support.hpp"
#include "hud/black_screen.hpp"
#include "hud/quick_settings_panel.hpp"

namespace guitest {
namespace {

// Follows a run's HUD out through the black screen and checks what happens on the way: the run is
// banked, the pause is lifted and the next scene opens or the program quits. The fixture counts
// the signals of the HUD that is open when watch() runs, so a HUD built by a reload adds nothing
// to them. The fade tests at the end use the plain GuiTree and drive the black screen directly.
class Leaving : public GuiTree {
  protected:
    void SetUp() override {
        open_run();
        watch();
    }
    void watch() {
        gui().free_all.connect([this] { ++freed; });
        gui().get_black_screen()->enabled.connect([this] { ++blacked_out; });
    }
    // Frames of the fade to black, with room to spare.
    void run_fade() { step(40); }

    int freed = 0;
    int blacked_out = 0;
};

TEST_F(Leaving, RetryFromThePauseFadesBanksAndReloadsTheRun) {
    start_play();
    gui().pause_control();
    step(30);
    part<engine::BaseButton>("Retry")->press();
    EXPECT_FALSE(tree.is_paused());
    EXPECT_EQ(gui().scene_to_go, "Self");
    EXPECT_FALSE(gui().compliments_layer()->visible);
    // The old run is destroyed by the reload, so its count is copied out while it leaves the tree;
    // old_main must not be read after run_fade().
    int banked = 0;
    FakeRun* old_main = &main();
    old_main->tree_exiting.connect([&banked, old_main] { banked = old_main->banked; });
    run_fade();
    EXPECT_EQ(blacked_out, 1);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(banked, 1);
    // The run scene was built again: a fresh HUD waits for its countdown.
    EXPECT_TRUE(gui().scene_to_go.empty());
    EXPECT_FALSE(gui().is_game_started);
    EXPECT_FALSE(g->IS_GAME_PAUSED);
    EXPECT_TRUE(logged("Enabling black screen..."));
}

TEST_F(Leaving, MenuFromAPausedRunFadesWhilePausedAndQuitsWithoutAMenuScene) {
    start_play();
    gui().pause_control();
    step(30);
    ASSERT_TRUE(tree.is_paused());
    part<engine::BaseButton>("Menu")->press();
    EXPECT_EQ(gui().scene_to_go, "StartScene");
    // No menu scene is registered here, so the run is not replaced and this pointer can still be
    // read after the fade.
    FakeRun* m = &main();
    run_fade();
    EXPECT_EQ(m->banked, 1);
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(tree.is_paused());
    EXPECT_FALSE(g->IS_GAME_PAUSED);
    EXPECT_TRUE(logged("Menu requested: the menu scene is not part of this build"));
    EXPECT_TRUE(tree.quit_requested());
}

TEST_F(Leaving, MenuGoesToTheMenuSceneWhenItExists) {
    tree.register_scene("Scenes&Scripts/StartScene",
                        [] { return std::make_unique<engine::Node>("StartScene"); });
    gui().go_to_main_menu();
    run_fade();
    // Carries out a scene change that may still be pending before the current scene's name is
    // read.
    tree.flush();
    EXPECT_EQ(tree.current_scene_name(), "Scenes&Scripts/StartScene");
    EXPECT_FALSE(tree.quit_requested());
}

TEST_F(Leaving, EndgameDarkensThenLeavesForTheCredits) {
    tree.register_scene("Scenes&Scripts/Credits", [] { return std::make_unique<engine::Node>("Credits"); });
    start_play();
    gui()._on_Main_endgame();
    step(60);
    // One second in, the fade to black has not finished. The next 220 frames cover the rest of the
    // wait and the fade itself.
    EXPECT_EQ(blacked_out, 0);
    step(3 * 60 + 40);
    tree.flush();
    EXPECT_EQ(blacked_out, 1);
    EXPECT_EQ(tree.current_scene_name(), "Scenes&Scripts/Credits");
}

TEST_F(GuiTree, BlackScreenFadesBothWaysAndIgnoresAFadeBackMidFade) {
    open_run();
    quorvel::BlackScreen* screen = gui().get_black_screen();
    int enabled = 0, disabled = 0;
    screen->enabled.connect([&] { ++enabled; });
    screen->disabled.connect([&] { ++disabled; });
    // A scene starts black.
    EXPECT_TRUE(screen->is_overlay_visible());
    screen->disabling();
    step(10);
    // This second call comes ten frames into the fade. It still writes its log line, hence the
    // count of 2 below, but disabled is emitted only once.
    screen->disabling();
    step(30);
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(screen->is_overlay_visible());
    screen->enabling();
    EXPECT_TRUE(screen->is_overlay_visible());
    step(40);
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(screen->is_overlay_visible());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Disabling black screen..."), 2);
}

TEST_F(GuiTree, BlackScreenCarriesTheRarePictureIntoTheNextScene) {
    // Set before the scene opens, as if the previous scene had left on the rare picture;
    // disabling() must show that picture and clear the flag.
    g->CHARGED_UNDERPANTS_LOADING = true;
    open_run();
    quorvel::BlackScreen* screen = gui().get_black_screen();
    auto* picture = screen->get_node<engine::TextureRect>("Overlay/LoadingPicture");
    screen->disabling();
    EXPECT_EQ(picture->texture, screen->rare_loading_picture);
    EXPECT_FALSE(g->CHARGED_UNDERPANTS_LOADING);
    step(40);
    // One fade in a hundred shows it; a fixed seed makes the count exact.
    int rare = 0;
    for (int i = 0; i < 400; ++i) {
        screen->enabling();
        if (picture->texture == screen->rare_loading_picture) ++rare;
        EXPECT_EQ(g->CHARGED_UNDERPANTS_LOADING, picture->texture == screen->rare_loading_picture);
        // Nothing calls disabling() in this loop, so the flag is cleared by hand and each round's
        // check sees only its own draw. At one in a hundred, 400 draws give about 4, well within
        // the limits of 1 and 12.
        g->CHARGED_UNDERPANTS_LOADING = false;
    }
    EXPECT_GE(rare, 1);
    EXPECT_LE(rare, 12);
}

// The other tests finish a fade within 40 frames. Here it must still be running after 40 and be
// done by 70.
TEST_F(GuiTree, FirstStartFadesAtHalfSpeed) {
    g->WAS_LANGUAGE_SELECTED = false;
    open_run();
    quorvel::BlackScreen* screen = gui().get_black_screen();
    int disabled = 0;
    screen->disabled.connect([&] { ++disabled; });
    screen->disabling();
    step(40);
    EXPECT_EQ(disabled, 0);
    step(30);
    EXPECT_EQ(disabled, 1);
}

}  // namespace
}  // namespace guitest
