/*
 * Checks how a game mode and a level turn into the tuning fields of the global state. after()
 * stores both in g, lets set_difficulty() apply the level row and then the mode row, and returns a
 * snapshot that tuning() reads back by name. Tests compare snapshots with listed values, or with
 * one another through differences(). g keeps its values between calls inside one test, so the
 * order of after() calls matters wherever a field is not written again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "state/difficulty.hpp"
#include "state/global_state.hpp"
#include "state_test_support.hpp"

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;

class DifficultyTest : public ::testing::Test {
  protected:
    // The tuning fields of G (every key either table names) after set_difficulty.
    Json after(const char* mode, int level) {
        g.GAME_MODE = mode;
        g.CURRENT_LEVEL = level;
        d.set_difficulty();
        return tuning();
    }
    // Mode rows share keys; writing into `out` by name keeps one entry for each. Values come from
    // g and not from the tables, so they show the field type's cut: the 0.1 in CHILL's row reads
    // back as 0.
    Json tuning() const {
        Json out = Json::object();
        for (const auto& row : d.GAME_MODES.items())
            for (const auto& entry : row.value().items()) out[entry.key()] = g.get(entry.key());
        return out;
    }
    // Names whose values differ between two tuning snapshots.
    static std::string differences(const Json& a, const Json& b) {
        // Only the keys of `a` are walked, and one missing from `b` counts as null and so as a
        // difference. That is enough here because both snapshots come from tuning() and hold the
        // same keys. An empty result means they agree.
        std::string names;
        for (const auto& entry : a.items())
            if (b.value(entry.key(), Json()) != entry.value()) names += entry.key() + " ";
        return names;
    }

    test::LogCapture log;
    test::ScratchDir dir;
    // Difficulty is given no state, yet its calls change g: it works on the state G() returns,
    // which is the newest live one.
    GlobalState g{dir.file("quorvel_saves.json")};
    Difficulty d;
};

struct DifficultyCase {
    const char* mode;
    int level;
    std::vector<std::pair<const char*, Json>> expected;
};

TEST_F(DifficultyTest, LevelRowThenModeRowReachG) {
    // The cases run in turn on one g, so each must overwrite what the one before left: STORY at
    // level 7 turns SHOULD_VAN_SPAWN on and GOLDEN turns it off again. GOLDEN at level 0 also
    // shows the mode row winning, with UNDERPANTS_SPEED_MULT at 1.6 where STORY at that level
    // gives 1.1.
    const DifficultyCase cases[] = {
        {"STORY",
         0,
         {{"SHOULD_BOMBS_SPAWN", false},
          {"SHOULD_ROCKETS_SPAWN", false},
          {"SHOULD_LASER_ATTACK_SPAWN", false},
          {"SHOULD_BOMB_INVASION_SPAWN", false},
          {"SHOULD_ROCKET_RUSH_SPAWN", false},
          {"SHOULD_VAN_SPAWN", false},
          {"SHOULD_SHIELDS_SPAWN", false},
          {"UNDERPANTS_SPEED_MULT", 1.1},
          {"PLAYER_LIVETIME", 3.0},
          {"EVENTS_DELAY_TIME", 0},
          {"BOMB_MAX_SPAWN_TIME", 0},
          {"BONUSES_MAX_SPAWN_TIME", 35},
          {"ENEMIES_MAX_Q", 1},
          {"DYNAMIC_CAM", true}}},
        {"STORY",
         7,
         {{"SHOULD_BOMBS_SPAWN", true},
          {"SHOULD_ROCKETS_SPAWN", true},
          {"SHOULD_LASER_ATTACK_SPAWN", true},
          {"SHOULD_BOMB_INVASION_SPAWN", true},
          {"SHOULD_ROCKET_RUSH_SPAWN", true},
          {"SHOULD_VAN_SPAWN", true},
          {"SHOULD_SHIELDS_SPAWN", true},
          {"PLAYER_LIVETIME", 2.5},
          {"UNDERPANTS_SPEED_MULT", 1.8},
          {"CHARGED_UNDERPANTS_SPEED_MULT", 1.6},
          {"BOMB_MAX_SPAWN_TIME", 29},
          {"BONUSES_MAX_SPAWN_TIME", 30}}},
        {"GOLDEN",
         0,
         {{"SHOULD_BOMBS_SPAWN", true},
          {"SHOULD_VAN_SPAWN", false},
          {"PLAYER_SPEED_MULT", 1.5},
          {"DYNAMIC_CAM", false},
          {"CHARGED_UNDERPANTS_PROB", 100.0},
          {"UNDERPANTS_MAX_Q", 3},
          {"PLAYER_LIVETIME", 3.0},
          {"UNDERPANTS_SPEED_MULT", 1.6},
          {"BOMB_MAX_SPAWN_TIME", 31},
          {"LASER_TIME_MULT", 0.7}}},
        {"EVENTS",
         3,
         {{"PLAYER_LIVETIME", 100.0},
          {"EVENT_START_MIN_TIME", 0.0},
          {"EVENT_START_MAX_TIME", 0.1},
          {"INCREASE_SPEED_DELAY", 0.0},
          {"SHOULD_VAN_SPAWN", false},
          {"BOMB_MAX_SPAWN_TIME", 6},
          {"RUSH_ROCKET_PER_SPAWN", 2},
          {"DELETE_ENEMIES_DURING_RUSH", false},
          {"EVENTS_DELAY_TIME", 0}}},
        {"CHILL",
         6,
         {{"ENEMIES_MAX_Q", 0},
          {"SHOULD_BOMBS_SPAWN", false},
          {"SHOULD_ROCKETS_SPAWN", false},
          {"SHOULD_LASER_ATTACK_SPAWN", false},
          {"SHOULD_BOMB_INVASION_SPAWN", false},
          {"SHOULD_ROCKET_RUSH_SPAWN", false},
          {"SHOULD_SHIELDS_SPAWN", false},
          {"MUSIC_START_SPEED_MULT", 0.85},
          {"BOMB_POINTS", 0},
          {"BOMB_MAX_SPAWN_TIME", 0},
          {"BONUSES_MAX_SPAWN_TIME", 50}}},
        {"SPEED",
         2,
         {{"START_GAME_SPEED_MULT", 1.0},
          {"INCREASE_SPEED_MULT", 1.025},
          {"INCREASE_SPEED_DELAY", 10.0},
          {"MAX_GAME_SPEED_MULT", 2.5},
          {"PLAYER_LIVETIME", 2.7},
          {"SHOULD_VAN_SPAWN", false}}},
    };
    for (const auto& c : cases) {
        const Json fields = after(c.mode, c.level);
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(fields[name], value) << c.mode << " at level " << c.level << ": " << name;
    }
}

TEST_F(DifficultyTest, EveryModeButStoryIgnoresTheLevel) {
    for (const char* mode : {"CHILL", "GOLDEN", "EVENTS", "SPEED"}) {
        const Json low = after(mode, 0);
        const Json high = after(mode, 7);
        EXPECT_EQ(differences(low, high), "") << mode;
    }
    // STORY must differ, which also proves that differences() can report something. The two calls
    // may run in either order, since each returns its own snapshot.
    EXPECT_NE(differences(after("STORY", 0), after("STORY", 7)), "");
}

TEST_F(DifficultyTest, FreshStateStartsAsStoryAtLevelZero) {
    // Taken before after() writes to g; later it would hold the applied values.
    const Json before = tuning();
    EXPECT_EQ(differences(after("STORY", 0), before), "")
        << "the tuning fields' first values match the tables";
}

TEST_F(DifficultyTest, TablesHaveTheirShape) {
    ASSERT_EQ(d.DIFFICULTY_LIST.size(), 8u);
    const Json& row0 = d.DIFFICULTY_LIST["0"];
    for (const auto& row : d.DIFFICULTY_LIST.items()) {
        ASSERT_EQ(row.value().size(), 13u) << row.key();
        // ordered_json keeps insertion order, so walking `key` beside each row demands the same
        // names in the same order as row "0". The size check comes first, so a longer row ends the
        // test before `key` could run past the end.
        auto key = row0.begin();
        for (const auto& entry : row.value().items()) EXPECT_EQ(entry.key(), (key++).key());
        for (const auto& entry : row.value().items()) EXPECT_TRUE(g.has(entry.key())) << entry.key();
    }
    ASSERT_EQ(d.GAME_MODES.size(), 5u);
    EXPECT_EQ(d.GAME_MODES.begin().key(), "STORY");
    for (const auto& row : d.GAME_MODES.items()) {
        // STORY's row leaves the level's values standing and is shorter: 44 - 31 = 13, the size of
        // a level row.
        EXPECT_EQ(row.value().size(), row.key() == "STORY" ? 31u : 44u) << row.key();
        for (const auto& entry : row.value().items()) EXPECT_TRUE(g.has(entry.key())) << entry.key();
    }
    // The tables keep their numbers as written; only G cuts them.
    EXPECT_EQ(d.DIFFICULTY_LIST["0"]["EVENTS_DELAY_TIME"], 0.25);
    EXPECT_EQ(d.GAME_MODES["CHILL"]["BOMB_MAX_SPAWN_TIME"], 0.1);
}

TEST_F(DifficultyTest, UnknownModeKeepsTheLevelRowAndSaysSo) {
    // GOLDEN leaves PLAYER_SPEED_MULT at 1.5 and SHOULD_VAN_SPAWN false. The unknown mode at level
    // 7 then turns the van on through the level row, while the 1.5 survives because no mode row
    // was applied.
    after("GOLDEN", 0);
    const Json fields = after("", 7);
    EXPECT_EQ(fields["SHOULD_VAN_SPAWN"], true) << "the level row still applies";
    EXPECT_EQ(fields["PLAYER_SPEED_MULT"], 1.5) << "mode values stay as they were";
    EXPECT_TRUE(log.has("no row for the game mode"));
}

}  // namespace
}  // namespace quorvel
