// A run does not depend on the window's pixels: the game's screen is the logical frame, so the same seed and
// script give the same run at any `--window` size of the same shape.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_app.hpp"
#include "engine/core/log.hpp"
#include "engine/core/report.hpp"
#include "engine/draw/viewport.hpp"
#include "support/headless_test_support.hpp"

namespace {

class WindowSizes : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::get().set_console(false);
        dir = testsupport::make_scratch_dir("quorvel-window");
        // Taps through the first-run training, then steers with the joystick's ring in its default corner and
        // lets go: every coordinate is in the frame's units.
        std::ofstream script(dir + "/script.txt");
        for (int frame = 150; frame <= 1500; frame += 150) script << frame << " tap 960 540\n";
        script << "1600 touch 0 down 1563 817\n"
               << "1610 drag 0 1460 760\n"
               << "1700 drag 0 1660 900\n"
               << "1800 touch 0 up 1660 900\n";
    }
    void TearDown() override {
        engine::Report::get().reset();
        engine::Viewport::get().set_size({1920.0f, 1080.0f});
        testsupport::remove_scratch_dir(dir);
        engine::Log::get().set_console(true);
    }

    // One headless run at a window size; returns its report.
    nlohmann::json run_at(int w, int h) {
        const std::string name = std::to_string(w) + "x" + std::to_string(h);
        LaunchOptions o;
        o.headless = true;
        o.frames = 2100;
        o.seed = 11;
        o.scene = "Scenes&Scripts/Main";
        o.mode = "STORY";
        o.autoplay = true;
        o.input = dir + "/script.txt";
        o.width = w;
        o.height = h;
        o.window_set = true;
        o.data_dir = dir + "/" + name;
        o.report = dir + "/" + name + ".json";
        engine::Report::get().reset();
        EXPECT_EQ(run_game(o), 0) << name;
        std::ifstream in(o.report);
        nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(report.is_discarded()) << name;
        // The only field that names the data folder.
        report["G"].erase("SAVE_PATH");
        return report;
    }

    std::string dir;
};

TEST_F(WindowSizes, TheSameSeedAndScriptGiveTheSameRunFromSmallToLargeWindows) {
    const nlohmann::json reference = run_at(1920, 1080);
    ASSERT_EQ(reference["G"]["SCREEN_SIZE"], nlohmann::json::array({1920.0, 1080.0}));
    ASSERT_GT(reference["milestones"].size(), 1u);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{3840, 2160}}) {
        const nlohmann::json other = run_at(w, h);
        EXPECT_EQ(other["frames"], reference["frames"]) << w;
        EXPECT_EQ(other["items"], reference["items"]) << w;
        EXPECT_EQ(other["milestones"], reference["milestones"]) << w;
        EXPECT_EQ(other["log"], reference["log"]) << w;
        EXPECT_EQ(other["G"], reference["G"]) << w;
    }
}

TEST_F(WindowSizes, AnotherShapeGivesItsOwnFrameBeforeTheRunIsBuilt) {
    const nlohmann::json wide = run_at(2400, 1080);
    EXPECT_EQ(wide["G"]["SCREEN_SIZE"], nlohmann::json::array({2400.0, 1080.0}));
    const nlohmann::json square = run_at(800, 600);
    EXPECT_EQ(square["G"]["SCREEN_SIZE"], nlohmann::json::array({1440.0, 1080.0}));
    bool logged_size = false;
    for (const auto& line : square["log"])
        logged_size = logged_size || line["text"] == "Screen size: (1440.000000, 1080.000000)";
    EXPECT_TRUE(logged_size);
}

}  // namespace
