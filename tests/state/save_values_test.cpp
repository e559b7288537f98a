// Edited saves: every loaded value is brought inside its set, and cash and scores never wrap around.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "state/global_state.hpp"
#include "state/save_file.hpp"
#include "state_test_support.hpp"

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;

class SaveValuesTest : public ::testing::Test {
  protected:
    // Loads a plain save that holds the defaults with one key replaced.
    std::unique_ptr<GlobalState> load_with(const std::string& key, const Json& value) {
        Json save = Json::object();
        save[key] = value;
        test::write_file(path, save.dump());
        auto g = std::make_unique<GlobalState>(path);
        log.lines.clear();
        g->loading();
        g->loading();  // as at start-up
        return g;
    }

    int lines_naming(const std::string& key) const {
        int n = 0;
        for (const auto& l : log.lines) n += l.find(key) != std::string::npos;
        return n;
    }

    test::LogCapture log;
    test::ScratchDir dir;
    std::string path = dir.file("quorvel_saves.json");
};

struct ValueCase {
    const char* key;
    Json saved;
    Json loaded;  // G's field by name after the load
    bool logged;  // a correction is worth one log line
};

TEST_F(SaveValuesTest, ValuesOutsideTheirSetsAreConvertedOrTakeTheDefault) {
    const ValueCase cases[] = {
        // Catalogue keys of the build only (an item must also be owned to be worn).
        {"CHOOSEN_SKIN", "Foo", "Standard_Velantro", true},
        {"CHOOSEN_SKIN", "Standard_Velantro", "Standard_Velantro", false},
        {"CHOOSEN_HAT", 3, "Bandanna", true},
        {"CHOOSEN_MOD", "visor_full", "None", true},
        // The two languages.
        {"LANGUAGE", "de", "ru", true},
        {"LANGUAGE", "en", "en", false},
        {"LANGUAGE", nullptr, "ru", true},
        // Numbers written as text are numbers; other text and null are not.
        {"TOTAL_SCORE", "500", 500, true},
        {"TOTAL_SCORE", " 730.9 ", 730, true},
        {"TOTAL_SCORE", "five", 0, true},
        {"TOTAL_SCORE", nullptr, 0, true},
        {"TOTAL_SCORE", 250.75, 250, false},
        {"TOTAL_SCORE", -40, 0, true},
        {"CASH", 1e30, 0, true},
        {"CASH", 2147483647, 2147483647, false},
        {"CASH", "nan", 0, true},
        {"HIGH_SCORE", "1e400", 0, true},
        // Ranges of levels, choices and settings.
        {"X2_LEVEL", 6, 0, true},
        {"SHIELD_LEVEL", 5, 5, false},
        // Settings the panels edit are held at the nearest end of their sliders.
        {"GRAPHICS_LEVEL", 3, 2, true},
        {"GRAPHICS_LEVEL", "x", 1, true},
        {"UI_OFFSET", -1, 0, true},
        {"UNIQ_ID", 57, 57, false},
        {"UNIQ_ID", -1, -1, false},
        {"UNIQ_ID", 5, -1, true},
        {"LAST_POS", -1, -1, false},
        {"LAST_POS", -7, -1, true},
        {"MUSIC_VOLUME", 150, 100.0, true},
        {"MUSIC_VOLUME", "40", 40.0, true},
        {"JOYSTICK_SCALE", 0, 0.3, true},
        {"JOYSTICK_SCALE", 0.75, 0.75, false},
        {"SHIELD_TIMER", -3, 3.0, true},
        {"CURRENT_SHOP", "Hats", "Cosmetic", true},
        // Flags and switches.
        {"WAS_VAN_DEFEATED", "true", true, true},
        {"WAS_VAN_DEFEATED", 1, true, false},
        {"WAS_VAN_DEFEATED", "maybe", false, true},
        {"IS_MUSIC_ENABLED", false, 0.0, false},
        {"IS_MUSIC_ENABLED", "0", 0.0, true},
        {"IS_MUSIC_ENABLED", 7, 1.0, false},
        // Lists keep only the names that belong, once each.
        {"OPENED_GAMEMODES", Json::array({"CHILL", "FOO", "CHILL", 3, "EVENTS"}),
         Json::array({"CHILL", "EVENTS"}), true},
        {"OPENED_GAMEMODES", "CHILL", Json::array(), true},
        {"SHOWEN_NOTES", Json::array({"1", "note_1", nullptr}), Json::array({"1"}), true},
        {"NOTES_ORDER", Json::array({"3", "Evil", "1", "3", 5, "10"}), Json::array({"3", "1", "10"}), true},
        {"NOTES_ORDER", Json::array({"2", "1"}), Json::array({"2", "1"}), false},
        {"CACHED_SCOREBOARD", nullptr, Json::array(), false},
        {"CACHED_SCOREBOARD", 12, Json::array(), true},
        {"PLAYER_NAME", 12, "", true},
        // Names as a board row may show them: no control characters (C0 and C1), at most 20 characters.
        {"PLAYER_NAME", "Пётр Велантро", "Пётр Велантро", false},
        {"PLAYER_NAME", "Ann\nBob\x1b[2J\t\x7f", "AnnBob[2J", true},
        {"PLAYER_NAME",
         "a\xc2\x85"
         "b\xc2\xa0"
         "c",
         "ab\xc2\xa0"
         "c",
         true},
        {"PLAYER_NAME", std::string(500000, 'x'), std::string(20, 'x'), true},
        {"PLAYER_NAME", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " +
                     c.saved.dump(-1, ' ', false, Json::error_handler_t::replace));
        auto g = load_with(c.key, c.saved);
        EXPECT_EQ(g->get(c.key), c.loaded);
        // The load runs twice at start-up; the value is corrected once and then stays.
        EXPECT_EQ(lines_naming(c.key), c.logged ? 1 : 0);
        EXPECT_EQ(test::decode_save(path)[c.key], g->get(c.key)) << "the file holds the corrected value";
    }
}

