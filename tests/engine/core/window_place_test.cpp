// The desktop window opens fitted to the screen the first time and where the player left it afterwards.

#include "engine/core/window_place.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/headless_test_support.hpp"

namespace {

using engine::WindowPlace;

// The shape is 16:9 and fractions are dropped. With 1366x736 usable, the width is 736 * 16 / 9 =
// 1308, the height 1308 * 9 / 16 = 735, and x is (1366 - 1308) / 2 = 29.
TEST(WindowPlace, TheFirstWindowIsTheLargestOfTheGamesShapeCentredOnTheUsableArea) {
    struct Case {
        const char* screen;
        // May start away from the origin: on the left display x is -1920 + (1920 - 1848) / 2 =
        // -1884.
        WindowPlace usable;
        WindowPlace expected;
    };
    const Case cases[] = {
        // A 1366x768 laptop with a 32-point panel: the height decides.
        {"1366x768 with a panel", {0, 0, 1366, 736}, {29, 0, 1308, 735}},
        {"1920x1080 whole", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {"4:3", {0, 0, 1024, 768}, {0, 96, 1024, 576}},
        {"21:9 ultra-wide", {0, 0, 2560, 1080}, {320, 0, 1920, 1080}},
        {"portrait", {0, 0, 1080, 1920}, {0, 656, 1080, 607}},
        {"a second display to the left", {-1920, 40, 1920, 1040}, {-1884, 40, 1848, 1039}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const WindowPlace got = WindowPlace::fitted(c.usable);
        EXPECT_EQ(got, c.expected) << got.text();
        // These bounds hold for any usable area, so they also catch a wrong expected value in a
        // newly added row.
        EXPECT_GE(got.x, c.usable.x);
        EXPECT_GE(got.y, c.usable.y);
        EXPECT_LE(got.x + got.w, c.usable.x + c.usable.w);
        EXPECT_LE(got.y + got.h, c.usable.y + c.usable.h);
    }
}

class RememberedWindow : public ::testing::Test {
  protected:
    void SetUp() override { dir = testsupport::make_scratch_dir("quorvel-window"); }
    void TearDown() override { testsupport::remove_scratch_dir(dir); }
    std::string path() const { return dir + "/" + WindowPlace::k_file_name; }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // opening reads it. Earlier contents are replaced.
    void write(const std::string& text) const { std::ofstream(path()) << text; }

    std::string dir;
    // 32 rows shorter than the display below, as with a panel: displays tell whether a place can
    // be seen, usable is where a new one is centred.
    const WindowPlace usable{0, 0, 1366, 736};
    const std::vector<WindowPlace> displays{{0, 0, 1366, 768}};
};

TEST_F(RememberedWindow, ThePlaceLeftLastTimeComesBack) {
    // Deliberately not 16:9, so the test would notice if a remembered size were forced back into
    // the game's shape.
    const WindowPlace left{100, 50, 1000, 600};
    ASSERT_TRUE(left.remember(path()));
    EXPECT_EQ(WindowPlace::opening(path(), displays, usable), left);
    EXPECT_EQ(WindowPlace::parse(left.text()), left);
}

// A missing file is the normal first start, so unlike a damaged one it must log nothing.
TEST_F(RememberedWindow, WithoutAFileTheWindowFitsTheScreenInSilence) {
    std::vector<std::string> lines;
    testsupport::capture_log(lines);
    const WindowPlace got = WindowPlace::opening(path(), displays, usable);
    testsupport::release_log();
    EXPECT_EQ(got, WindowPlace::fitted(usable));
    EXPECT_TRUE(lines.empty());
}

TEST_F(RememberedWindow, ADamagedFileIsSaidAndTheWindowFitsTheScreen) {
    // In turn: no text, no numbers, one number short, one word too many, a negative width, a width
    // far too large, a window too small to use, and a height that overflows an integer.
    const char* damaged[] = {"",           "garbage",          "10 20 30",  "10 20 1000 600 extra",
                             "0 0 -5 600", "0 0 99999999 600", "0 0 10 10", "0 0 1000 600000000000000000000"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        write(text);
        std::vector<std::string> lines;
        testsupport::capture_log(lines);
        const WindowPlace got = WindowPlace::opening(path(), displays, usable);
        testsupport::release_log();
        EXPECT_EQ(got, WindowPlace::fitted(usable));
        // One line per damaged file, and it must name the file so that the player can find it.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path()), std::string::npos) << lines[0];
    }
}

TEST_F(RememberedWindow, APlaceNoDisplayShowsIsDroppedAndItsSizeKeptWhereItFits) {
    struct Case {
        const char* label;
        WindowPlace remembered;
        WindowPlace expected;
    };
    // A place that no display shows is centred again at its own size: (1366 - 1000) / 2 = 183 and
    // (736 - 600) / 2 = 68. 1920x1080 exceeds the usable area, so it is fitted anew. At x = -300,
    // 700 of 1000 columns still show, so nothing changes.
    const Case cases[] = {
        {"on an unplugged display to the right", {1500, 100, 1000, 600}, {183, 68, 1000, 600}},
        {"far above", {200, -2000, 800, 450}, {283, 143, 800, 450}},
        {"from a larger unplugged display", {2000, 0, 1920, 1080}, WindowPlace::fitted({0, 0, 1366, 736})},
        {"half off the left edge is still reachable", {-300, 100, 1000, 600}, {-300, 100, 1000, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.remembered.remember(path()));
        EXPECT_EQ(WindowPlace::opening(path(), displays, usable), c.expected);
    }
}

}  // namespace
