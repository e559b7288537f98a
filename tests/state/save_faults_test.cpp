// What happens to the player's save when things go wrong: unreadable files, dying mid-write, full disks.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "state/global_state.hpp"
#include "state/save_file.hpp"
#include "state_test_support.hpp"

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;
using FileState = SaveFile::FileState;
using Step = DurableWriter::Step;
using Fault = DurableWriter::Fault;

// Listed in the order a write goes through them. Replace puts the new file in place, so a write
// stopped at any step up to and including it leaves the old save.
constexpr Step k_steps[] = {Step::CreateTemp, Step::WriteTemp, Step::FlushTemp,
                            Step::Backup,     Step::Replace,   Step::FlushFolder};

class SaveFaultsTest : public test::SaveHistoryTest {
  protected:
};

struct UnreadableCase {
    const char* label;
    std::string (*make)(const std::string& good);  // from a good sealed file to the broken one
    FileState state;
    const char* logged;
};

std::string sealed_with_other_pass(const std::string&) {
    SaveContainer other("another phrase!");
    return other.seal(R"({"CASH": 999})");
}

// A file with the container mark is judged as a container: altered or cut bytes are Damaged, and a
// 9 at offset 4, the version byte, is Unsupported. Text without the mark is read as JSON, and "[1,
// 2]" parses yet fails because a save must be an object.
const UnreadableCase k_unreadable[] = {
    {"flipped body byte",
     [](const std::string& g) {
         std::string b = g;
         b[b.size() / 2] ^= 0x40;
         return b;
     },
     FileState::Damaged, "damaged or cut short"},
    {"cut short", [](const std::string& g) { return g.substr(0, g.size() - 30); }, FileState::Damaged,
     "damaged or cut short"},
    {"cut inside the header", [](const std::string& g) { return g.substr(0, 40); }, FileState::Damaged,
     "damaged or cut short"},
    {"other pass phrase", sealed_with_other_pass, FileState::WrongPassPhrase,
     "sealed with another pass phrase"},
    {"newer version",
     [](const std::string& g) {
         std::string b = g;
         b[4] = 9;
         return b;
     },
     FileState::Unsupported, "newer container version"},
    {"plain garbage", [](const std::string&) { return std::string("save me\n"); }, FileState::NotJson,
     "not a JSON object"},
    {"plain list", [](const std::string&) { return std::string("[1, 2]"); }, FileState::NotJson,
     "not a JSON object"},
};

TEST_F(SaveFaultsTest, UnreadableFileIsKeptAsideBeforeTheDefaultsAreWritten) {
    for (const auto& c : k_unreadable) {
        SCOPED_TRACE(c.label);
        // Each case gets its own folder, and `path` must point there before write_history() uses
        // it.
        test::ScratchDir case_dir;
        path = case_dir.file("quorvel_saves.json");
        write_history({50});
        std::remove((path + ".bak").c_str());  // no backup to fall back on
        const std::string broken = c.make(test::read_file(path));
        test::write_file(path, broken);
        // Drops lines from writing the history, so the log checks below see only what comes after.
        log.lines.clear();

        auto g = fresh();
        g->loading();
        const auto& out = g->save_file().last_load();
        EXPECT_EQ(out.main, c.state);
        EXPECT_EQ(out.source, SaveFile::LoadOutcome::Source::Defaults);
        EXPECT_EQ(g->CASH, 0);
        EXPECT_TRUE(log.has(c.logged)) << "the log says what is wrong";
        // This one ends the test on failure, because the lines below read the file the name points
        // to.
        ASSERT_FALSE(out.kept_aside.empty());
        EXPECT_EQ(out.kept_aside.rfind(path + ".unreadable-", 0), 0u) << out.kept_aside;
        EXPECT_EQ(test::read_file(out.kept_aside), broken) << "the kept file holds the original bytes";
        EXPECT_TRUE(log.has(out.kept_aside)) << "the log says where it went";
        EXPECT_EQ(cash_in(path), 0) << "the defaults were written";
    }
}

TEST_F(SaveFaultsTest, WrongPassPhraseIsToldApartFromDamage) {
    write_history({50});
    const std::string good = test::read_file(path);
    std::string damaged = good;
    // The last byte belongs to the tag, so the key check still passes and the verdict is Damaged.
    // The foreign file is whole, yet its key check fails.
    damaged.back() ^= 0x01;
    SaveContainer other("another phrase!");
    const std::string foreign = other.seal(R"({"CASH": 1})");
    SaveContainer ours(QUORVEL_SAVE_PASS);
    EXPECT_EQ(ours.open(good).status, SaveContainer::Status::Ok);
    EXPECT_EQ(ours.open(damaged).status, SaveContainer::Status::Damaged);
    EXPECT_EQ(ours.open(foreign).status, SaveContainer::Status::WrongPassPhrase);
}

TEST_F(SaveFaultsTest, EmptyMainFileFallsBackWithoutKeepingAnything) {
    // This history leaves 20 in the main file and 10 in the backup. An empty file holds no bytes
    // worth keeping, so nothing is set aside and the load moves on to the 10.
    write_history({10, 20});
    test::write_file(path, "");
    auto g = fresh();
    g->loading();
    EXPECT_EQ(g->save_file().last_load().main, FileState::Empty);
    EXPECT_TRUE(g->save_file().last_load().kept_aside.empty());
    EXPECT_EQ(g->CASH, 10) << "the backup";
}

