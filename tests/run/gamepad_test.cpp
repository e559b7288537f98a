// A game controller in a run, driven through SDL's virtual joystick: plugging in, steering with the left
// stick as the on-screen joystick does, the bonus buttons, pause and resume, and unplugging.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "hud/joystick_visibility.hpp"
#include "player/shield.hpp"
#include "run_fixture.hpp"
#include "support/virtual_pad.hpp"

using runtest::RunTree;

namespace {

class GamepadRun : public RunTree {
  protected:
    void SetUp() override { ASSERT_TRUE(pad.open()); }
    void TearDown() override {
        unplug();
        pad.close();
    }

    /// Plugs a virtual controller in (SDL's standard button and axis layout).
    void plug() {
        ASSERT_TRUE(pad.plug());
        pump();
    }
    void unplug() {
        if (!pad.stick) return;
        pad.unplug();
        pump();
    }
    /// Hands SDL's pending controller events to the platform, as the game's loop does, then runs a frame.
    void pump() {
        pad.deliver(tree);
        step();
    }
    /// Pushes the left stick to a share of its throw, to the right.
    void stick_right(float share) {
        pad.set_axis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(share * 32767.0f));
        pad.set_axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        pump();
    }
    /// Presses and releases a button.
    void press(SDL_GameControllerButton button) {
        pad.set_button(button, true);
        pump();
        pad.set_button(button, false);
        pump();
    }

    testsupport::VirtualPad pad;
};

struct SteeringCase {
    const char* what;
    bool speed_control;  // the joystick's speed-control mode
    float share;         // the stick's deflection
    float output_x;      // the steering the on-screen joystick gives at the same deflection
};

}  // namespace

// The stick's full throw is the ring's edge: the same dead zone, the same linear speed or fixed-speed
// direction as the on-screen joystick; the player moves by it; the ring hides until the next touch.
TEST_F(GamepadRun, LeftStickSteersAsTheOnScreenJoystick) {
    const SteeringCase cases[] = {
        {"speed control, well out", true, 0.6f, 0.6f},
        {"speed control, inside the dead zone", true, 0.05f, 0.0f},
        {"direction mode, well out", false, 0.6f, 1.0f},
        {"direction mode, a small push already steers", false, 0.05f, 1.0f},
    };
    for (const auto& c : cases) {
        g->JOYSTICK_SPEED_CONTROL = c.speed_control;
        open_run();
        start_play();
        plug();
        EXPECT_TRUE(logged("Gamepad connected: Virtual Controller")) << c.what;
        const float start_x = player().position.x;
        stick_right(c.share);
        step();
        EXPECT_NEAR(g->JOYSTICK_OUTPUT.x, c.output_x, 0.01f) << c.what;
        EXPECT_NEAR(g->JOYSTICK_OUTPUT.y, 0.0f, 0.01f) << c.what;
        step(20);
        if (c.output_x > 0.0f)
            EXPECT_GT(player().position.x, start_x + 10.0f) << c.what;
        else
            EXPECT_NEAR(player().position.x, start_x, 0.5f) << c.what;
        auto* joystick = gui().get_node<quorvel::JoystickVisibility>("Joystick");
        ASSERT_NE(joystick, nullptr);
        EXPECT_EQ(joystick->visible, c.share < 0.25f) << c.what << ": the ring hides while the pad steers";
        stick_right(0.0f);
        step();
        EXPECT_EQ(g->JOYSTICK_OUTPUT, engine::Vec2{}) << c.what;
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(3, true, engine::Vec2{1500, 200}));
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(3, false, engine::Vec2{1500, 200}));
        step(2);
        EXPECT_TRUE(joystick->visible) << c.what << ": a touch brings the ring back";
        unplug();
        EXPECT_TRUE(logged("Gamepad disconnected")) << c.what;
        log.clear();
    }
}

// A or the right trigger switches the shield on, B or the left trigger the magnet; Start pauses and
// resumes; Back asks for the pause as the system's back request does; unplugging leaves nothing pushed.
TEST_F(GamepadRun, ButtonsSwitchBonusesAndPause) {
    run_aids().invulnerable = true;  // the test outlasts a level-0 life
    open_run();
    start_play();
    plug();
    player().shield_bonus_quantity = 2;
    player().magnet_bonus_quantity = 2;
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(g->GAME_SHIELDS_USED, 1);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(g->GAME_MAGNETS_USED, 1);
    step(static_cast<int>(60 * (std::max(g->SHIELD_TIMER, g->MAGNET_TIMER) + 3)));  // both run out
    pad.set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pump();
    pad.set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    pad.set_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pump();
    pad.set_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    pump();
    EXPECT_EQ(g->GAME_SHIELDS_USED, 2);
    EXPECT_EQ(g->GAME_MAGNETS_USED, 2);

    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(g->IS_GAME_PAUSED);
    EXPECT_TRUE(tree.is_paused());
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(g->IS_GAME_PAUSED);
    step(4 * 60);  // the resume countdown
    EXPECT_FALSE(tree.is_paused());

    press(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_TRUE(g->IS_GAME_PAUSED);
}
