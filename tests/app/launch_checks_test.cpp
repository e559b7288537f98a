// The game's command line is checked whole before anything is read or written, test aids that cannot do
// what was asked say so and fail, and a game without a display says how to run it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/launch_options.hpp"
#include "engine/core/storage.hpp"
#include "support/headless_test_support.hpp"

namespace {

// What a finished child process left behind: its exit code, or 128 plus the signal that ended it,
// and all the text it printed.
struct Outcome {
    int code = -1;
    std::string err;
    std::string out;
};

// Each test gets its own scratch directory, and the game runs in forked children whose data and
// home folders point inside it, so nothing reaches the real user's files.
class LaunchChecksTest : public ::testing::Test {
  protected:
    void TearDown() override { testsupport::remove_scratch_dir(dir); }

    // Runs the game in a child process with these arguments; `no_display` takes every display away.
    Outcome launch(std::vector<std::string> args, bool no_display = false) {
        const std::string err_path = dir + "/stderr.txt";
        const std::string out_path = dir + "/stdout.txt";
        // The child leaves through _exit on every path shown here, so it never returns into the
        // test runner or reaches TearDown, which would remove the directory the parent still
        // reads.
        pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(120);  // a hang fails the test instead of stalling it
            // Without its output files the child could only fail in silence: it stops at once instead.
            if (!std::freopen(err_path.c_str(), "w", stderr) || !std::freopen(out_path.c_str(), "w", stdout))
                ::_exit(125);
            ::setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
            ::setenv("HOME", (dir + "/home").c_str(), 1);
            // Done before run_game, so that the game finds these variables already gone when it
            // starts.
            if (no_display) {
                for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(v);
            }
            // The pointers borrow the text of `args`, which lives until the child ends. The first
            // entry stands for the program name, as in a real command line.
            std::vector<const char*> argv{"quorvel"};
            for (const auto& a : args) argv.push_back(a.c_str());
            LaunchParse parsed = parse_launch_options(static_cast<int>(argv.size()), argv.data());
            // Refused arguments end the child with code 2 before run_game is reached.
            if (!parsed.options) {
                std::fprintf(stderr, "quorvel: %s\n", parsed.error.c_str());
                std::fflush(stderr);
                ::_exit(2);
            }
            int code = run_game(*parsed.options);
            // _exit does not flush stdio buffers, and both streams go to files here, so without
            // these flushes the parent could read empty output.
            std::fflush(stderr);
            std::fflush(stdout);
            ::_exit(code);
        }
        Outcome out;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child stopped by the alarm did not exit normally: SIGALRM is 14 on Linux, so its code
        // reads 142.
        out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        out.err = read_file(err_path);
        out.out = read_file(out_path);
        return out;
    }

    // A file that cannot be opened gives an empty string, so a missing output file shows up as a
    // failed text check.
    static std::string read_file(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Looks at the entry itself without following links, so even a dangling link counts as
    // existing. An error in the lookup counts as absent.
    bool exists(const std::string& p) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
    }

    // Members are initialised in the order they are declared, so `dir` must stay above `data`,
    // which is built from it. `data` is only a path here; no folder is made for it.
    std::string dir = testsupport::make_scratch_dir("quorvel-launch");
    std::string data = dir + "/data";
    const std::vector<std::string> quick{"--headless", "--frames", "2", "--scene", "EngineGallery"};
};

