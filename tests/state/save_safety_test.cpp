// The save survives what players' machines do to it: a removed file, two broken files, storage without
// hard links, odd files where the save should be, things in the backup's way, and saves too large to read.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "state/global_state.hpp"
#include "state/save_file.hpp"
#include "state_test_support.hpp"

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;
using FileState = SaveFile::FileState;
using Source = SaveFile::LoadOutcome::Source;

class SaveSafetyTest : public test::SaveHistoryTest {
  protected:
    // Matches at position 0 only and returns bare file names, so callers pass them through
    // dir.file() before reading. It serves files whose suffix is not known beforehand.
    std::vector<std::string> names_starting(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& n : dir.names())
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }

    // Computed once, when the fixture is built. Tests that move path into a folder of their own
    // must use path + ".bak" instead, because this value does not follow.
    std::string bak = path + ".bak";
};

TEST_F(SaveSafetyTest, MissingMainFileIsRecoveredFromTheBackup) {
    // Saves the amounts in turn. The last one ends up in the main file and the one before it in
    // the backup, here 20 and 10.
    write_history({10, 20});
    ASSERT_EQ(cash_in(bak), 10);
    std::remove(path.c_str());

    auto g = fresh();
    g->loading();
    EXPECT_EQ(g->save_file().last_load().main, FileState::Missing);
    EXPECT_EQ(g->save_file().last_load().source, Source::Backup);
    EXPECT_EQ(g->CASH, 10);
    EXPECT_TRUE(log.has("Opened the backup save file"));
    // The start-up writes (the game loads twice) never turn the defaults into the backup.
    g->loading();
    EXPECT_EQ(g->CASH, 10);
    EXPECT_EQ(cash_in(path), 10);
    EXPECT_EQ(cash_in(bak), 10);
}

TEST_F(SaveSafetyTest, FirstStartWithNoFilesIsQuiet) {
    auto g = fresh();
    g->loading();
    EXPECT_EQ(g->save_file().last_load().source, Source::Defaults);
    // A player with no files has lost nothing, so neither the warning about defaults nor any word
    // of a backup may appear.
    EXPECT_FALSE(log.has("Starting from the default save"));
    EXPECT_FALSE(log.has("backup"));
    EXPECT_EQ(cash_in(path), 0);
}

TEST_F(SaveSafetyTest, BothFilesUnreadableAreBothKeptAside) {
    write_history({10, 20});
    // The two contents differ in kind: this one opens like a sealed file and the other like JSON,
    // so each is refused in its own way and can be told apart afterwards.
    const std::string main_bytes = "GQSV broken main";
    const std::string backup_bytes = "{ broken backup";
    test::write_file(path, main_bytes);
    test::write_file(bak, backup_bytes);

    auto g = fresh();
    g->loading();
    g->loading();  // the second start-up load writes again: the backup slot now holds the defaults
    g->save_all();
    EXPECT_EQ(g->CASH, 0);
    bool main_kept = false, backup_kept = false;
    for (const auto& n : names_starting("quorvel_saves.json")) {
        const std::string bytes = test::read_file(dir.file(n));
        if (n.find(".unreadable-") == std::string::npos) continue;
        // The prefixes do not overlap, since the backup's name has .bak before .unreadable-.
        // Comparing the bytes as well makes sure that the original content was kept, not a file
        // written later.
        main_kept |= n.rfind("quorvel_saves.json.unreadable-", 0) == 0 && bytes == main_bytes;
        backup_kept |= n.rfind("quorvel_saves.json.bak.unreadable-", 0) == 0 && bytes == backup_bytes;
    }
    EXPECT_TRUE(main_kept) << "the main file's bytes are kept";
    EXPECT_TRUE(backup_kept) << "the backup's bytes are kept too";
}

TEST_F(SaveSafetyTest, FileKeptAsideByCopyIsWhole) {
    // Larger than any save, so the reader refuses it, and kept by copying as on storage without hard links.
    std::string big(3 * 1024 * 1024, 'x');
    big[0] = '{';
    test::write_file(path, big);
    auto g = fresh();
    // Set before loading(), because the file is put aside during the load.
    g->save_file().use_hard_links = false;
    g->loading();
    const auto& out = g->save_file().last_load();
    // The content is not valid JSON either, so this result shows that the size is judged first.
    EXPECT_EQ(out.main, FileState::TooLarge);
    ASSERT_FALSE(out.kept_aside.empty());
    EXPECT_EQ(test::read_file(out.kept_aside), big) << "every byte is kept";
    struct stat st {};
    ASSERT_EQ(::stat(out.kept_aside.c_str(), &st), 0);
    // A hard link would share the inode with the original and could raise this count to 2.
    EXPECT_EQ(st.st_nlink, 1u) << "a copy, not a link";
}

