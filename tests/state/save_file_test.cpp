/*
 * Checks how a GlobalState and its SaveFile carry progress to disk and back. A test puts a plain
 * or sealed file at the fixture's path, or lets the first load create one, then drives the state
 * through loading(), start_up(), save_all(), save_specif() or reset_all_save(). It then compares
 * the live fields with the decoded file and, where it matters, with SaveSchema::defaults(). A
 * state must be loaded before it is saved, because a save made earlier leaves the file as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "state/global_state.hpp"
#include "state/save_file.hpp"
#include "state/save_schema.hpp"
#include "state_test_support.hpp"

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;
using FileState = SaveFile::FileState;

class SaveFileTest : public ::testing::Test {
  protected:
    // Each call builds a new state on the same path, so a second call acts as the next run of the
    // game and sees just what the first left on disk. Construction does not load the save; the
    // test calls loading() or start_up() itself.
    std::unique_ptr<GlobalState> fresh() { return std::make_unique<GlobalState>(path); }

    std::string decode_text() { return test::decode_save_text(path); }
    Json decode(const std::string& file) { return test::decode_save(file); }

    // A file in the form the game writes for a fresh save, as plain JSON to edit.
    Json default_file() {
        // A file name of its own keeps the write made by loading() away from path, so the test
        // still decides what stands there.
        GlobalState g(dir.file("scratch.json"));
        g.loading();
        return Json::parse(g.save_file().build_text(0, g.CURR_SAVE_NAMES.size()));
    }

    test::LogCapture log;
    test::ScratchDir dir;
    // Must stay declared after dir: members are built in declaration order, and this initializer
    // calls dir.file().
    std::string path = dir.file("quorvel_saves.json");
};

TEST_F(SaveFileTest, FirstStartWritesTheDefaultsSealedInSchemaOrder) {
    auto g = fresh();
    g->start_up();
    const std::string bytes = test::read_file(path);
    ASSERT_TRUE(SaveContainer::looks_sealed(bytes));
    // No JSON text can begin with a capital G, so this byte is enough to tell a sealed file from
    // plain JSON.
    EXPECT_EQ(bytes[0], 'G');
    const Json file = decode(path);
    // Asserted rather than expected, because the loop below advances its iterator once for each
    // schema key without testing for the end of the file's keys.
    ASSERT_EQ(file.size(), static_cast<std::size_t>(SaveSchema::k_key_count));
    const Json schema = SaveSchema::defaults();
    auto it = file.begin();
    for (const auto& entry : schema.items()) EXPECT_EQ((it++).key(), entry.key());
    // start_up() loads twice. The first pass finds nothing and writes the defaults, and the second
    // reads them back, so one call covers both the write and the read.
    EXPECT_EQ(log.count("Loading data..."), 2);
    EXPECT_EQ(log.count("Opened as normal"), 1);  // the second load finds the file the first one wrote
    EXPECT_EQ(log.count("Opened as encrypted"), 1);
    EXPECT_GE(log.count("Saving data..."), 2);
    EXPECT_EQ(g->CURRENT_LEVEL, 0);
    EXPECT_EQ(g->NEXT_LEVEL_POINTS, 250);
}

TEST_F(SaveFileTest, PlainFileIsReadAndTheNextWriteSealsIt) {
    // Four keys are enough for a valid save. The load fills in the others from the schema.
    test::write_file(path,
                     R"({"CASH": 77, "TOTAL_SCORE": 800, "LANGUAGE": "en", "WAS_SAVE_FILE_ENCRYPTED": false})"
                     "\n");
    auto g = fresh();
    g->start_up();
    EXPECT_EQ(g->CASH, 77);
    EXPECT_EQ(g->LANGUAGE, "en");
    // The file holds no level. start_up() works it out from TOTAL_SCORE, and 800 points give level
    // 2.
    EXPECT_EQ(g->CURRENT_LEVEL, 2);
    // The file said false. The write that follows the load seals the file and turns the flag to
    // true, in the state as well as on disk.
    EXPECT_TRUE(g->WAS_SAVE_FILE_ENCRYPTED);
    EXPECT_TRUE(SaveContainer::looks_sealed(test::read_file(path)));
    const Json file = decode(path);
    EXPECT_EQ(file["CASH"], 77);
    EXPECT_EQ(file["WAS_SAVE_FILE_ENCRYPTED"], true);
    // Positions are checked instead of counts because start_up() loads again after the sealing
    // write, and that second load may log the encrypted opening. Only the lines of the first load
    // show that the file was read as plain.
    EXPECT_EQ(log.lines[1], "Opened as normal");
    EXPECT_NE(log.lines[2], "Opened as encrypted");
}

TEST_F(SaveFileTest, MissingKeyGetsItsDefaultAtTheEndAndTheRestIsKept) {
    Json file = default_file();
    file.erase("GRAPHICS_LEVEL");
    file["CASH"] = 500;
    file["HIGH_SCORE"] = 321;
    // nlohmann makes an object of a braced list only when each element is itself a two-item list
    // that starts with a string. Two bare strings therefore become an array, while the name and
    // record pairs used for the catalogues become objects.
    file["NOTES_ORDER"] = {"1", "2"};
    test::write_file(path, file.dump() + "\n");
    auto g = fresh();
    g->loading();
    EXPECT_EQ(g->GRAPHICS_LEVEL, 1);
    EXPECT_EQ(g->CASH, 500);
    EXPECT_EQ(g->HIGH_SCORE, 321);
    EXPECT_EQ(g->NOTES_ORDER, Json::array({"1", "2"}));
    // The name list follows the order of the loaded file, with missing keys appended. The
    // positions that save_specif() takes therefore depend on which file was read.
    EXPECT_EQ(g->CURR_SAVE_NAMES.back(), "GRAPHICS_LEVEL");
    const Json written = decode(path);
    EXPECT_EQ(written.size(), static_cast<std::size_t>(SaveSchema::k_key_count));
    EXPECT_EQ((--written.end()).key(), "GRAPHICS_LEVEL");
    EXPECT_EQ(written["CASH"], 500);
}

// One property of one item as it must read after the load. The expected value is a Json so that
// one table can hold flags, numbers and strings, and the comparison also checks the type: the
// number 1 does not equal true.
struct CatalogueCase {
    const char* catalogue;
    const char* item;
    const char* property;
    Json expected;
};

TEST_F(SaveFileTest, CatalogueItemsTakeDescriptionsFromTheSchemaAndStateFromTheFile) {
    Json file = default_file();
    // Shrik carries a price and a name that the schema must overrule, Joker has a number for a
    // flag and lacks its other properties, and Retired_Skin is unknown to the schema. Skins left
    // out here take the schema's own flags, so Standard_Velantro arrives bought and Bizantro does
    // not.
    file["PLAYER_SKINS_DICT"] = {
        {"Shrik", {{"Is_Active", false}, {"Is_Bought", true}, {"Price", 5}, {"Short_Name", "hacked"}}},
        {"Joker", {{"Is_Active", true}, {"Is_Bought", 1}}},
        {"Retired_Skin", {{"Is_Active", false}, {"Is_Bought", true}}},
    };
    file["PLAYER_HATS_DICT"] = {{"Ushanka", "not an item"}};
    file["PLAYER_MODS_DICT"] = "not a catalogue";
    file["MISSIONS_LIST"] = {{"POINTS_1", {{"Is_Done", true}, {"Reward", 99999}}}};
    test::write_file(path, file.dump());
    auto g = fresh();
    g->loading();

    const Json schema = SaveSchema::defaults();
    const CatalogueCase cases[] = {
        {"PLAYER_SKINS_DICT", "Shrik", "Is_Bought", true},
        {"PLAYER_SKINS_DICT", "Shrik", "Is_Active", false},
        {"PLAYER_SKINS_DICT", "Shrik", "Price", 2000},
        {"PLAYER_SKINS_DICT", "Shrik", "Short_Name", "player_skin_Shrik_name"},
        {"PLAYER_SKINS_DICT", "Shrik", "Texture_Path", "Custom/Images/Player/Skins/Shrik/shrik.png"},
        {"PLAYER_SKINS_DICT", "Joker", "Is_Bought", true},      // a number flag becomes a flag
        {"PLAYER_SKINS_DICT", "Bizantro", "Is_Bought", false},  // absent from the file: added unbought
        {"PLAYER_SKINS_DICT", "Bizantro", "Is_Active", false},
        {"PLAYER_SKINS_DICT", "Standard_Velantro", "Is_Bought", true},
        {"PLAYER_SKINS_DICT", "Standard_Velantro", "Is_Active", true},
        {"PLAYER_HATS_DICT", "Ushanka", "Price", 850},  // a broken item is replaced whole
        {"PLAYER_HATS_DICT", "Ushanka", "Is_Bought", false},
        {"PLAYER_MODS_DICT", "None", "Is_Active", true},  // a broken catalogue is replaced whole
        {"MISSIONS_LIST", "POINTS_1", "Is_Done", true},
        {"MISSIONS_LIST", "POINTS_1", "Reward", 500},
        {"MISSIONS_LIST", "POINTS_1", "Target", "CURRENT_SCORE"},
        {"MISSIONS_LIST", "NICE", "Is_Done", false},
    };
    for (const auto& c : cases) {
        const Json live = g->get(c.catalogue);
        // Stops with the item's name in the message; at() below would throw on a missing item
        // instead.
        ASSERT_TRUE(live.contains(c.item)) << c.catalogue << "/" << c.item;
        EXPECT_EQ(live.at(c.item).at(c.property), c.expected)
            << c.catalogue << "/" << c.item << "/" << c.property;
    }
    // Every item carries the schema's full record; items the file lacked come after the ones it had.
    for (const char* cat : {"PLAYER_SKINS_DICT", "PLAYER_MODS_DICT", "PLAYER_HATS_DICT", "MISSIONS_LIST"}) {
        const Json all = g->get(cat);
        for (const auto& item : schema.at(cat).items()) {
            ASSERT_TRUE(all.contains(item.key())) << cat << "/" << item.key();
            for (const auto& prop : item.value().items())
                EXPECT_TRUE(all.at(item.key()).contains(prop.key()))
                    << cat << "/" << item.key() << "/" << prop.key();
        }
    }
    // The file listed POINTS_1 alone, so it stays first, and the next item is the first one the
    // load appended.
    EXPECT_EQ(g->MISSIONS_LIST.begin().key(), "POINTS_1");
    EXPECT_EQ((++g->MISSIONS_LIST.begin()).key(), "INVASION_WITHOUT_SHIELD");
    // An item only the file knows stays, and goes back to the file with its state.
    EXPECT_TRUE(g->PLAYER_SKINS_DICT.contains("Retired_Skin"));
    EXPECT_EQ(decode(path)["PLAYER_SKINS_DICT"]["Retired_Skin"]["Is_Bought"], true);
}

TEST_F(SaveFileTest, WrittenFileHasTheGameFormAfterAnyWrite) {
    auto g = fresh();
    g->loading();
    for (double music : {1.0, 0.0}) {
        g->IS_MUSIC_ENABLED = music;
        g->PLAYER_SKINS_DICT["Shrik"]["Is_Bought"] = true;
        g->save_all();
        const std::string text = decode_text();
        // Guards the two checks below: back() is undefined on an empty string, and size() - 1
        // would wrap around.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        // The first newline must also be the last character. A text of "{}\n" has size 3 and its
        // newline at index 2, so it passes.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
        const Json file = Json::parse(text);
        for (const char* key : {"MAGNET_PASSIVE_PULLING", "TOTAL_BONUSES", "LOW_PERFOMANCE_MODE_ENABLED"}) {
            // file is const, and operator[] on a const json is undefined for a missing key, so
            // presence is asserted first.
            ASSERT_TRUE(file.contains(key));
            EXPECT_TRUE(file[key].is_null()) << key;
        }
        EXPECT_TRUE(file["CACHED_SCOREBOARD"].is_array());
        EXPECT_TRUE(file["CACHED_SCOREBOARD"].empty());
        // Despite its name this key is stored as a number, for 0.0 as well as 1.0. is_number() is
        // false for a boolean.
        EXPECT_TRUE(file["IS_MUSIC_ENABLED"].is_number());
        EXPECT_EQ(file["IS_MUSIC_ENABLED"], music);
        EXPECT_TRUE(file["OPENED_GAMEMODES"].is_array());
        EXPECT_TRUE(file["CASH"].is_number_integer());
        // The live record also holds the price, names and texture path, but only the two flags are
        // written. Objects of ordered_json compare in order, so Is_Active must come first.
        EXPECT_EQ(file["PLAYER_SKINS_DICT"]["Shrik"], (Json{{"Is_Active", false}, {"Is_Bought", true}}));
        for (const char* cat : {"PLAYER_SKINS_DICT", "PLAYER_MODS_DICT", "PLAYER_HATS_DICT"})
            for (const auto& item : file[cat].items())
                EXPECT_EQ(item.value().size(), 2u) << cat << item.key();
        for (const auto& m : file["MISSIONS_LIST"].items()) {
            EXPECT_EQ(m.value().size(), 1u);
            EXPECT_TRUE(m.value()["Is_Done"].is_boolean());
        }
    }
}

TEST_F(SaveFileTest, SaveSpecifWritesOnlyTheChosenPositions) {
    auto g = fresh();
    g->loading();
    // The range is half-open: 3 to 6 covers positions 3, 4 and 5. The result replaces the whole
    // file that loading() wrote and is not merged into it.
    g->save_specif(3, 6);
    const Json file = decode(path);
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file.begin().key(), g->CURR_SAVE_NAMES[3]);
}

TEST_F(SaveFileTest, ResetKeepsTheTenSettingsAndUniqIdThenQuits) {
    engine::SceneTree tree;
    // The reset asks the scene tree to quit, so the state has to live inside one. The tree owns
    // it, and g is a borrowed pointer that lasts as long as the tree.
    tree.add_autoload(std::make_unique<GlobalState>(path));
    auto* g = tree.root()->get_node<GlobalState>("/root/G");
    ASSERT_NE(g, nullptr);
    g->MUSIC_VOLUME = 40;
    g->EFFECTS_VOLUME = 30;
    g->JOYSTICK_ALIGN_X = 300;
    g->JOYSTICK_ALIGN_Y = 700;
    g->JOYSTICK_AUTO_POS = true;
    g->GRAPHICS_LEVEL = 2;
    g->WAS_GRAPHICS_SET = true;
    g->LANGUAGE = "en";
    g->WAS_LANGUAGE_SELECTED = true;
    g->UNIQ_ID = 57;
    // Values from here on must not survive the reset. JOYSTICK_SCALE belongs to this group
    // although the joystick's position fields are kept, so 0.9 has to return to 0.6.
    g->CASH = 900;
    g->TOTAL_SCORE = 8000;
    g->CURRENT_LEVEL = 6;
    g->PLAYER_NAME = "Ann";
    g->JOYSTICK_SCALE = 0.9;
    g->PLAYER_SKINS_DICT["Shrik"]["Is_Bought"] = true;
    g->MISSIONS_LIST["NICE"]["Is_Done"] = true;
    g->save_all();
    EXPECT_FALSE(tree.quit_requested());

    g->reset_all_save();
    EXPECT_TRUE(log.has("Reseting save file to default..."));
    EXPECT_TRUE(tree.quit_requested());
    // Runs the same checks twice: on the live state, then on one reloaded from disk, for which
    // nullptr stands. A reset that changed only memory or only the file would fail one of the
    // rounds.
    for (GlobalState* state : std::initializer_list<GlobalState*>{g, nullptr}) {
        std::unique_ptr<GlobalState> reloaded;
        if (!state) {
            reloaded = fresh();
            reloaded->loading();
            state = reloaded.get();
        }
        EXPECT_DOUBLE_EQ(state->MUSIC_VOLUME, 40);
        EXPECT_DOUBLE_EQ(state->EFFECTS_VOLUME, 30);
        EXPECT_DOUBLE_EQ(state->JOYSTICK_ALIGN_X, 300);
        EXPECT_DOUBLE_EQ(state->JOYSTICK_ALIGN_Y, 700);
        EXPECT_TRUE(state->JOYSTICK_AUTO_POS);
        EXPECT_EQ(state->GRAPHICS_LEVEL, 2);
        EXPECT_TRUE(state->WAS_GRAPHICS_SET);
        EXPECT_EQ(state->LANGUAGE, "en");
        EXPECT_TRUE(state->WAS_LANGUAGE_SELECTED);
        EXPECT_EQ(state->UNIQ_ID, 57);
        EXPECT_EQ(state->CASH, 0);
        EXPECT_EQ(state->TOTAL_SCORE, 0);
        EXPECT_EQ(state->PLAYER_NAME, "");
        EXPECT_DOUBLE_EQ(state->JOYSTICK_SCALE, 0.6);
        EXPECT_EQ(state->PLAYER_SKINS_DICT["Shrik"]["Is_Bought"], false);
        EXPECT_EQ(state->MISSIONS_LIST["NICE"]["Is_Done"], false);
    }
    EXPECT_EQ(g->CURRENT_LEVEL, 0);
}

TEST_F(SaveFileTest, ExtraTopLevelKeysKeepTheProgressAndAreDroppedAtTheNextWrite) {
    Json file = default_file();
    file["CASH"] = 1234;
    file["TOTAL_SCORE"] = 3000;
    file["PLAYER_SKINS_DICT"]["Shrik"]["Is_Bought"] = true;
    file["LEGACY_KEY"] = 1;
    file["CURRENT_SCORE"] = 99;  // a field of G, but no save key: it must not reach the state
    // default_file() already has the full key set, so only LEGACY_KEY and CURRENT_SCORE push the
    // count over it. These are the two keys the log line reports.
    ASSERT_GT(file.size(), static_cast<std::size_t>(SaveSchema::k_key_count));
    test::write_file(path, file.dump());
    auto g = fresh();
    g->start_up();
    EXPECT_EQ(g->CASH, 1234);
    EXPECT_EQ(g->CURRENT_LEVEL, 4);
    EXPECT_EQ(g->PLAYER_SKINS_DICT["Shrik"]["Is_Bought"], true);
    EXPECT_EQ(g->CURRENT_SCORE, 0);
    EXPECT_TRUE(log.has("2 keys"));
    const Json written = decode(path);
    EXPECT_EQ(written.size(), static_cast<std::size_t>(SaveSchema::k_key_count));
    EXPECT_FALSE(written.contains("LEGACY_KEY"));
    EXPECT_FALSE(written.contains("CURRENT_SCORE"));
    EXPECT_EQ(written["CASH"], 1234);
}

TEST_F(SaveFileTest, NothingIsWrittenBeforeTheSaveIsLoaded) {
    test::write_file(path, R"({"CASH": 5})");
    auto g = fresh();
    // The state has not read the file yet, so writing its fields now would wipe out the stored
    // CASH of 5.
    g->save_all();
    EXPECT_EQ(test::read_file(path), R"({"CASH": 5})");
    EXPECT_FALSE(g->save_file().last_write_ok());
}

TEST_F(SaveFileTest, EverySealKeepsTheSaltAndTakesAFreshNonce) {
    auto g = fresh();
    g->loading();
    const std::string first = test::read_file(path);
    g->save_all();
    const std::string second = test::read_file(path);
    ASSERT_GE(first.size(), SaveContainer::k_header_size);
    // Bytes 16 to 31 hold the salt and bytes 32 to 55 the nonce. Keeping the salt keeps the key
    // for the same pass phrase, and under one key a nonce must not repeat.
    EXPECT_EQ(first.substr(16, 16), second.substr(16, 16));
    EXPECT_NE(first.substr(32, 24), second.substr(32, 24));
    // A new run of the game opens the file and keeps writing with its salt.
    auto again = fresh();
    again->loading();
    EXPECT_EQ(test::read_file(path).substr(16, 16), first.substr(16, 16));
}

}  // namespace
}  // namespace quorvel
