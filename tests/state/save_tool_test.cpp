/*
 * Runs SaveTool in process, with string streams in place of the console, and checks its exit
 * codes, its messages and the files it leaves behind. The fixture fills a scratch folder before
 * each test with a sealed save, the same text unsealed, a sealed save with one bit flipped, and a
 * file that is no save at all. Encoded files are read back through the tool's own decode, and
 * where that is not enough through GlobalState or as raw bytes. The fixture seals with the build's
 * pass phrase, which the tool also uses when no --pass is given.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/storage.hpp"
#include "state/global_state.hpp"
#include "state/save_container.hpp"
#include "state/save_file.hpp"
#include "state/save_tool.hpp"
#include "state_test_support.hpp"

namespace quorvel {
namespace {

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

ToolRun run(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    int code = SaveTool::run(args, in, out, err);
    return {code, out.str(), err.str()};
}

class SaveToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SaveContainer c(QUORVEL_SAVE_PASS);
        test::write_file(sealed, c.seal(k_text));
        test::write_file(plain, k_text);
        std::string broken = c.seal(k_text);
        // Flipping one bit near the end keeps the length and the start of the sealed file, so
        // decode has to report damage and not a file of unknown kind or a wrong phrase.
        broken[broken.size() - 3] ^= 1;
        test::write_file(damaged, broken);
        test::write_file(garbage, "hello\n");
    }

    // The newline at the end counts, because decode's output is compared with this text as a
    // whole.
    const std::string k_text = "{\"CASH\":42,\"LANGUAGE\":\"en\"}\n";
    test::ScratchDir dir;
    // The paths are built from dir in their initialisers, and members are initialised in order of
    // declaration, so dir has to stay above them.
    std::string sealed = dir.file("sealed.json");
    std::string plain = dir.file("plain.json");
    std::string damaged = dir.file("damaged.json");
    std::string garbage = dir.file("garbage.json");
};

struct DecodeCase {
    const char* label;
    std::vector<std::string> args;
    int code;
    const char* says;  // in standard output when the code is 0, in the error output otherwise
};

TEST_F(SaveToolTest, DecodeTellsEachKindOfFileApart) {
    const DecodeCase cases[] = {
        {"sealed", {"decode", sealed}, SaveTool::k_ok, "\"CASH\":42"},
        {"plain", {"decode", plain}, SaveTool::k_ok, "\"CASH\":42"},
        {"pass given", {"--pass", QUORVEL_SAVE_PASS, "decode", sealed}, SaveTool::k_ok, "\"CASH\":42"},
        {"pass after the command",
         {"decode", sealed, "--pass", "other phrase"},
         SaveTool::k_wrong_pass,
         "another pass phrase"},
        {"missing", {"decode", dir.file("none.json")}, SaveTool::k_missing, "no such file"},
        {"folder", {"decode", dir.path()}, SaveTool::k_missing, "folder"},
        {"damaged", {"decode", damaged}, SaveTool::k_damaged, "damaged"},
        {"garbage", {"decode", garbage}, SaveTool::k_damaged, "neither"},
        {"no file", {"decode"}, SaveTool::k_usage, "usage"},
        {"unknown command", {"show", sealed}, SaveTool::k_usage, "usage"},
        {"pass without phrase", {"decode", sealed, "--pass"}, SaveTool::k_usage, "needs a phrase"},
    };
    for (const auto& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.label;
        // The stream is picked by the code the row expects, not by the one returned.
        EXPECT_NE((c.code == 0 ? r.out : r.err).find(c.says), std::string::npos) << c.label << ": " << r.err;
        if (c.code == 0) {
            EXPECT_EQ(r.out, k_text) << c.label;
        }
    }
}

TEST_F(SaveToolTest, EncodedFileIsOneTheGameLoads) {
    const std::string target = dir.file("quorvel_saves.json");
    // The spread-out input comes back on one line with its keys in the same order, so encode
    // stores the parsed object and not the raw text.
    ToolRun r = run({"encode", target}, "{\n  \"CASH\": 900,\n  \"TOTAL_SCORE\": 800\n}\n");
    ASSERT_EQ(r.code, SaveTool::k_ok) << r.err;
    EXPECT_EQ(run({"decode", target}).out, "{\"CASH\":900,\"TOTAL_SCORE\":800}\n");
    // The capture has to start before the load, or the line checked at the end would be missed.
    test::LogCapture log;
    GlobalState g(target);
    g.start_up();
    EXPECT_EQ(g.CASH, 900);
    // The level is not in the input: start-up works it out from the total score of 800.
    EXPECT_EQ(g.CURRENT_LEVEL, 2);
    EXPECT_TRUE(log.has("Opened as encrypted"));
}

TEST_F(SaveToolTest, EncodeRefusesWhatIsNotAJsonObjectAndLeavesTheFile) {
    // Empty text, an array, an object cut short and plain words. The target is the fixture's good
    // save, so decoding it after each refusal shows that it was not replaced.
    for (const char* input : {"", "[1]", "{\"CASH\": ", "not json"}) {
        ToolRun r = run({"encode", sealed}, input);
        EXPECT_EQ(r.code, SaveTool::k_bad_input) << input;
        EXPECT_EQ(run({"decode", sealed}).out, k_text) << input;
    }
    // The input is a valid object here, so the failure comes from the absent folder, which encode
    // does not create.
    ToolRun r = run({"encode", dir.file("no/such/folder/save.json")}, "{}");
    EXPECT_EQ(r.code, SaveTool::k_write_failed);
}

TEST_F(SaveToolTest, EncodeWithAnotherPassPhraseNeedsItToDecode) {
    const std::string target = dir.file("other.json");
    ASSERT_EQ(run({"--pass", "other phrase", "encode", target}, k_text).code, SaveTool::k_ok);
    EXPECT_EQ(run({"decode", target}).code, SaveTool::k_wrong_pass);
    EXPECT_EQ(run({"--pass", "other phrase", "decode", target}).out, k_text);
}

TEST_F(SaveToolTest, EncodeIntoALiveSaveKeepsThePreviousOneAsTheBackup) {
    const std::string target = dir.file("quorvel_saves.json");
    ASSERT_EQ(run({"encode", target}, "{\"CASH\": 1}").code, SaveTool::k_ok);
    ASSERT_EQ(run({"encode", target}, "{\"CASH\": 2}").code, SaveTool::k_ok);
    EXPECT_EQ(run({"decode", target}).out, "{\"CASH\":2}\n");
    EXPECT_EQ(run({"decode", target + ".bak"}).out, "{\"CASH\":1}\n");
}

TEST_F(SaveToolTest, EncodeRefusesWhileAGameHoldsTheFolder) {
    const std::string target = dir.file("quorvel_saves.json");
    int held = -1;
    // The lock is taken by this same process, so the test relies on it also conflicting with a
    // second attempt from within one process.
    ASSERT_TRUE(engine::Storage::try_lock_dir(dir.path(), held));
    ToolRun r = run({"encode", target}, "{\"CASH\": 1}");
    EXPECT_EQ(r.code, SaveTool::k_in_use);
    EXPECT_NE(r.err.find("running game"), std::string::npos) << r.err;
    ::close(held);
    // Closing the descriptor gave the lock back, and the same command now succeeds, which shows
    // that the lock caused the refusal.
    EXPECT_EQ(run({"encode", target}, "{\"CASH\": 1}").code, SaveTool::k_ok);
}

TEST_F(SaveToolTest, EndlessOrOddSourcesAreRefusedWithoutHanging) {
    // A plain blocking open of a FIFO waits for the other end, which nobody opens here, so the
    // tool has to refuse it without such an open or the test would hang.
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(run({"decode", fifo}).code, SaveTool::k_missing);
    EXPECT_EQ(run({"decode", "/dev/zero"}).code, SaveTool::k_missing);
    EXPECT_EQ(run({"encode", fifo}, "{}").code, SaveTool::k_write_failed) << "a FIFO is no place for a save";
    std::string big(SaveFile::k_max_text * 3, ' ');
    big[0] = '{';
    test::write_file(dir.file("big.json"), big);
    EXPECT_EQ(run({"decode", dir.file("big.json")}).code, SaveTool::k_damaged);
    // Standard input that never ends.
    std::ifstream zero("/dev/zero", std::ios::binary);
    std::ostringstream out, err;
    // The run helper takes a finished string, so the tool is called directly to hand it a stream
    // without an end. Encode has to give up by itself and leave no target file.
    EXPECT_EQ(SaveTool::run({"encode", dir.file("z.json")}, zero, out, err), SaveTool::k_bad_input);
    EXPECT_FALSE(std::filesystem::exists(dir.file("z.json")));
}

// Whatever stood at the save and its backup, an encode never loses a readable save: an unreadable main file
// is kept under a dated name and never becomes the backup, and an unreadable backup is kept aside before a
// good main file takes its place.
struct EncodeOverCase {
    const char* label;
    const char* main;    // "good" (CASH 1), "damaged", "garbage", "empty" or "none"
    const char* backup;  // the same words (the good backup holds CASH 7)
    int backup_cash;     // what the backup holds afterwards (-1: no readable backup)
    const char* kept;    // which unreadable file's bytes a dated copy must hold ("" for none)
};

TEST_F(SaveToolTest, EncodeOverUnreadableFilesKeepsThemAndTheGoodBackup) {
    // In the first row the damaged main file is set aside and the backup keeps its 7. In the
    // fourth the damaged backup is set aside and the good main file, with CASH 1, takes its place.
    // An empty main file has no bytes to keep and leaves no dated copy.
    const EncodeOverCase cases[] = {
        {"damaged main, good backup", "damaged", "good", 7, "main"},
        {"garbage main, good backup", "garbage", "good", 7, "main"},
        {"empty main, good backup", "empty", "good", 7, ""},
        {"good main, damaged backup", "good", "damaged", 1, "backup"},
        {"good main, garbage backup", "good", "garbage", 1, "backup"},
        {"damaged main, no backup", "damaged", "none", -1, "main"},
        {"no main, good backup", "none", "good", 7, ""},
    };
    SaveContainer c(QUORVEL_SAVE_PASS);
    for (const auto& k : cases) {
        // A new folder for each row keeps the dated copies of earlier rows out of the count below.
        test::ScratchDir scratch;
        const std::string target = scratch.file("quorvel_saves.json");
        auto bytes = [&](const std::string& what, int cash) -> std::string {
            if (what == "good") return c.seal("{\"CASH\":" + std::to_string(cash) + "}\n");
            if (what == "damaged") return test::read_file(damaged);
            if (what == "garbage") return "hello\n";
            return "";
        };
        // "none" leaves the file out while "empty" creates one of zero bytes. bytes() returns an
        // empty string for both, so the difference is made here.
        if (std::string(k.main) != "none") test::write_file(target, bytes(k.main, 1));
        if (std::string(k.backup) != "none") test::write_file(target + ".bak", bytes(k.backup, 7));
        const std::string kept_bytes = std::string(k.kept) == "main"     ? bytes(k.main, 1)
                                       : std::string(k.kept) == "backup" ? bytes(k.backup, 7)
                                                                         : std::string();

        ToolRun r = run({"encode", target}, "{\"CASH\": 3}");
        ASSERT_EQ(r.code, SaveTool::k_ok) << k.label << ": " << r.err;
        EXPECT_EQ(run({"decode", target}).out, "{\"CASH\":3}\n") << k.label;
        ToolRun backup = run({"decode", target + ".bak"});
        if (k.backup_cash < 0) {
            EXPECT_NE(backup.code, SaveTool::k_ok) << k.label;
        } else {
            EXPECT_EQ(backup.out, "{\"CASH\":" + std::to_string(k.backup_cash) + "}\n") << k.label;
        }
        int dated = 0;
        for (const auto& name : scratch.names()) {
            if (name.find(".unreadable-") == std::string::npos) continue;
            ++dated;
            EXPECT_EQ(test::read_file(scratch.file(name)), kept_bytes) << k.label << ": " << name;
        }
        // Empty kept_bytes means no dated copy at all; otherwise there must be exactly one, so a
        // second copy fails even with the right bytes.
        EXPECT_EQ(dated, kept_bytes.empty() ? 0 : 1) << k.label;
        if (!kept_bytes.empty()) {
            EXPECT_NE(r.err.find("kept aside as"), std::string::npos) << k.label;
        }
    }
}

}  // namespace
}  // namespace quorvel
