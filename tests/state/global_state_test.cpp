/*
 * Pins down the global state without loading a save: levels derived from the score, access to
 * fields by name, starting values, and the lookup of the live instance. Values go in through
 * members of g or through set(), and results come back through members, get() or named_fields().
 * set() converts a JSON value to the field's own type or leaves the field as it was. The fixture
 * builds a new g in a scratch folder for each test, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <set>

#include "state/global_state.hpp"
#include "state/save_schema.hpp"
#include "state_test_support.hpp"

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;

class GlobalStateTest : public ::testing::Test {
  protected:
    test::LogCapture log;
    test::ScratchDir dir;
    GlobalState g{dir.file("quorvel_saves.json")};
};

struct LevelCase {
    int total;
    int level;
    int prev;
    int next;
};

TEST_F(GlobalStateTest, LevelFollowsTotalScoreThresholds) {
    // The totals sit on both sides of a threshold: 249 is still level 0, and 250 is level 1 with
    // the span 250 to 750. At level 7 NEXT_LEVEL_POINTS is -1 because no threshold follows, and
    // PREV_LEVEL_POINTS is 7000.
    const LevelCase cases[] = {
        {0, 0, 0, 250},       {249, 0, 0, 250},      {250, 1, 250, 750},     {749, 1, 250, 750},
        {750, 2, 750, 1500},  {6999, 5, 4500, 7000}, {7000, 6, 7000, 10000}, {9999, 6, 7000, 10000},
        {10000, 7, 7000, -1}, {25000, 7, 7000, -1},
    };
    for (const auto& c : cases) {
        g.CURRENT_LEVEL = 3;  // stale values must not leak into the result
        g.TOTAL_SCORE = c.total;
        g.set_levels_and_points();
        EXPECT_EQ(g.CURRENT_LEVEL, c.level) << "total " << c.total;
        EXPECT_EQ(g.PREV_LEVEL_POINTS, c.prev) << "total " << c.total;
        EXPECT_EQ(g.NEXT_LEVEL_POINTS, c.next) << "total " << c.total;
    }
}

struct SetCase {
    const char* name;
    Json value;
    Json expected;  // what get() gives afterwards
};

TEST_F(GlobalStateTest, SetByNameConvertsToTheFieldType) {
    // The field's type decides the rule. Whole-number fields drop the fraction (0.25 gives 0) and
    // stop at their limit, so 1e30 becomes 2147483647. For a boolean field 2.5 counts as true and
    // 0 as false, and a null given to CACHED_SCOREBOARD gives an empty array.
    const SetCase cases[] = {
        {"EVENTS_DELAY_TIME", 0.25, 0},
        {"BOMB_MAX_SPAWN_TIME", 0.1, 0},
        {"BOMB_MAX_SPAWN_TIME", 6.0, 6},
        {"CASH", -2.9, -2},  // cut toward zero, not floored
        {"CASH", 1e30, 2147483647},
        {"CASH", true, 1},
        {"LAST_AD_TIME", 4102444800.0, 4102444800LL},  // past 2038 stays exact
        {"PLAYER_LIVETIME", 3, 3.0},
        {"IS_MUSIC_ENABLED", true, 1.0},
        {"IS_MUSIC_ENABLED", false, 0.0},
        {"SHOULD_VAN_SPAWN", true, true},
        {"SHOULD_VAN_SPAWN", 0, false},
        {"DYNAMIC_CAM", 2.5, true},
        {"PLAYER_NAME", "Ann", "Ann"},
        {"CACHED_SCOREBOARD", nullptr, Json::array()},
        {"NOTES_ORDER", Json::array({"1", "3"}), Json::array({"1", "3"})},
        {"SCREEN_SIZE", Json::array({960, 540}), Json::array({960.0, 540.0})},
        {"BACKGROUND_COLORS", Json::array({0.5, 0.25, 1}), Json::array({0.5, 0.25, 1.0})},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(g.set(c.name, c.value)) << c.name;
        EXPECT_EQ(g.get(c.name), c.expected) << c.name << " set to " << c.value.dump();
    }
    // JSON treats 3 and 3.0 as equal, so the loop can't show the stored type; these lines read the
    // typed members.
    EXPECT_EQ(g.EVENTS_DELAY_TIME, 0);
    EXPECT_DOUBLE_EQ(g.PLAYER_LIVETIME, 3.0);
    EXPECT_EQ(g.LAST_AD_TIME, 4102444800LL);
}

TEST_F(GlobalStateTest, ValuesThatDoNotConvertLeaveTheFieldAlone) {
    // In the SCREEN_SIZE case the first element would convert and the second would not, so the
    // pair must stay whole at its starting 1920 by 1080 rather than take the 1.
    const SetCase cases[] = {
        {"CASH", "lots", 120},
        {"CASH", Json::array({1}), 120},
        {"PLAYER_NAME", 12, "Ann"},
        {"NOTES_ORDER", "1", Json::array({"2"})},
        {"PLAYER_SKINS_DICT", Json::array(), nullptr},  // checked below: the catalogue stays
        {"SCREEN_SIZE", Json::array({1, "x"}), Json::array({1920.0, 1080.0})},
    };
    // Known values go in first, so that an unchanged field can be told from one reset to its
    // default.
    g.CASH = 120;
    g.PLAYER_NAME = "Ann";
    g.NOTES_ORDER = Json::array({"2"});
    const Json skins = g.PLAYER_SKINS_DICT;
    for (const auto& c : cases) {
        g.set(c.name, c.value);
        if (!c.expected.is_null()) {
            EXPECT_EQ(g.get(c.name), c.expected) << c.name;
        }
    }
    EXPECT_EQ(g.PLAYER_SKINS_DICT, skins);
}

TEST_F(GlobalStateTest, UnknownNamesAndConstantsAreNotSet) {
    // The first three names are keys of the save schema without a field behind them, so lookup by
    // name treats them like the made-up ones.
    for (const char* name :
         {"TOTAL_BONUSES", "MAGNET_PASSIVE_PULLING", "LOW_PERFOMANCE_MODE_ENABLED", "NOPE", ""}) {
        EXPECT_FALSE(g.has(name)) << name;
        EXPECT_FALSE(g.set(name, 5)) << name;
        EXPECT_TRUE(g.get(name).is_null()) << name;
    }
    // Constants can be read by name but not written: set() refuses, and the 450 read afterwards
    // shows that the value held.
    EXPECT_FALSE(g.set("CASH_REWARD", 1));
    EXPECT_EQ(g.get("CASH_REWARD"), 450);
    EXPECT_EQ(g.get("XP_REWARD"), 200);
    EXPECT_EQ(g.get("LEADERBOARD"), "main");
    EXPECT_EQ(g.get("LEVELS_BY_POINTS"), Json::array({0, 250, 750, 1500, 2750, 4500, 7000, 10000}));
    EXPECT_EQ(g.get("GAMEMODES_BY_POINTS"), (Json{{"CHILL", 2000}, {"GOLDEN", 5500}, {"EVENTS", 8500}}));
}

TEST_F(GlobalStateTest, NamedFieldsCoverTheSchemaButNeverThePassPhrase) {
    const Json fields = g.named_fields();
    const std::set<std::string> no_field = {"MAGNET_PASSIVE_PULLING", "TOTAL_BONUSES",
                                            "LOW_PERFOMANCE_MODE_ENABLED"};
    const Json schema = SaveSchema::defaults();
    ASSERT_EQ(schema.size(), static_cast<std::size_t>(SaveSchema::k_key_count));
    for (const auto& entry : schema.items()) {
        // Checks both directions: a schema key must have a field unless it is in no_field, and
        // those in no_field must have none.
        EXPECT_EQ(fields.contains(entry.key()), no_field.count(entry.key()) == 0) << entry.key();
        EXPECT_EQ(g.has(entry.key()), no_field.count(entry.key()) == 0) << entry.key();
    }
    for (const char* name :
         {"DEATHS_QUANTITY", "PREV_EVENTS_LIST", "GAME_MODE", "SCREEN_SIZE", "CURRENT_LEVEL",
          "RUSH_ROCKET_PER_SPAWN", "ACH_NICE", "JOYSTICK_OUTPUT", "SAVE_PATH"})
        EXPECT_TRUE(fields.contains(name)) << name;
    EXPECT_FALSE(fields.contains("SAVE_PASSWORD"));
    // Searching the whole dump also catches the phrase if it appears under another name.
    EXPECT_EQ(fields.dump().find(g.SAVE_PASSWORD), std::string::npos);
    EXPECT_EQ(fields.begin().key(), "LEADERBOARD");
}

TEST_F(GlobalStateTest, AppLifetimeValuesStartAsTheGameExpects) {
    EXPECT_TRUE(g.GAME_START);
    EXPECT_TRUE(g.SHOULD_COLORS_CHANGE);
    EXPECT_EQ(g.PREV_EVENTS_LIST, Json::array({nullptr, nullptr}));
    EXPECT_EQ(g.GAME_MODE, "");
    EXPECT_EQ(g.SCORE_MULTIPLIER, 1);
    EXPECT_EQ(g.PLAYER_SKINS_DICT, g.DEFAULT_SAVE["PLAYER_SKINS_DICT"]);
    EXPECT_EQ(g.MISSIONS_LIST.size(), 13u);
}

struct ScreenCase {
    float w, h;
    double ratio;
};

TEST_F(GlobalStateTest, ScreenSquareDiffIsTheAreaRatio) {
    // 1920 by 1080 is the reference, and swapping the sides changes nothing. 960 * 540 = 518400
    // against 2073600 gives 0.25. The size for 2.0 is rounded to two decimals, hence the
    // tolerance.
    const ScreenCase cases[] = {{1920, 1080, 1.0},
                                {1080, 1920, 1.0},
                                {960, 540, 0.25},
                                {2715.29f, 1527.35f, 2.0},
                                {1280, 720, 0.4444444444}};
    for (const auto& c : cases) {
        g.SCREEN_SIZE = {c.w, c.h};
        EXPECT_NEAR(g.get_screen_square_diff(), c.ratio, 1e-4) << c.w << "x" << c.h;
    }
}

TEST_F(GlobalStateTest, GenNewIdGivesFixedNumbersToReservedNamesAndTwoDigitsToOthers) {
    g.PLAYER_NAME = GlobalState::k_reserved_name_1;
    g.gen_new_id();
    EXPECT_EQ(g.UNIQ_ID, 64);
    g.PLAYER_NAME = GlobalState::k_reserved_name_2;
    g.gen_new_id();
    EXPECT_EQ(g.UNIQ_ID, 43);
    std::set<int> seen;
    // Four names with 50 draws each make 200 numbers from the 90 values between 10 and 99, so more
    // than 20 different ones is an easy mark for random draws and out of reach for a constant.
    for (const char* name : {"velantro", "Vann", "", "Ann"}) {
        g.PLAYER_NAME = name;
        for (int i = 0; i < 50; ++i) {
            g.gen_new_id();
            EXPECT_GE(g.UNIQ_ID, 10) << name;
            EXPECT_LE(g.UNIQ_ID, 99) << name;
            seen.insert(g.UNIQ_ID);
        }
    }
    EXPECT_GT(seen.size(), 20u);  // random, not a constant
}

TEST_F(GlobalStateTest, GlobalAccessorAnswersWithTheNewestLiveState) {
    EXPECT_EQ(&G(), &g);
    {
        GlobalState other(dir.file("other.json"));
        // The inner state takes over while it lives, and its end hands the role back to g.
        EXPECT_EQ(&G(), &other);
    }
    EXPECT_EQ(&G(), &g);
}

}  // namespace
}  // namespace quorvel
