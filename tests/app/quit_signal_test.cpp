// SIGTERM and SIGINT end the game as its own Exit does: the save and the report are written and the process
// succeeds; a second SIGINT while quitting ends it at once.

#include "engine/core/quit_signal.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/game_app.hpp"
#include "app/launch_options.hpp"
#include "engine/core/log.hpp"
#include "support/headless_test_support.hpp"

namespace {

bool appears_within(const std::string& path, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(QuitSignal, ATerminatedHeadlessGameQuitsNormallyWithItsSaveAndReport) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        const std::string dir = testsupport::make_scratch_dir("quorvel-quit-signal");
        const std::string data = dir + "/data", report = dir + "/report.json";
        const std::string save = data + "/quorvel_saves.json";
        pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(120);  // a game that ignores the signal fails the test instead of stalling it
            if (!std::freopen("/dev/null", "w", stdout)) ::_exit(4);
            LaunchOptions o;
            o.headless = true;  // no frame limit: only the signal ends it
            o.data_dir = data;
            o.report = report;
            ::_exit(run_game(o));
        }
        ASSERT_TRUE(appears_within(save, std::chrono::seconds(60))) << "the game started and saved";
        // The save appears once the game runs; the report only at its quit.
        EXPECT_FALSE(std::filesystem::exists(report));
        ASSERT_EQ(::kill(pid, sig), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(report);
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "the report was written";
        ASSERT_FALSE(json["milestones"].empty());
        EXPECT_EQ(json["milestones"].back()["name"], "quit");
        EXPECT_TRUE(std::filesystem::exists(save));
        EXPECT_TRUE(engine::Log::crash_notes(data).empty()) << "a quit is no crash";
        testsupport::remove_scratch_dir(dir);
    }
}

TEST(QuitSignal, ASecondInterruptWhileQuittingEndsAtOnce) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(30);
        engine::QuitSignal::install();
        ::raise(SIGINT);
        if (!engine::QuitSignal::received()) ::_exit(3);
        ::raise(SIGINT);
        ::_exit(0);  // only reached when the second interrupt was swallowed too
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFEXITED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
}

}  // namespace