TEST_F(SaveFaultsTest, BackupIsUsedWhenTheMainFileIsDamagedAndStaysGood) {
    write_history({10, 20});
    ASSERT_EQ(cash_in(path + ".bak"), 10);
    std::string bytes = test::read_file(path);
    bytes[bytes.size() - 5] ^= 0x10;
    test::write_file(path, bytes);

    auto g = fresh();
    g->loading();
    const auto& out = g->save_file().last_load();
    EXPECT_EQ(out.main, FileState::Damaged);
    EXPECT_EQ(out.backup, FileState::Ok);
    EXPECT_EQ(out.source, SaveFile::LoadOutcome::Source::Backup);
    EXPECT_EQ(g->CASH, 10);
    EXPECT_TRUE(log.has("Opened the backup save file"));
    EXPECT_EQ(cash_in(path), 10) << "the main file is good again";
    EXPECT_EQ(cash_in(path + ".bak"), 10) << "the damaged file never becomes the backup";
    EXPECT_EQ(test::read_file(out.kept_aside), bytes);
    // Loading put 10 back in the main file. Saving 30 moves that 10 to the backup, so the backup
    // reads 10 both before and after.
    g->CASH = 30;
    g->save_all();
    EXPECT_EQ(cash_in(path + ".bak"), 10);
    EXPECT_EQ(cash_in(path), 30);
}

TEST_F(SaveFaultsTest, BothFilesUnreadableGivesTheDefaults) {
    write_history({10, 20});
    // The main file has the container mark but ends far inside the header, and the backup is
    // broken JSON, so neither can be used.
    test::write_file(path, "GQSV broken");
    test::write_file(path + ".bak", "{ broken");
    auto g = fresh();
    g->loading();
    EXPECT_EQ(g->save_file().last_load().backup, FileState::NotJson);
    EXPECT_EQ(g->CASH, 0);
    EXPECT_TRUE(log.has("Starting from the default save"));
}

TEST_F(SaveFaultsTest, DyingAtAnyStepOfAWriteLeavesTheOldOrTheNewSave) {
    for (Step step : k_steps) {
        SCOPED_TRACE(DurableWriter::step_name(step));
        test::ScratchDir case_dir;
        path = case_dir.file("quorvel_saves.json");
        write_history({100});
        {
            // The scope ends the crashed game's state before the next start opens the same file.
            auto g = fresh();
            g->loading();
            // Set after loading, so the crash hits the save of 200 and not a write made by the
            // load. None lets the other steps run.
            g->save_file().writer().fault_hook = [step](Step s) {
                return s == step ? Fault::Crash : Fault::None;
            };
            g->CASH = 200;
            g->save_all();
            EXPECT_FALSE(g->save_file().last_write_ok());
        }
        // The next start of the game.
        const int expected = step == Step::FlushFolder ? 200 : 100;
        EXPECT_EQ(cash_in(path), expected) << "the main file decodes on its own";
        auto g = fresh();
        g->loading();
        // The source must be neither the backup nor the defaults: the crash must not cost the main
        // file.
        EXPECT_EQ(g->save_file().last_load().source, SaveFile::LoadOutcome::Source::Run);
        EXPECT_EQ(g->CASH, expected);
        // The write after the crash works and cleans up.
        g->CASH = 300;
        g->save_all();
        EXPECT_TRUE(g->save_file().last_write_ok());
        EXPECT_EQ(cash_in(path), 300);
    }
}

TEST_F(SaveFaultsTest, FailedWriteLeavesThePreviousFileIntactAndTheGameGoesOn) {
    // A failed backup step does not fail the write (the save is written without it; see the safety tests).
    for (Step step : {Step::CreateTemp, Step::WriteTemp, Step::FlushTemp, Step::Replace}) {
        // FlushFolder is left out too: by then the new file has replaced the old, so the previous
        // one could not be found untouched.
        SCOPED_TRACE(DurableWriter::step_name(step));
        test::ScratchDir case_dir;
        path = case_dir.file("quorvel_saves.json");
        write_history({100, 150});
        auto g = fresh();
        g->loading();
        // Raw bytes, taken after the load. Each seal has a fresh nonce, so equal bytes later mean
        // the file was not written again, which an equal CASH alone would not show.
        const std::string loaded = test::read_file(path);
        ASSERT_EQ(cash_in(path), 150);
        g->save_file().writer().fault_hook = [step](Step s) { return s == step ? Fault::Fail : Fault::None; };
        log.lines.clear();
        g->CASH = 200;
        g->save_all();
        EXPECT_FALSE(g->save_file().last_write_ok());
        EXPECT_TRUE(log.has("Saving failed")) << (log.lines.empty() ? "" : log.lines.back());
        EXPECT_EQ(test::read_file(path), loaded) << "previous file untouched";
        EXPECT_EQ(cash_in(path + ".bak"), 150) << "the backup holds the previous save";
        // Unlike a crash, a failure leaves the game running, so the temporary file must be gone
        // once save_all() returns.
        for (const auto& name : case_dir.names()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        EXPECT_EQ(g->CASH, 200) << "the live value stays";
        // With the fault gone, the same running game saves again without reloading, and the 200
        // still in memory reaches the file.
        g->save_file().writer().fault_hook = nullptr;
        g->save_all();
        EXPECT_TRUE(g->save_file().last_write_ok());
        EXPECT_EQ(cash_in(path), 200);
    }
}

}  // namespace
}  // namespace quorvel
