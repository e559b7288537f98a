// A save whose cosmetic catalogues were tampered with or damaged loads into a consistent shop, and says so.

#include <gtest/gtest.h>

#include "state/catalogues.hpp"
#include "state/global_state.hpp"
#include "state/state_test_support.hpp"
#include "support/case_names.hpp"

namespace {

using Json = nlohmann::ordered_json;
using quorvel::test::LogCapture;
using quorvel::test::ScratchDir;
using quorvel::test::write_file;

// One damaged save and what loading must make of it. `chosen` and `equipped` differ where the
// saved choice can't be honoured, as when the skin was never bought or its name is unknown.
struct BadCatalogue {
    const char* what;
    Json skins;            // the saved skin entries
    std::string chosen;    // the saved CHOOSEN_SKIN
    std::string equipped;  // the skin the load must equip
    const char* log_part;  // a part of the line that reports it
};

class CatalogueCheckTest : public ::testing::TestWithParam<BadCatalogue> {};

// Reads each entry through a const reference, where operator[] needs the key to exist, so every
// entry must carry Is_Active. The comparison is with a JSON boolean: a stored number 1 would not
// count.
int active_count(const Json& dict) {
    int n = 0;
    for (const auto& item : dict.items()) n += item.value()["Is_Active"] == true;
    return n;
}

TEST_P(CatalogueCheckTest, LoadsOneBoughtEquippedSkinWithTheGamesPrices) {
    const BadCatalogue& c = GetParam();
    ScratchDir dir;
    Json save = {{"CASH", 100}, {"CHOOSEN_SKIN", c.chosen}, {"PLAYER_SKINS_DICT", c.skins}};
    write_file(dir.file("quorvel_saves.json"), save.dump());
    // The capture starts before the state is built, so lines logged while building or loading are
    // both seen.
    LogCapture log;
    quorvel::GlobalState g(dir.file("quorvel_saves.json"));
    g.loading();

    EXPECT_EQ(active_count(g.PLAYER_SKINS_DICT), 1);
    EXPECT_EQ(g.CHOOSEN_SKIN, c.equipped);
    EXPECT_EQ(g.PLAYER_SKINS_DICT[c.equipped]["Is_Active"], true);
    EXPECT_EQ(g.PLAYER_SKINS_DICT[c.equipped]["Is_Bought"], true);
    // Walks the program's catalogue rather than the saved one, so skins the save left out must be
    // present with their price too. In the first case Joker's -5000 has to give way to the
    // program's price, and the skins that save never named are checked as well.
    const Json program = quorvel::Catalogues::player_skins();
    for (const auto& item : program.items())
        EXPECT_EQ(g.PLAYER_SKINS_DICT[item.key()]["Price"], item.value()["Price"]) << item.key();
    EXPECT_TRUE(log.has(c.log_part)) << c.log_part;
    EXPECT_EQ(active_count(g.PLAYER_MODS_DICT), 1) << "untouched catalogues stay as they were";
    EXPECT_EQ(g.CHOOSEN_HAT, "Bandanna");
}

// Two active skins are settled by CHOOSEN_SKIN: Velantra wins although Standard_Velantro comes
// first in the save. With none active, the bought Joker that CHOOSEN_SKIN names is equipped. A
// chosen skin that was never bought, or an unknown name, falls back to Standard_Velantro.
// 99999999999 is more than a 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueCheckTest,
    ::testing::Values(
        BadCatalogue{"negative price",
                     {{"Joker", {{"Price", -5000}, {"Is_Bought", false}, {"Is_Active", false}}}},
                     "Standard_Velantro",
                     "Standard_Velantro",
                     "saved price of \"Joker\" (-5000)"},
        BadCatalogue{"price past the cash range",
                     {{"Shrik", {{"Price", 99999999999LL}, {"Is_Bought", false}, {"Is_Active", false}}}},
                     "Standard_Velantro",
                     "Standard_Velantro",
                     "saved price of \"Shrik\" (99999999999)"},
        BadCatalogue{"two active entries",
                     {{"Standard_Velantro", {{"Is_Bought", true}, {"Is_Active", true}}},
                      {"Velantra", {{"Is_Bought", true}, {"Is_Active", true}}}},
                     "Velantra",
                     "Velantra",
                     "equipped entries were \"Standard_Velantro\", \"Velantra\""},
        BadCatalogue{"no active entry",
                     {{"Standard_Velantro", {{"Is_Bought", true}, {"Is_Active", false}}},
                      {"Joker", {{"Is_Bought", true}, {"Is_Active", false}}}},
                     "Joker",
                     "Joker",
                     "equipped entries were none"},
        BadCatalogue{"an equipped entry never bought",
                     {{"Standard_Velantro", {{"Is_Bought", true}, {"Is_Active", false}}},
                      {"Bizantro", {{"Is_Bought", false}, {"Is_Active", true}}}},
                     "Bizantro",
                     "Standard_Velantro",
                     "\"Standard_Velantro\" is equipped"},
        BadCatalogue{"the chosen name unknown",
                     {{"Standard_Velantro", {{"Is_Bought", true}, {"Is_Active", false}}}},
                     "Golden_Velantro",
                     "Standard_Velantro",
                     "CHOOSEN_SKIN \"Golden_Velantro\""}),
    testsupport::CaseName{});

TEST(CatalogueCheck, AConsistentSaveLoadsWithoutAWord) {
    ScratchDir dir;
    LogCapture log;
    quorvel::GlobalState g(dir.file("quorvel_saves.json"));
    // The first call finds an empty folder and the second finds whatever the first left there.
    // Neither may log the fragments the damaged cases look for.
    g.loading();
    g.loading();
    EXPECT_FALSE(log.has("equipped entries were"));
    EXPECT_FALSE(log.has("saved price"));
}

}  // namespace
