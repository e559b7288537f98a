#pragma once
// A game controller made with SDL's virtual joystick API, and the headless platform that turns its events
// into a tree's input as the game's loop does.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/draw/sdl_platform.hpp"

namespace testsupport {

/// One virtual controller (SDL's standard buttons and axes) and a headless 1920 x 1080 platform.
class VirtualPad {
  public:
    /// Starts SDL's controller subsystem and the platform.
    ::testing::AssertionResult open() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            return ::testing::AssertionFailure() << SDL_GetError();
        engine::AppConfig config;
        config.headless = true;
        config.width = 1920;
        config.height = 1080;
        auto p = engine::make_platform(config);
        platform.reset(static_cast<engine::SdlPlatform*>(p.release()));
        if (!platform) return ::testing::AssertionFailure() << "no headless platform";
        return ::testing::AssertionSuccess();
    }
    /// Unplugs the controller and closes the platform and the subsystem.
    void close() {
        unplug();
        platform.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    /// Plugs the controller in; the tree hears of it at the next `deliver`.
    ::testing::AssertionResult plug() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0) return ::testing::AssertionFailure() << SDL_GetError();
        stick = SDL_JoystickOpen(device);
        if (!stick) return ::testing::AssertionFailure() << SDL_GetError();
        return ::testing::AssertionSuccess();
    }
    /// Unplugs the controller (nothing when none is plugged in).
    void unplug() {
        if (!stick) return;
        SDL_JoystickClose(stick);
        stick = nullptr;
        SDL_JoystickDetachVirtual(device);
        device = -1;
    }
    /// Hands SDL's pending controller events to the platform for the tree, as the game's loop does.
    void deliver(engine::SceneTree& tree) {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (platform) platform->handle_event(e, tree);
    }
    /// Holds a button down or lets it go.
    void set_button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(stick, button, down ? 1 : 0);
    }
    /// Moves an axis (sticks -32768..32767, triggers 0..32767).
    void set_axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(stick, axis, value);
    }

    std::unique_ptr<engine::SdlPlatform> platform;
    int device = -1;
    SDL_Joystick* stick = nullptr;
};

}  // namespace testsupport
