// The whole loop with the real scenes: menu, mode chooser, a run played by the pilot, death, back to the menu
// with the banked cash on show, another run; and the credits leading back to the menu.

#include "app/run_aids.hpp"
#include "engine/ui/label.hpp"
#include "scenes/credits_builder.hpp"
#include "scenes/run_scene_builder.hpp"
#include "support/menu_test_support.hpp"

namespace menutest {
namespace {

class MenuLoop : public MenuTree {
  protected:
    MenuLoop() {
        register_run_scene(tree);
        register_credits_scene(tree);
        g->WAS_TRAINING_SHOWED = true;
        g->NOT_FIRST_START = true;
        run_aids() = {};
    }
    ~MenuLoop() override { run_aids() = {}; }

    bool in(const char* scene_name) { return tree.current_scene_name() == scene_name; }
    // From the main menu through the chooser into a run of `mode`, until play begins.
    void start(const char* mode) {
        press("StartButton");
        step(30);
        press(mode);
        ASSERT_TRUE(step_until([&] { return in(k_run_scene); }));
        ASSERT_TRUE(step_until([&] { return g->IS_GAME_STARTED; }));
    }
};

TEST_F(MenuLoop, ARunEndsBackOnTheMenuWithTheBankedCashShownAndAnotherRunCanStart) {
    run_aids().autoplay = true;
    open_menu();
    start("STORY");
    step(60 * 8);
    tree.push_input(std::make_unique<engine::InputEventKey>("K", true));
    ASSERT_TRUE(step_until([&] { return g->IS_PLAYER_DEAD; }));
    const int cash = g->CASH;
    EXPECT_GT(cash, 0) << "the pilot caught nothing";
    step(240);  // the end panel slides in after a short pause
    press("Menu");
    ASSERT_TRUE(step_until([&] { return in(k_start_scene); }));
    step(60);
    EXPECT_EQ(on_screen(), "MainMenu");
    EXPECT_EQ(g->GAME_MODE, "");
    EXPECT_EQ(scene().get_node<engine::Label>("MainMenu/Buttons/Level_Cash/MainPanel/Row/Cash")->get_text(),
              "$" + std::to_string(cash));
    start("STORY");
    EXPECT_EQ(g->GAME_MODE, "STORY");
}

TEST_F(MenuLoop, TheCreditsLeadBackToTheMenu) {
    open_menu();
    tree.change_scene(k_credits_scene);
    tree.flush();
    step(120);
    tree.notify_all(engine::Notification::GoBackRequest);
    ASSERT_TRUE(step_until([&] { return in(k_start_scene); }));
    step(60);
    EXPECT_EQ(on_screen(), "MainMenu");
    EXPECT_FALSE(tree.quit_requested());
}

}  // namespace
}  // namespace menutest