TEST_F(LaunchChecksTest, BadOptionsTouchNoFile) {
    // Opening a FIFO for writing normally waits for a reader, and there is none, so a launch that
    // tried it would hang until the alarm.
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "/folder");
    struct Case {
        const char* label;
        std::vector<std::string> args;
        const char* says;
    };
    // Each row is otherwise a plain headless launch, so `says` can pin down the one complaint
    // expected. The limits are tested just past the edge where that matters: frame 11 of a
    // 10-frame run.
    const Case cases[] = {
        {"unknown scene", {"--headless", "--scene", "Nowhere"}, "unknown scene"},
        {"report into a FIFO", {"--headless", "--report", dir + "/fifo"}, "not a regular file"},
        {"report into a folder", {"--headless", "--report", dir + "/folder"}, "folder"},
        {"screenshot into a missing folder",
         {"--headless", "--screenshot", dir + "/no/shot.png"},
         "no such folder"},
        {"screenshot after the last frame",
         {"--headless", "--frames", "10", "--screenshot", dir + "/s.png", "--screenshot-frame", "11"},
         "after the last frame"},
        {"script that is a folder", {"--headless", "--input", dir + "/folder"}, "not a regular file"},
        {"script with a key no keyboard has",
         {"--headless", "--input", dir + "/bad_key.txt"},
         "no key is named"},
        {"board on a port no address has",
         {"--headless", "--leaderboard", "http://127.0.0.1:99999"},
         "bad value for --leaderboard"},
        {"board without a host",
         {"--headless", "--leaderboard", "https://:80/"},
         "bad value for --leaderboard"},
        {"no frames at all", {"--headless", "--frames", "0"}, "bad value for --frames"},
        {"an option given twice", {"--headless", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {"the pilot outside a run",
         {"--headless", "--autoplay", "--scene", "menu"},
         "--autoplay needs the run scene"},
        {"the test aid outside a run",
         {"--headless", "--invulnerable"},
         "--invulnerable needs the run scene"},
    };
    // The table above holds only the path; the script must exist before the first launch so that
    // its unknown key is what gets reported.
    std::ofstream(dir + "/bad_key.txt") << "10 key NoSuchKey down\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without --data-dir the game would fall back on the user folder, which launch() places
        // under `dir`/xdg. Both folders are checked in both rounds, and since all launches share
        // `dir`, one made by an early case also fails the later ones.
        for (bool with_dir : {true, false}) {
            std::vector<std::string> args = c.args;
            if (with_dir) args.insert(args.end(), {"--data-dir", data});
            Outcome out = launch(args);
            EXPECT_EQ(out.code, 2) << out.err;
            EXPECT_NE(out.err.find(c.says), std::string::npos) << out.err;
            EXPECT_FALSE(exists(data)) << "the data folder is not made";
            EXPECT_FALSE(exists(dir + "/xdg")) << "nor the default user folder";
        }
    }
    struct stat st {};
    ASSERT_EQ(::lstat((dir + "/fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is left as it was";
}

TEST_F(LaunchChecksTest, ReportGoesThroughALinkAndTheRunSucceeds) {
    const std::string target = dir + "/real-report.json";
    // The target exists as an empty regular file beforehand, so the link resolves and any content
    // found later came from the run.
    std::ofstream(target) << "";
    ASSERT_EQ(::symlink(target.c_str(), (dir + "/report.json").c_str()), 0);
    std::vector<std::string> args = quick;
    args.insert(args.end(),
                {"--data-dir", data, "--report", dir + "/report.json", "--screenshot", dir + "/s.png"});
    Outcome out = launch(args);
    EXPECT_EQ(out.code, 0) << out.err;
    struct stat st {};
    // lstat describes the link itself; stat would follow it and hide whether it had been replaced
    // by a regular file.
    ASSERT_EQ(::lstat((dir + "/report.json").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    std::ifstream in(target);
    std::string first;
    std::getline(in, first);
    // Read through the target's own path: an opening brace alone on the first line shows that the
    // report was written there.
    EXPECT_EQ(first, "{");
    ASSERT_EQ(::stat((dir + "/s.png").c_str(), &st), 0);
    // A size floor rather than an exact size: it catches an empty or stub image without depending
    // on what was drawn.
    EXPECT_GT(st.st_size, 1000);
}

TEST_F(LaunchChecksTest, ASecondGameOnTheSameDataFolderIsRefused) {
    std::filesystem::create_directories(data);
    int held = -1;
    // The test process plays the first game by holding the folder's lock, and `held` receives the
    // descriptor that keeps it.
    ASSERT_TRUE(engine::Storage::try_lock_dir(data, held));
    std::vector<std::string> args = quick;
    args.insert(args.end(), {"--data-dir", data});
    Outcome out = launch(args);
    EXPECT_EQ(out.code, 2);
    EXPECT_NE(out.err.find("already running"), std::string::npos) << out.err;
    EXPECT_FALSE(exists(data + "/quorvel_saves.json")) << "the running game's save is not touched";
    ::close(held);
    // The same arguments now succeed, which ties the earlier refusal to the lock and not to the
    // folder or the options.
    EXPECT_EQ(launch(args).code, 0) << "free once the first game is gone";
}

TEST_F(LaunchChecksTest, NoDisplayWithoutHeadlessSaysHowToRun) {
    // The final `true` strips the display variables, and --headless is left out, so the game has
    // to try for a window. Below, rfind from position 0 matches only at the very start of the
    // output.
    Outcome out = launch({"--frames", "2", "--scene", "EngineGallery", "--data-dir", data}, true);
    EXPECT_EQ(out.code, 2);
    EXPECT_NE(out.err.find("cannot open a window; try --headless"), std::string::npos) << out.err;
    // The console's first line names the missing display, not a graphics processor nobody needed yet.
    EXPECT_EQ(out.out.rfind("No display", 0), 0u) << out.out;
    EXPECT_EQ(out.out.find("graphics processor"), std::string::npos) << out.out;
}

}  // namespace
