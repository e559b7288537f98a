#pragma once
// Shared helpers of the drawing tests: a headless tree that can be stepped and drawn, and pixel reads.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/sdl_platform.hpp"
#include "engine/draw/viewport.hpp"

namespace draw_test {

/// A colour read back from the frame, 0..255 per channel.
struct Pixel {
    int r, g, b, a;
};

/// A scene tree with an off-screen frame of the given size; restores the reference screen size afterwards.
class HeadlessTree : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::get().set_console(false); }
    void TearDown() override {
        platform.reset();
        engine::Viewport::get().set_size({1920.0f, 1080.0f});
    }

    /// Opens an off-screen frame whose logical frame is its pixels, one unit a pixel, so drawings land where
    /// their coordinates say.
    void open_frame(int w, int h) {
        open_picture(w, h);
        engine::Viewport::get().set_size({static_cast<float>(w), static_cast<float>(h)});
    }
    /// Opens an off-screen picture of that many pixels, with the logical frame its shape gives.
    void open_picture(int w, int h) {
        engine::AppConfig config;
        config.headless = true;
        config.width = w;
        config.height = h;
        auto p = engine::make_platform(config);
        platform.reset(static_cast<engine::SdlPlatform*>(p.release()));
        ASSERT_TRUE(platform);
    }
    /// Runs frames of 1/60 s with one physics step each.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.frame(1.0 / 60.0, 1);
    }
    /// Draws the tree into the off-screen frame.
    void draw() { platform->draw(tree); }
    /// The colour of a frame pixel.
    Pixel pixel(int x, int y) const {
        SDL_Surface* s = platform->frame_surface();
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) {
            ADD_FAILURE() << "pixel " << x << "," << y << " is off the frame";
            return {0, 0, 0, 0};
        }
        auto v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    /// Queues a touch press or release.
    void touch(int index, bool pressed, engine::Vec2 at) {
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(index, pressed, at));
    }
    /// Queues a drag.
    void drag(int index, engine::Vec2 at) {
        tree.push_input(std::make_unique<engine::InputEventScreenDrag>(index, at));
    }
    /// A press at one frame and a release at the next.
    void tap(engine::Vec2 at, int index = 0) {
        touch(index, true, at);
        step();
        touch(index, false, at);
        step();
    }

    engine::SceneTree tree;
    std::unique_ptr<engine::SdlPlatform> platform;
};

/// True when two colours differ by at most `tolerance` on every channel.
inline bool near(Pixel p, int r, int g, int b, int tolerance = 6) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

}  // namespace draw_test
