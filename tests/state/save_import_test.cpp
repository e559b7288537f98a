// A save brought back by the player (the page's "import save"): taken like a loaded file, or refused with
// nothing changed.
#include <gtest/gtest.h>

#include <memory>

#include "state/global_state.hpp"
#include "state/save_container.hpp"
#include "state/save_file.hpp"
#include "state_test_support.hpp"

namespace quorvel {
namespace {

class SaveImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = std::make_unique<GlobalState>(path);
        game->start_up();
        game->CASH = 5;
        game->save_all();
        before = test::read_file(path);
    }

    // The file another game on another device exported: its sealed save with that game's progress.
    std::string exported(int cash) {
        GlobalState other(dir.file("other.json"));
        other.start_up();
        other.CASH = cash;
        other.save_all();
        return test::read_file(dir.file("other.json"));
    }

    test::LogCapture log;
    test::ScratchDir dir;
    std::string path = dir.file("quorvel_saves.json");
    std::unique_ptr<GlobalState> game;
    std::string before;
};

TEST_F(SaveImportTest, AnExportedSaveReplacesTheCurrentOneWhichBecomesTheBackup) {
    std::string why;
    ASSERT_TRUE(game->save_file().import_file(exported(1234), why)) << why;
    EXPECT_EQ(game->CASH, 1234);
    EXPECT_EQ(test::decode_save(path)["CASH"], 1234);
    EXPECT_EQ(test::decode_save(game->save_file().backup_path())["CASH"], 5);
    // The next start reads the imported progress.
    GlobalState again(path);
    again.start_up();
    EXPECT_EQ(again.CASH, 1234);
}

TEST_F(SaveImportTest, AFileThatIsNoSaveOfThisGameChangesNothing) {
    std::string damaged = exported(99);
    damaged[damaged.size() / 2] ^= 0x20;
    std::string foreign = SaveContainer("another pass phrase").seal(R"({"CASH": 99})");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"damaged", damaged},
        {"another pass phrase", foreign},
        {"empty", ""},
        {"not JSON", "these are not the underpants you are looking for"},
        {"a JSON list", "[1, 2, 3]"},
        {"too large", std::string(SaveFile::k_max_file + 1, '{')},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(game->save_file().import_file(c.bytes, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(game->CASH, 5) << c.what;
        EXPECT_EQ(test::read_file(path), before) << c.what;
    }
    EXPECT_EQ(log.count("Importing a save"), 0);
}

}  // namespace
}  // namespace quorvel
