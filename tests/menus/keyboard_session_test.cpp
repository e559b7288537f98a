// The menus without a pointer: a first launch played with the keyboard alone (language, graphics chooser,
// mode chooser, the new-game cinematic, a run steered with the arrows, the end panel, back to the menu), the
// panels and side screens opened and left with keys, and a gamepad doing the same through SDL's virtual
// joystick. Not one touch or pointer event is sent.

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/run_aids.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/item_list.hpp"
#include "hud/quick_settings_menu.hpp"
#include "menus/bonuses_shop.hpp"
#include "menus/panels.hpp"
#include "player/player.hpp"
#include "scenes/credits_builder.hpp"
#include "scenes/run_scene_builder.hpp"
#include "support/menu_test_support.hpp"
#include "support/virtual_pad.hpp"

namespace menutest {
namespace {

class KeyboardSession : public MenuTree {
  protected:
    KeyboardSession() {
        register_run_scene(tree);
        run_aids() = {};
        // The training is a run's own business; the keys that end it are checked with it.
        g->WAS_TRAINING_SHOWED = true;
        tree.scene_changed.connect([this](const std::string& name) { scenes.push_back(name); });
    }
    ~KeyboardSession() override { run_aids() = {}; }

    bool in(const char* scene_name) const { return tree.current_scene_name() == scene_name; }
    /// Presses a key for `hold` frames, then lets it go.
    void key(const std::string& name, int hold = 1) {
        tree.push_input(std::make_unique<engine::InputEventKey>(name, true));
        step(hold);
        tree.push_input(std::make_unique<engine::InputEventKey>(name, false));
        step();
    }
    engine::FocusNavigator* nav() const {
        return tree.current_scene() ? tree.current_scene()->get_node<engine::FocusNavigator>("FocusNavigator")
                                    : nullptr;
    }
    std::string focused() const {
        engine::FocusNavigator* n = nav();
        engine::Control* c = n ? n->focused_control() : nullptr;
        return c ? c->get_name() : "";
    }
    std::vector<std::string> scenes;
    /// Walks the region with Tab, as a player looking for a button would, until `name` has the focus.
    void tab_to(const std::string& name) {
        for (int i = 0; i < 120 && focused() != name; ++i) key("Tab");
        ASSERT_EQ(focused(), name);
    }
};

TEST_F(KeyboardSession, AFirstLaunchGoesFromTheMenuThroughARunAndBackWithKeysAlone) {
    g->WAS_LANGUAGE_SELECTED = false;
    g->WAS_GRAPHICS_SET = false;
    g->LANGUAGE = "ru";
    open_menu();
    step(30);
    ASSERT_EQ(on_screen(), "Language");
    EXPECT_FALSE(nav()->is_ring_visible()) << "nobody pressed a key yet";
    key("Down");  // shows where the focus is
    EXPECT_TRUE(nav()->is_ring_visible());
    EXPECT_EQ(focused(), "English");
    key("Right");
    EXPECT_EQ(focused(), "Russian");
    key("Left");
    key("Return");
    ASSERT_TRUE(step_until([&] { return g->WAS_LANGUAGE_SELECTED; }));
    EXPECT_EQ(g->LANGUAGE, "en");

    // The graphics chooser of the first launch: the slider first, its confirm button below it.
    ASSERT_TRUE(step_until([&] { return focused() == "GraphicsSlider" || focused() == "Mount"; }, 240));
    EXPECT_TRUE(nav()->is_ring_visible()) << "the keys stay in use across the scene's reload";
    step(120);  // the menu's black screen clears first; meanwhile a key reaches no more than a finger would
    tab_to("Mount");
    key("Return");
    ASSERT_TRUE(step_until([&] { return g->WAS_GRAPHICS_SET; }));
    ASSERT_TRUE(step_until([&] { return focused() == "StartButton"; }, 240));
    step(60);  // the buttons slide back in first

    key("Return");
    ASSERT_TRUE(step_until([&] { return on_screen() == "FlexModes"; }));
    ASSERT_TRUE(step_until([&] { return focused() == "STORY"; }));
    key("Return");
    // The first STORY game opens with the cinematic, whose closing notice starts the run.
    ASSERT_TRUE(step_until([&] { return in(k_run_scene); }, 60 * 40));
    ASSERT_TRUE(step_until([&] { return g->IS_GAME_STARTED; }, 60 * 10));

    // In play the arrows steer and nothing has the focus.
    EXPECT_EQ(nav()->focused_control(), nullptr);
    auto* player = tree.current_scene()->get_node<quorvel::Player>("Player");
    ASSERT_NE(player, nullptr);
    const float start_x = player->position.x;
    key("Right", 30);
    EXPECT_GT(player->position.x, start_x + 20.0f);

    key("K");
    ASSERT_TRUE(step_until([&] { return g->IS_PLAYER_DEAD; }));
    ASSERT_TRUE(step_until([&] { return nav()->focused_control() != nullptr; }, 600)) << "no end panel";
    tab_to("Menu");
    key("Return");
    ASSERT_TRUE(step_until([&] { return in(k_start_scene); }));
    ASSERT_TRUE(step_until([&] { return focused() == "StartButton"; }));
    EXPECT_EQ(on_screen(), "MainMenu");
    EXPECT_TRUE(nav()->is_ring_visible());

    EXPECT_EQ(scenes, (std::vector<std::string>{k_start_scene, k_start_scene, k_run_scene, k_start_scene}));
    const auto opened = milestones("panel_opened");
    EXPECT_NE(std::find(opened.begin(), opened.end(), "Language"), opened.end());
    EXPECT_NE(std::find(opened.begin(), opened.end(), "FlexModes"), opened.end());
    EXPECT_EQ(milestones("cinematic_started").size(), 1u);
    EXPECT_EQ(milestones("game_started").size(), 1u);
    EXPECT_EQ(milestones("dead").size(), 1u);
}

// In a run's pause menu the pad's B leaves the joystick band for the settings, and the pause key goes on
// with the run from there.
TEST_F(KeyboardSession, ThePadsBLeavesTheJoystickBandAndPResumesFromTheSettings) {
    g->NOT_FIRST_START = true;
    open_menu();
    tree.change_scene(k_run_scene);
    ASSERT_TRUE(step_until([&] { return in(k_run_scene) && g->IS_GAME_STARTED; }, 60 * 10));
    auto* holder =
        tree.current_scene()->get_node<quorvel::QuickSettingsMenu>("GUI/SettingsWindows/QuickSettingsMenu");
    ASSERT_TRUE(holder);
    key("P");
    ASSERT_TRUE(step_until([&] { return holder->is_panel_showed("Panel"); }));
    step(30);
    tab_to("Settings");
    key("Return");
    ASSERT_TRUE(step_until([&] { return holder->is_panel_showed("Settings"); }));
    step(30);
    tab_to("JoystickPosition");
    key("Return");
    ASSERT_TRUE(step_until([&] { return holder->is_panel_showed("JoystickSettings"); }));
    step(30);
    key("Pad B");
    ASSERT_TRUE(step_until([&] { return holder->is_panel_showed("Settings"); }));
    EXPECT_FALSE(holder->is_panel_showed("JoystickSettings"));
    EXPECT_TRUE(g->IS_GAME_PAUSED);
    step(30);
    key("P");
    step(30);
    EXPECT_FALSE(g->IS_GAME_PAUSED);
    EXPECT_FALSE(holder->is_any_panel_showed());
}

// Escape closes what is open the way its own close button does and gives the focus back to the button that
// opened it; on a side screen it is the way back to the main menu.
TEST_F(KeyboardSession, EscapeClosesPanelsAndLeavesSideScreens) {
    g->NOT_FIRST_START = true;
    open_menu();
    step(30);
    ASSERT_EQ(focused(), "StartButton");
    key("Tab");  // only shows the ring
    ASSERT_EQ(focused(), "StartButton");
    tab_to("SettingsButton");
    key("Return");
    auto* panels = scene().get_node<quorvel::Panels>("MainMenu/Panels");
    ASSERT_NE(panels, nullptr);
    ASSERT_TRUE(step_until([&] { return panels->is_panel_showed("Settings"); }));
    step(30);
    EXPECT_EQ(nav()->current_region(), panels->get_node("Settings"));
    key("Escape");
    ASSERT_TRUE(step_until([&] { return !panels->is_panel_showed("Settings"); }));
    step(30);
    EXPECT_EQ(focused(), "SettingsButton");

    tab_to("ShopButton");
    key("Return");
    ASSERT_TRUE(step_until([&] { return on_screen() == "CosmeticShop"; }));
    step(60);
    EXPECT_EQ(nav()->current_region(), scene().get_node("Shop"));
    key("Escape");
    ASSERT_TRUE(step_until([&] { return on_screen() == "MainMenu"; }));
    step(60);
    EXPECT_EQ(focused(), "StartButton");

    // On the main menu itself Escape is the back request: the first press only warns.
    key("Escape");
    step(10);
    EXPECT_FALSE(tree.quit_requested());
}

// The shop's pages with keys: a skin row of the list, the tab to the bonuses, a bonus row chosen with Enter.
TEST_F(KeyboardSession, TheShopsListsAndRowsTakeTheFocus) {
    g->NOT_FIRST_START = true;
    open_menu();
    step(30);
    key("Tab");
    tab_to("ShopButton");
    key("Return");
    ASSERT_TRUE(step_until([&] { return on_screen() == "CosmeticShop"; }));
    step(60);
    auto* list = scene().get_node<engine::ItemList>("Shop/CosmeticShop/ItemsScroll/ItemsList");
    ASSERT_NE(list, nullptr);
    tab_to("ItemsList");
    const int row = nav()->focused_row();
    ASSERT_GE(row, 0);
    key("Return");
    EXPECT_EQ(list->get_selected(), row);

    tab_to("BonusesTab");
    key("Return");
    ASSERT_TRUE(step_until([&] { return on_screen() == "BonusesShop"; }));
    step(60);
    tab_to("Magnet");
    key("Return");
    EXPECT_EQ(scene().get_node<quorvel::BonusesShop>("Shop/BonusesShop")->choosen_bonus, "Magnet");
}

TEST_F(KeyboardSession, TheCreditsCloseWithEscapeOrWithEnterOnTheirCloseButton) {
    register_credits_scene(tree);
    for (const char* way : {"Escape", "Return"}) {
        tree.change_scene(k_credits_scene);
        tree.flush();
        step(120);
        EXPECT_EQ(focused(), "CloseButton") << way;
        key("Tab");  // the first key only shows the ring (and Escape needs none)
        key(way);
        ASSERT_TRUE(step_until([&] { return in(k_start_scene); })) << way;
        EXPECT_FALSE(tree.quit_requested()) << way;
    }
}

class GamepadSession : public KeyboardSession {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pad.open());
        ASSERT_TRUE(pad.plug());
    }
    void TearDown() override { pad.close(); }
    /// The pad's pending events reach the tree, then a frame runs.
    void pump() {
        pad.deliver(tree);
        step();
    }
    void button(SDL_GameControllerButton b) {
        pad.set_button(b, true);
        pump();
        pad.set_button(b, false);
        pump();
    }