TEST_F(SaveSafetyTest, WriteBeyondTheReadersLimitsIsRefusedAndThePreviousSaveStays) {
    // A name for the trace and a change that pushes a loaded state past one limit. The lambdas
    // capture nothing, so they convert to plain function pointers.
    struct Growth {
        const char* label;
        void (*grow)(GlobalState&);
    };
    const Growth cases[] = {
        {"larger than the reader takes",
         [](GlobalState& g) { g.PLAYER_NAME = std::string(SaveFile::k_max_text + 10, 'a'); }},
        {"more members than the reader takes",
         [](GlobalState& g) {
             g.CACHED_SCOREBOARD = Json::array();
             for (int i = 0; i < 9000; ++i) g.CACHED_SCOREBOARD.push_back(i);
         }},
        {"deeper than the reader takes",
         [](GlobalState& g) {
             Json deep = Json::array();
             // Each round wraps the value in one more array. Starting from an empty array, 40
             // rounds give 41 levels.
             for (int i = 0; i < 40; ++i) deep = Json::array({deep});
             g.CACHED_SCOREBOARD = deep;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::ScratchDir case_dir;
        // fresh(), write_history() and cash_in(path) work on the fixture's path, so moving it
        // gives each case its own files.
        path = case_dir.file("quorvel_saves.json");
        write_history({70});
        const std::string before = test::read_file(path);
        auto g = fresh();
        g->loading();
        // Clears what the load logged, so that the refusal found below must come from save_all().
        log.lines.clear();
        c.grow(*g);
        // Differs from the 70 on disk, so a write that slipped through would show.
        g->CASH = 80;
        g->save_all();
        EXPECT_FALSE(g->save_file().last_write_ok());
        EXPECT_TRUE(log.has("Saving refused"));
        EXPECT_EQ(cash_in(path), 70) << "the previous save is still the file";
        auto again = fresh();
        again->loading();
        EXPECT_EQ(again->save_file().last_load().source, Source::Run) << "what is on disk loads";
    }
}

TEST_F(SaveSafetyTest, NonRegularFilesInPlaceOfTheSaveAreNeverOpened) {
    struct Odd {
        const char* label;
        void (*make)(const std::string& at);
    };
    // Opening a FIFO for reading waits until a writer appears, and /dev/zero has no end, so the
    // file type must be checked before any read.
    const Odd cases[] = {
        {"FIFO", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"link to /dev/zero",
         [](const std::string& at) { ASSERT_EQ(::symlink("/dev/zero", at.c_str()), 0); }},
        {"folder", [](const std::string& at) { std::filesystem::create_directory(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::ScratchDir case_dir;
        path = case_dir.file("quorvel_saves.json");
        write_history({10, 20});  // the backup holds 10
        // Frees the name first, because mkfifo() and symlink() fail when something already exists
        // there.
        std::filesystem::remove(path);
        c.make(path);
        auto g = fresh();
        g->loading();  // would hang in open() or read forever
        const auto& out = g->save_file().last_load();
        EXPECT_EQ(out.main, FileState::NotRegular);
        // Putting aside is meant for damaged bytes, and these objects hold none that belong to a
        // save.
        EXPECT_TRUE(out.kept_aside.empty()) << "there is nothing to keep";
        EXPECT_EQ(out.source, Source::Backup);
        EXPECT_EQ(g->CASH, 10);
        EXPECT_TRUE(log.has("not a regular file"));
    }
}

TEST_F(SaveSafetyTest, SomethingInTheBackupsWayDoesNotStopSaving) {
    for (const char* blocker : {".bak", ".bak.tmp"}) {
        SCOPED_TRACE(blocker);
        test::ScratchDir case_dir;
        path = case_dir.file("quorvel_saves.json");
        write_history({10});
        // Clears any earlier backup file, since create_directories() could not make a folder where
        // a file stands.
        std::filesystem::remove(path + ".bak");
        // The inner folder makes the blocker non-empty, so it cannot be removed by a plain rmdir()
        // or replaced by a rename.
        std::filesystem::create_directories(path + blocker + "/inside");
        auto g = fresh();
        g->loading();
        log.lines.clear();
        // Two rounds, because the failed backup of the first save must not spoil the second.
        for (int cash : {30, 40}) {
            g->CASH = cash;
            g->save_all();
            EXPECT_TRUE(g->save_file().last_write_ok());
            EXPECT_EQ(cash_in(path), cash) << "the main file is written anyway";
        }
        EXPECT_TRUE(log.has("The backup save file could not be kept"));
    }
}

TEST_F(SaveSafetyTest, FailedBackupStepStillWritesTheSave) {
    write_history({10, 20});
    auto g = fresh();
    g->loading();
    // Installed after loading, so the load's own writes run normally. Only the backup step fails,
    // and the other steps go ahead.
    g->save_file().writer().fault_hook = [](DurableWriter::Step s) {
        return s == DurableWriter::Step::Backup ? DurableWriter::Fault::Fail : DurableWriter::Fault::None;
    };
    log.lines.clear();
    g->CASH = 50;
    g->save_all();
    EXPECT_TRUE(g->save_file().last_write_ok());
    EXPECT_EQ(cash_in(path), 50);
    EXPECT_TRUE(log.has("The backup save file could not be kept"));
    // A failed step must also clean up after itself: no temporary file may remain in the folder.
    for (const auto& name : dir.names()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(SaveSafetyTest, UnreadableBackupBesideAGoodSaveIsKeptAsideBeforeItIsReplaced) {
    write_history({10, 20});
    const std::string backup_bytes = "GQSV a backup cut short";
    test::write_file(bak, backup_bytes);

    auto g = fresh();
    g->loading();
    // The main file is good and supplies the progress, yet the load still examines the backup.
    // Otherwise the next save would replace the damaged bytes before anyone could keep them.
    EXPECT_EQ(g->CASH, 20);
    const auto kept = names_starting("quorvel_saves.json.bak.unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(test::read_file(dir.file(kept[0])), backup_bytes);
    EXPECT_EQ(g->save_file().last_load().backup_kept_aside, dir.file(kept[0]));
    g->CASH = 30;
    g->save_all();
    EXPECT_EQ(cash_in(path), 30);
    // The save now moves the previous main file, with its 20, into the backup slot.
    EXPECT_EQ(cash_in(bak), 20);
}

TEST_F(SaveSafetyTest, ASaveBehindASymbolicLinkIsWrittenThroughTheLink) {
    test::ScratchDir elsewhere;
    const std::string real = elsewhere.file("real_save.json");
    write_history({10});
    // Moves the real save into another folder and leaves a link in its place, so the link and its
    // target have different parents.
    std::filesystem::rename(path, real);
    ASSERT_EQ(::symlink(real.c_str(), path.c_str()), 0);

    auto g = fresh();
    g->loading();
    EXPECT_EQ(g->CASH, 10);
    g->CASH = 40;
    g->save_all();
    EXPECT_TRUE(std::filesystem::is_symlink(path)) << "the link stays a link";
    // Renaming a temporary file over path itself would replace the link and leave the target at
    // 10. The write has to resolve the link first.
    EXPECT_EQ(cash_in(real), 40);
    // The backup stays beside the link, where the next load looks for it, and not beside the
    // target.
    EXPECT_EQ(cash_in(bak), 10);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(real + ".tmp"));
}

TEST_F(SaveSafetyTest, AnUnreadableSaveThatCannotBeKeptAsideIsNeverWrittenOver) {
    const std::string main_bytes = "GQSV damaged and precious";
    test::write_file(path, main_bytes);
    auto g = fresh();
    // An empty string from the hook means that the file could not be kept. It has to be set before
    // loading(), which makes the first attempt.
    g->save_file().keep_aside_hook = [](const std::string&) { return std::string(); };
    g->loading();
    g->CASH = 50;
    g->save_all();
    // The load fell back to the defaults, so a write here would have destroyed the only copy of
    // the old bytes.
    EXPECT_EQ(test::read_file(path), main_bytes);
    EXPECT_TRUE(log.has("Saving skipped: the unreadable save file is kept as it is"));
    EXPECT_FALSE(g->save_file().last_write_ok());
    // Once it can be kept, the next save goes through.
    g->save_file().keep_aside_hook = nullptr;
    // No new load is needed: the save tries again to put the old file aside and writes only once
    // that has worked.
    g->save_all();
    EXPECT_TRUE(g->save_file().last_write_ok());
    EXPECT_EQ(cash_in(path), 50);
    // Exactly one copy shows that the failed attempts left no file behind.
    EXPECT_EQ(names_starting("quorvel_saves.json.unreadable-").size(), 1u);
}

}  // namespace
}  // namespace quorvel
