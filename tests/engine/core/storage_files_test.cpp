// Files named on the command line or read as input: only regular files are read or written, reads are
// bounded, and a second game cannot take a data folder that is in use.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/report.hpp"
#include "engine/core/storage.hpp"
#include "support/headless_test_support.hpp"

namespace {

using engine::Storage;
using Status = Storage::ReadStatus;

// Gives each test a scratch folder of its own, made when the fixture is built and removed in
// TearDown, so links, FIFOs and lock files never carry over.
class StorageFilesTest : public ::testing::Test {
  protected:
    void TearDown() override { testsupport::remove_scratch_dir(dir); }

    // Reads with plain streams and not with Storage, so a fault there cannot hide itself. A
    // missing file reads as empty text, which differs from the "fresh" the tests look for.
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool is_fifo(const std::string& path) {
        struct stat st {};
        // lstat looks at the entry itself. With stat, a link would be followed and is_link could
        // never be true.
        return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
    bool is_link(const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }

    std::string dir = testsupport::make_scratch_dir("quorvel-storage");
};

TEST_F(StorageFilesTest, WritesGoThroughToRegularFilesOnly) {
    const std::string target = dir + "/target.json";
    std::ofstream(target) << "old";
    ASSERT_EQ(::symlink(target.c_str(), (dir + "/link.json").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    // Points at a file that does not exist yet. Writing through the link has to create later.json
    // and leave the link in place.
    ASSERT_EQ(::symlink((dir + "/later.json").c_str(), (dir + "/ahead.json").c_str()), 0);
    std::filesystem::create_directory(dir + "/folder");

    // why is a part of the expected error text and is looked at only for a path that must be
    // refused.
    struct Case {
        std::string path;
        bool written;
        const char* why;
    };
    const Case cases[] = {
        {dir + "/new.json", true, ""},
        {target, true, ""},
        {dir + "/link.json", true, ""},
        {dir + "/folder", false, "folder"},
        {dir + "/fifo", false, "not a regular file"},
        {"/dev/null", false, "not a regular file"},
        {dir + "/ahead.json", true, ""},
        {dir + "/no/such/folder.json", false, "no such folder"},
    };
    // Runs in table order on the same files: target.json is written directly first and then again
    // through its link.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(Storage::write_regular(c.path, "fresh", &error), c.written) << error;
        // An empty answer means the path can be written. The check has to agree with the real
        // write on every row, so that a caller can ask early and trust the result later.
        EXPECT_EQ(Storage::check_writable(c.path).empty(), c.written);
        if (c.written) {
            EXPECT_EQ(read(c.path), "fresh");
        } else {
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
    EXPECT_TRUE(is_link(dir + "/link.json")) << "the link stays a link";
    EXPECT_EQ(read(target), "fresh") << "written through it";
    EXPECT_TRUE(is_fifo(dir + "/fifo")) << "the FIFO stays a FIFO";
    EXPECT_TRUE(is_link(dir + "/ahead.json"));
    EXPECT_EQ(read(dir + "/later.json"), "fresh") << "a link to a file not made yet makes it";
}

// The old text is longer than the new one, so a write that did not cut the file to length would
// leave the old tail behind "short".
TEST_F(StorageFilesTest, ShorterContentReplacesLongerContentWhole) {
    const std::string path = dir + "/report.json";
    ASSERT_TRUE(Storage::write_regular(path, "a much longer first text"));
    ASSERT_TRUE(Storage::write_regular(path, "short"));
    EXPECT_EQ(read(path), "short");
}

// Nobody writes to the FIFO, so an ordinary blocking open for reading would hang the test.
// /dev/zero never ends, so it has to be refused by kind and not by size.
TEST_F(StorageFilesTest, ReadsAreBoundedAndNeverBlock) {
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    std::ofstream(dir + "/small") << "12345";
    std::ofstream(dir + "/big") << std::string(5000, 'b');
    struct Case {
        std::string path;
        Status status;
        std::size_t size;
    };
    const Case cases[] = {
        {dir + "/small", Status::Ok, 5},
        {dir + "/big", Status::TooLarge, 1000},
        {dir + "/fifo", Status::NotRegular, 0},
        {"/dev/zero", Status::NotRegular, 0},
        {dir, Status::NotRegular, 0},
        {dir + "/missing", Status::Missing, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // With a limit of 1000 bytes, the 5000-byte file gives TooLarge together with its first
        // 1000 bytes. Callers must look at the status, since having data does not mean having the
        // whole file.
        auto r = Storage::read_regular(c.path, 1000);
        EXPECT_EQ(r.status, c.status) << Storage::describe(r.status);
        EXPECT_EQ(r.data.size(), c.size);
    }
}

TEST_F(StorageFilesTest, ReportIsWrittenThroughALinkAndRefusedOnADevice) {
    auto& report = engine::Report::get();
    const std::string target = dir + "/r.json";
    std::ofstream(target) << "";
    ASSERT_EQ(::symlink(target.c_str(), (dir + "/link.json").c_str()), 0);
    std::string error;
    EXPECT_TRUE(report.write(dir + "/link.json", 10, 1, "Scene", &error)) << error;
    EXPECT_TRUE(is_link(dir + "/link.json"));
    // Read through the target's own path, which shows that the report went through the link and
    // did not replace it.
    EXPECT_NE(read(target).find("\"frames\": 10"), std::string::npos);
    // The error must name the kind of file. A message about a failed write would mean the device
    // had been opened and written to.
    EXPECT_FALSE(report.write("/dev/full", 10, 1, "Scene", &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// The lock belongs to the open descriptor that try_lock_dir hands out, so one process can play
// both holders here. Closing the descriptor is what lets go, and a refused caller's descriptor
// stays at -1.
TEST_F(StorageFilesTest, OneProcessAtATimeHoldsADataFolder) {
    int first = -1, second = -1, after = -1;
    ASSERT_TRUE(Storage::try_lock_dir(dir, first));
    EXPECT_GE(first, 0);
    EXPECT_FALSE(Storage::try_lock_dir(dir, second)) << "a second holder is refused";
    EXPECT_EQ(second, -1);
    ::close(first);
    EXPECT_TRUE(Storage::try_lock_dir(dir, after)) << "free again once the first lets go";
    ::close(after);
    int none = -1;
    const std::string other = testsupport::make_scratch_dir("quorvel-storage-nolock");
    // With false as the last argument the call succeeds on a folder without a lock file and does
    // not create one, so merely looking at a folder leaves no trace in it.
    EXPECT_TRUE(Storage::try_lock_dir(other, none, false));
    EXPECT_FALSE(std::filesystem::exists(other + "/" + Storage::k_lock_name)) << "asked not to make one";
    testsupport::remove_scratch_dir(other);
}

TEST_F(StorageFilesTest, MovingToAnotherDataFolderLocksThatFolderAndFreesTheFirst) {
    Storage& storage = Storage::get();
    // Storage is one shared instance, so the folder in use is remembered here and put back at the
    // end for later tests.
    const std::string before = storage.user_dir();
    const std::string first = testsupport::make_scratch_dir("quorvel-storage-first");
    const std::string second = testsupport::make_scratch_dir("quorvel-storage-second");
    ASSERT_TRUE(storage.set_user_dir(first));
    ASSERT_TRUE(storage.lock_user_dir());
    int other_game = -1;
    // Plays another game that already holds the second folder.
    ASSERT_TRUE(Storage::try_lock_dir(second, other_game));
    // Moving works although the folder is taken; only the lock that follows is refused. A caller
    // therefore has to check lock_user_dir() after each move.
    ASSERT_TRUE(storage.set_user_dir(second));
    EXPECT_FALSE(storage.lock_user_dir()) << "another game holds the folder moved to";
    ::close(other_game);
    // The earlier refusal is not remembered: once the other holder closes, the same call succeeds.
    EXPECT_TRUE(storage.lock_user_dir());
    int after = -1;
    EXPECT_TRUE(Storage::try_lock_dir(first, after)) << "the first folder is free again";
    ::close(after);
    EXPECT_FALSE(Storage::try_lock_dir(second, after)) << "the folder moved to is held";
    // Goes back to the earlier folder before the scratch folders are deleted.
    if (!before.empty()) storage.set_user_dir(before);
    testsupport::remove_scratch_dir(first);
    testsupport::remove_scratch_dir(second);
}

TEST_F(StorageFilesTest, WithoutAHomeTheUsersOwnFolderComesFromThePasswordDatabase) {
    const struct passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    // Copied into a string straight away, because getpwuid returns static storage that a later
    // lookup may overwrite.
    const std::string expected = std::string(user->pw_dir) + "/.local/share/quorvel";
    // Noted before the call under test, so the cleanup at the end can tell a folder made here from
    // one the user already had.
    const bool existed = std::filesystem::exists(expected);
    std::map<std::string, std::string> saved;
    for (const char* v : {"HOME", "XDG_DATA_HOME"}) {
        // The value is copied before the variable is unset, as the pointer from getenv need not
        // stay valid after that.
        if (const char* value = std::getenv(v)) saved[v] = value;
        ::unsetenv(v);
    }
    const std::string chosen = Storage::own_data_folder();
    // Put back before the checks, so the rest of the run sees its normal environment whatever they
    // find.
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(chosen, expected) << "never a folder shared with other users";
    EXPECT_NE(chosen.rfind("/tmp", 0), 0u);
    // std::filesystem::remove deletes a folder only when it is empty, so it cannot take any
    // content with it.
    if (!existed) std::filesystem::remove(expected);
}

}  // namespace
