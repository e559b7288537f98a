// A run with the keyboard alone: Space and M switch the shield and the magnet, P pauses and resumes, and
// while the pause or end panel is open the arrows, Tab and Enter work the panel instead of steering.

#include <memory>
#include <string>

#include "app/run_aids.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "hud/quick_settings_menu.hpp"
#include "run_fixture.hpp"

using runtest::RunTree;

namespace {

class KeyboardRun : public RunTree {
  protected:
    ~KeyboardRun() override { run_aids() = {}; }
    void key(const std::string& name, int hold = 1) {
        tree.push_input(std::make_unique<engine::InputEventKey>(name, true));
        step(hold);
        tree.push_input(std::make_unique<engine::InputEventKey>(name, false));
        step();
    }
    engine::FocusNavigator& nav() { return *main().get_node<engine::FocusNavigator>("FocusNavigator"); }
    std::string focused() {
        engine::Control* c = nav().focused_control();
        return c ? c->get_name() : "";
    }
    bool panel_open() {
        auto* menu = gui().get_node<quorvel::QuickSettingsMenu>("SettingsWindows/QuickSettingsMenu");
        return menu && menu->is_panel_showed("Panel");
    }
};

TEST_F(KeyboardRun, BonusKeysAndPauseWithTheKeyboard) {
    run_aids().invulnerable = true;  // the test outlasts a level-0 life
    open_run();
    start_play();
    player().shield_bonus_quantity = 1;
    player().magnet_bonus_quantity = 1;
    key("Space");
    EXPECT_EQ(g->GAME_SHIELDS_USED, 1);
    key("M");
    EXPECT_EQ(g->GAME_MAGNETS_USED, 1);
    EXPECT_EQ(nav().focused_control(), nullptr) << "in play nothing has the focus";

    key("P");
    EXPECT_TRUE(g->IS_GAME_PAUSED);
    step(30);
    ASSERT_TRUE(panel_open());
    EXPECT_FALSE(focused().empty()) << "the pause panel takes the focus";
    const float x = player().position.x;
    key("Right", 10);  // works the panel: the paused player stays put
    EXPECT_EQ(player().position.x, x);
    key("P");
    EXPECT_FALSE(g->IS_GAME_PAUSED);
    step(4 * 60);  // the resume countdown
    EXPECT_FALSE(tree.is_paused());
    EXPECT_EQ(nav().focused_control(), nullptr);

    // The pause panel's own close button, reached with Tab and pressed with Enter, resumes as well.
    key("P");
    step(30);
    for (int i = 0; i < 12 && focused() != "CloseButton"; ++i) key("Tab");
    ASSERT_EQ(focused(), "CloseButton");
    key("Return");
    EXPECT_FALSE(g->IS_GAME_PAUSED);
}

}  // namespace
