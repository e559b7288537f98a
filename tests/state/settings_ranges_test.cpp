// Settings read from a save: values out of their ranges are brought back into them, and a save from before
// the display and sound settings were added loads with their defaults.

#include <gtest/gtest.h>

#include "state/global_state.hpp"
#include "state/save_schema.hpp"
#include "state_test_support.hpp"
#include "support/case_names.hpp"

namespace {

using Json = nlohmann::ordered_json;
using quorvel::test::ScratchDir;
using quorvel::test::write_file;

struct ClampCase {
    const char* what;
    const char* key;
    Json saved;
    Json loaded;
};

class SavedSettings : public ::testing::TestWithParam<ClampCase> {};

// Starts from a full set of defaults and replaces a single key, so that a log line naming the key
// points to the correction of that value.
TEST_P(SavedSettings, ComeBackIntoTheirRangesAndTheLogSaysSo) {
    ScratchDir dir;
    Json save = quorvel::SaveSchema::defaults();
    save[GetParam().key] = GetParam().saved;
    write_file(dir.file("save.json"), save.dump());
    std::vector<std::string> lines;
    // The capture writes into the local vector, so it begins before the load and is released
    // before the vector goes out of scope.
    testsupport::capture_log(lines);
    quorvel::GlobalState g(dir.file("save.json"));
    g.loading();
    testsupport::release_log();
    // JSON numbers compare by value across integer and floating types, so a field held as 2.0
    // would still equal a saved 2.
    EXPECT_EQ(g.get(GetParam().key), GetParam().loaded);
    bool said = false;
    for (const auto& l : lines) said = said || l.find(GetParam().key) != std::string::npos;
    EXPECT_TRUE(said) << "no log line names " << GetParam().key;
}

// Numbers go to the nearest end of their range: a joystick scale of 40 becomes 1.2 and one of 0
// becomes 0.3. A language has no nearest value, so "de" becomes "ru".
INSTANTIATE_TEST_SUITE_P(Ranges, SavedSettings,
                         ::testing::Values(ClampCase{"music too loud", "MUSIC_VOLUME", 250, 100.0},
                                           ClampCase{"effects below zero", "EFFECTS_VOLUME", -5, 0.0},
                                           ClampCase{"joystick huge", "JOYSTICK_SCALE", 40, 1.2},
                                           ClampCase{"joystick vanished", "JOYSTICK_SCALE", 0, 0.3},
                                           ClampCase{"graphics beyond the tables", "GRAPHICS_LEVEL", 9, 2},
                                           ClampCase{"graphics negative", "GRAPHICS_LEVEL", -1, 0},
                                           ClampCase{"side unknown", "UI_OFFSET", 7, 2},
                                           ClampCase{"language unknown", "LANGUAGE", "de", "ru"}),
                         testsupport::CaseName{});

TEST(SavedSettingsInRange, StayAsTheyAre) {
    ScratchDir dir;
    Json save = quorvel::SaveSchema::defaults();
    // Written as an integer although the field is a double, so the load also has to convert it
    // without changing the value.
    save["MUSIC_VOLUME"] = 40;
    save["JOYSTICK_SCALE"] = 0.75;
    save["GRAPHICS_LEVEL"] = 0;
    write_file(dir.file("save.json"), save.dump());
    quorvel::GlobalState g(dir.file("save.json"));
    g.loading();
    EXPECT_DOUBLE_EQ(g.MUSIC_VOLUME, 40.0);
    EXPECT_DOUBLE_EQ(g.JOYSTICK_SCALE, 0.75);
    EXPECT_EQ(g.GRAPHICS_LEVEL, 0);
}

TEST(OlderSave, WithoutTheNewerSettingsLoadsTheirDefaultsAndKeepsTheRest) {
    ScratchDir dir;
    Json save = quorvel::SaveSchema::defaults();
    // Erasing the keys from the current defaults imitates the older save, while all other keys
    // stay present.
    for (const char* key : {"REDUCE_FLASHING", "MUTE_ON_FOCUS_LOSS", "FULLSCREEN"}) save.erase(key);
    save["CASH"] = 777;
    save["MUSIC_VOLUME"] = 55;
    write_file(dir.file("save.json"), save.dump());
    quorvel::GlobalState g(dir.file("save.json"));
    g.loading();
    EXPECT_FALSE(g.REDUCE_FLASHING);
    EXPECT_FALSE(g.MUTE_ON_FOCUS_LOSS);
    EXPECT_FALSE(g.FULLSCREEN);
    EXPECT_EQ(g.CASH, 777);
    EXPECT_DOUBLE_EQ(g.MUSIC_VOLUME, 55.0);
    // The new keys come after every older one, so the older part of the file keeps its order.
    const auto& names = g.CURR_SAVE_NAMES;
    // The size is unsigned, so with fewer than three names the subtraction below would wrap around
    // and index far outside the list. The assertion ends the test before that.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[names.size() - 3], "REDUCE_FLASHING");
    EXPECT_EQ(names.back(), "FULLSCREEN");
}

}  // namespace
