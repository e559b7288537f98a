// Fullscreen on an X server with no window manager (a kiosk, a bare session, a test display): nobody acts on
// the request, so the game must fill the display itself, draw for the size it really has, and come back to
// the window it left.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/core/window_place.hpp"
#include "engine/draw/sdl_platform.hpp"
#include "support/board_process.hpp"
#include "support/headless_test_support.hpp"
#include "x_geometry.hpp"

// SDL's X driver opens the session bus, whose library keeps a buffer until the process ends; the leak checker
// of the sanitizer build is told so (the hook is read only by that build).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

/// A real Xvfb on a display number of its own choosing, with no window manager; the test's SDL talks to it.
/// It does not reset when its last client leaves, so a test can open one window after another.
class BareXServer : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testsupport::make_scratch_dir("quorvel-bare-x");
        if (!server_.start({"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen",
                            "0", "1920x1080x24"},
                           dir_ + "/xvfb.txt"))
            GTEST_SKIP() << "Xvfb cannot start";
        const std::string number = server_.wait_for_line("", 20.0);
        ASSERT_FALSE(number.empty()) << "Xvfb named no display";
        for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER"})
            if (const char* v = std::getenv(name)) saved_[name] = v;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    void TearDown() override {
        for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER"}) {
            if (saved_.count(name))
                ::setenv(name, saved_[name].c_str(), 1);
            else
                ::unsetenv(name);
        }
        server_.stop();
        testsupport::remove_scratch_dir(dir_);
    }

    // Lets the events of a switch arrive and be handled, as a few frames would.
    static void settle(engine::SdlPlatform& platform, engine::SceneTree& tree) {
        for (int i = 0; i < 20; ++i) {
            platform.poll(tree);
            SDL_Delay(10);
        }
    }

  private:
    testsupport::ChildProcess server_;
    std::string dir_;
    std::map<std::string, std::string> saved_;
};

TEST_F(BareXServer, FullscreenFillsTheDisplayAndLeavingItGivesTheWindowBack) {
    engine::AppConfig config;
    config.width = 1280;
    config.height = 720;
    config.size_given = true;
    config.title = "Quorvel";
    engine::SdlPlatform platform(config);
    ASSERT_TRUE(platform.ok());
    engine::SceneTree tree;
    settle(platform, tree);
    const engine::WindowPlace windowed = testsupport::x_geometry(platform.window());
    ASSERT_EQ(windowed.w, 1280);
    ASSERT_EQ(windowed.h, 720);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first switch" : "second switch");
        platform.set_fullscreen(true);
        settle(platform, tree);
        EXPECT_TRUE(platform.is_fullscreen());
        const engine::WindowPlace full = testsupport::x_geometry(platform.window());
        EXPECT_EQ(full.x, 0);
        EXPECT_EQ(full.y, 0);
        EXPECT_EQ(full.w, 1920);
        EXPECT_EQ(full.h, 1080);
        // The picture is drawn for the size the window has, not for the one asked for.
        EXPECT_EQ(platform.pixel_size().x, static_cast<float>(full.w));
        EXPECT_EQ(platform.pixel_size().y, static_cast<float>(full.h));

        platform.set_fullscreen(false);
        settle(platform, tree);
        EXPECT_FALSE(platform.is_fullscreen());
        const engine::WindowPlace back = testsupport::x_geometry(platform.window());
        EXPECT_EQ(back.w, windowed.w);
        EXPECT_EQ(back.h, windowed.h);
        EXPECT_EQ(back.x, windowed.x);
        EXPECT_EQ(back.y, windowed.y);
        EXPECT_EQ(platform.pixel_size().x, 1280.0f);
        EXPECT_EQ(platform.pixel_size().y, 720.0f);
        // The place remembered for the next session is the window's, never the display-filling one.
        ASSERT_TRUE(platform.window_place());
        EXPECT_EQ(platform.window_place()->w, 1280);
        EXPECT_EQ(platform.window_place()->h, 720);
    }
}

// Only where nobody would act on the request is the window placed by hand: a manager that offers fullscreen
// is left to do it (this one is only announced, so the window stays as it was).
TEST_F(BareXServer, AManagerThatOffersFullscreenIsLeftToDoIt) {
    const struct {
        const char* what;
        bool offers_fullscreen;
        int width_after;
    } cases[] = {
        {"a manager without fullscreen", false, 1920},
        {"a manager with fullscreen", true, 1280},
    };
    for (const auto& c : cases) {
        engine::AppConfig config;
        config.width = 1280;
        config.height = 720;
        config.size_given = true;
        engine::SdlPlatform platform(config);
        ASSERT_TRUE(platform.ok()) << c.what;
        engine::SceneTree tree;
        testsupport::announce_window_manager(platform.window(), c.offers_fullscreen);
        platform.set_fullscreen(true);
        settle(platform, tree);
        EXPECT_EQ(testsupport::x_geometry(platform.window()).w, c.width_after) << c.what;
    }
}

}  // namespace
