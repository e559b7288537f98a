// The bonus buttons reach the player only once play has begun.

#include <gtest/gtest.h>

#include "engine/ui/base_button.hpp"
#include "gui_test_support.hpp"
#include "hud/joystick_visibility.hpp"
#include "player/player.hpp"
#include "scenes/player_builder.hpp"

namespace guitest {
namespace {

// Taps the HUD's bonus buttons in a scene that holds a real player beside the HUD, and reads the
// effect from the player's stock counts and active flags. SetUp builds the scene, gives two of
// each bonus, lifts the black screen and then lays out the containers, because a touch is aimed at
// the centre of a button's rectangle. Touches enter through the tree's input, so frames run before
// their effect is checked.
class BonusButtons : public GuiTree {
  protected:
    void SetUp() override {
        tree.register_scene("Scenes&Scripts/Main", [] {
            auto main = std::make_unique<FakeRun>();
            main->add(build_player());
            main->add(build_gui())->notify_layer()->add(build_notifies_field());
            return main;
        });
        tree.change_scene("Scenes&Scripts/Main");
        tree.flush();
        player = tree.current_scene()->get_node<quorvel::Player>("Player");
        ASSERT_NE(player, nullptr);
        player->shield_bonus_quantity = 2;
        player->magnet_bonus_quantity = 2;
        gui().get_black_screen()->disabling();
        step(40);
        arrange(&gui());
    }
    void tap(const char* button) {
        const engine::Rect2 r = part<engine::Control>(button)->get_global_rect();
        const engine::Vec2 at = r.position + r.size * 0.5f;
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
        step();
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, false, at));
        step(20);
    }

    quorvel::Player* player = nullptr;
};

// The same taps are made before and after IS_GAME_STARTED is set: the early ones must leave the
// stock at 2, the later ones take one each, 2 to 1.
TEST_F(BonusButtons, DoNothingBeforePlayAndSwitchTheBonusOnDuringIt) {
    tap("ShieldButton");
    tap("MagnetButton");
    EXPECT_FALSE(player->is_shield_active);
    EXPECT_FALSE(player->is_magnet_active);
    EXPECT_EQ(player->shield_bonus_quantity, 2);
    g->IS_GAME_STARTED = true;
    tap("ShieldButton");
    EXPECT_TRUE(player->is_shield_active);
    EXPECT_EQ(player->shield_bonus_quantity, 1);
    tap("MagnetButton");
    EXPECT_TRUE(player->is_magnet_active);
    EXPECT_EQ(player->magnet_bonus_quantity, 1);
}

TEST_F(BonusButtons, HoldingABonusButtonKeepsTheJoystickFromComing) {
    auto* joystick = gui().get_node<quorvel::JoystickVisibility>("Joystick");
    const engine::Rect2 r = part<engine::Control>("ShieldButton")->get_global_rect();
    const engine::Vec2 at = r.position + r.size * 0.5f;
    // The press is held over a frame without its release, which tap() cannot do; both events carry
    // finger index 0, so they form one touch.
    tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
    step();
    EXPECT_TRUE(joystick->is_bonus_pressed);
    tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, false, at));
    step();
    EXPECT_FALSE(joystick->is_bonus_pressed);
}

}  // namespace
}  // namespace guitest