TEST_F(SaveValuesTest, TheCachedBoardKeepsAtMostTenWellFormedRows) {
    const Json good = {{"player_name", "Ann"}, {"score", 41}, {"score_id", "a1"}};
    Json rows = Json::array({{{"player_name", "Bob"}, {"score", "41"}, {"score_id", "b"}},
                             {{"player_name", "Eve\n\x1b"}, {"score", 7}, {"score_id", "e"}},
                             5,
                             good});
    for (int i = 0; i < 7000; ++i) rows.push_back(i);
    auto g = load_with("CACHED_SCOREBOARD", rows);
    const Json& kept = g->CACHED_SCOREBOARD;
    ASSERT_EQ(kept.size(), 2u) << "rows that are not a name, a score and an id are dropped";
    EXPECT_EQ(kept[0], (Json{{"player_name", "Eve"}, {"score", 7}, {"score_id", "e"}}));
    EXPECT_EQ(kept[1], good);
    EXPECT_EQ(lines_naming("CACHED_SCOREBOARD"), 1);
    EXPECT_EQ(test::decode_save(path)["CACHED_SCOREBOARD"].size(), 2u);
    Json long_board = Json::array();
    for (int i = 0; i < 30; ++i) long_board.push_back(good);
    EXPECT_EQ(load_with("CACHED_SCOREBOARD", long_board)->CACHED_SCOREBOARD.size(), 10u) << "the top ten";
}

TEST_F(SaveValuesTest, AnEditedSaveStillLoadsEverythingElse) {
    Json save = Json::object();
    save["CASH"] = 900;
    save["CHOOSEN_SKIN"] = "Foo";
    save["LANGUAGE"] = "de";
    save["TOTAL_SCORE"] = "3000";
    test::write_file(path, save.dump());
    GlobalState g(path);
    g.loading();
    EXPECT_EQ(g.CASH, 900);
    EXPECT_EQ(g.TOTAL_SCORE, 3000);
    EXPECT_EQ(g.CHOOSEN_SKIN, "Standard_Velantro");
    EXPECT_EQ(g.LANGUAGE, "ru");
    g.set_levels_and_points();
    EXPECT_EQ(g.CURRENT_LEVEL, 4);
}

struct SumCase {
    int a;
    std::int64_t b;
    int sum;
};

TEST(SaturatedAdd, CashAndScoresStopAtTheEndsOfTheRange) {
    const SumCase cases[] = {
        {0, 0, 0},
        {450, 450, 900},
        {INT_MAX - 10, 450, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, std::int64_t{1} << 62, INT_MAX},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT64_MIN, INT_MIN},
        {10, -30, -20},
        {INT_MAX, -1, INT_MAX - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalState::saturated_add(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace quorvel