    testsupport::VirtualPad pad;
};

TEST_F(GamepadSession, TheDpadAAndBWalkTheMenuAndTheModeChooser) {
    g->NOT_FIRST_START = true;
    open_menu();
    pump();
    step(30);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the ring on the play button
    ASSERT_TRUE(nav()->is_ring_visible());
    ASSERT_EQ(focused(), "StartButton");
    button(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(step_until([&] { return on_screen() == "FlexModes"; }));
    ASSERT_TRUE(step_until([&] { return focused() == "STORY"; }));
    button(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(step_until([&] { return on_screen() == "MainMenu"; }));
    ASSERT_TRUE(step_until([&] { return focused() == "StartButton"; }));
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focused(), "ShopButton");
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(focused(), "NotesButton");
    button(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(step_until([&] { return on_screen() == "Notes"; }));
    step(60);
    button(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(step_until([&] { return on_screen() == "MainMenu"; }));
    // Then A on play and A on STORY start a run.
    ASSERT_TRUE(step_until([&] { return focused() == "StartButton"; }));
    button(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(step_until([&] { return focused() == "STORY"; }));
    button(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(step_until([&] { return in(k_run_scene); }));
    EXPECT_EQ(g->GAME_MODE, "STORY");
}

}  // namespace
}  // namespace menutest
