// A crash leaves a note behind: the version, the last log lines and a backtrace through the crashing
// function; the process still fails, and the next start points at the note.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/backtrace_symbolizer.hpp"
#include "engine/core/log.hpp"
#include "support/headless_test_support.hpp"

// Outside any namespace, not static and never inlined, so the backtrace can name them.
constexpr int k_crash_line = __LINE__ + 2;
extern "C" __attribute__((noinline)) void quorvel_test_crash_in_here() {
    ::raise(SIGSEGV);
    asm volatile("");  // no tail call: this frame stays on the stack
}
// The + 2 counts from this line to the throw inside the function, so nothing may be inserted
// between the two without changing it. The same holds for k_crash_line and its raise. The test
// compares these numbers with the ones in the symbolised backtrace.
constexpr int k_throw_line = __LINE__ + 2;
extern "C" __attribute__((noinline)) void quorvel_test_throw_in_here() {
    throw std::runtime_error("the flux capacitor melted");
}

namespace {

std::string read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The test framework catches exceptions; a fault behind a noexcept wall is uncaught, as in the game.
void run_outside_the_test_framework(void (*fault)()) noexcept {
    fault();
}

// "crash-<local date>-<local time>-<pid>.txt", stamped at some second between the two times.
bool named_for(const std::string& path, const std::string& dir, std::time_t from, std::time_t to, pid_t pid) {
    // The second in which the child crashed is not known exactly, so every second of the range is
    // tried. With a start at 12:00:00 and a check at 12:00:02, three stamps are compared. An empty
    // range, with from after to, gives false.
    for (std::time_t t = from; t <= to; ++t) {
        std::tm tm{};
        localtime_r(&t, &tm);
        // The stamp takes 15 characters and a terminating zero: eight for the date, a dash and six
        // for the time.
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
        if (path == dir + "/logs/crash-" + stamp + "-" + std::to_string(pid) + ".txt") return true;
    }
    return false;
}

// The reason and the function are looked for in the note itself; the line is looked for only in
// what the next start logs.
struct Crash {
    const char* label;
    void (*fault)();
    const char* reason;
    const char* function;
    int line;  // where in this file the fault is raised
};

// A forked child installs the crash handler, logs a few lines and faults. The parent waits for it,
// reads the note it left, then opens the log in the same folder as a next start would and checks
// what is said about that note.
TEST(CrashNote, AFatalFaultLeavesANoteAndAFailedProcess) {
    const Crash cases[] = {
        {"signal", quorvel_test_crash_in_here, "SIGSEGV", "quorvel_test_crash_in_here", k_crash_line},
        {"exception", quorvel_test_throw_in_here, "uncaught exception: the flux capacitor melted",
         "quorvel_test_throw_in_here", k_throw_line},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own folder, so that exactly one note can be expected and the second
        // case never meets the note of the first.
        const std::string dir = testsupport::make_scratch_dir("quorvel-crash");
        // Taken before the fork, so the note's stamp cannot fall before the range given to
        // named_for.
        const std::time_t started = std::time(nullptr);
        pid_t pid = ::fork();
        // The fault ends the process that raises it, so it happens in a child. The alarm ends a
        // child that hangs, which keeps waitpid from blocking for good. Should the fault return,
        // _exit(0) gives the clean exit that the parent counts as a failure.
        if (pid == 0) {
            ::alarm(30);
            auto& log = engine::Log::get();
            // fork copied the parent's Log, so switching off the console and the listener here
            // leaves the parent's settings alone.
            log.set_console(false);
            log.listener = nullptr;
            log.install_crash_handler(dir, "9.9.9");
            engine::log_line("Loading data...");
            engine::log_line("the last words before the crash");
            // Longer than a kept line may be. It comes after the "last words" line, so the note
            // also shows that an overlong line does not push out or overwrite the one before it.
            engine::log_line(std::string(5000, 'y'));
            run_outside_the_test_framework(c.fault);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal has not "exited" in the sense of WIFEXITED, so death by
        // signal and a nonzero exit code both pass. Only an exit with code 0 fails.
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the process fails";
        const auto notes = engine::Log::crash_notes(dir);
        // An ASSERT, because notes[0] is read below.
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_TRUE(named_for(notes[0], dir, started, std::time(nullptr), pid)) << notes[0];
        const std::string note = read(notes[0]);
        EXPECT_NE(note.find("Quorvel v9.9.9"), std::string::npos) << note;
        EXPECT_NE(note.find(c.reason), std::string::npos) << note;
        EXPECT_NE(note.find("the last words before the crash"), std::string::npos) << note;
        // The two leading spaces and the newline pin the length from both sides: exactly
        // k_kept_line_bytes - 1 of the 5000 letters must be there, neither more nor fewer.
        EXPECT_NE(note.find("  " + std::string(engine::Log::k_kept_line_bytes - 1, 'y') + "\n"),
                  std::string::npos)
            << "a long line is kept up to its slot's size";
        EXPECT_NE(note.find(c.function), std::string::npos) << "the backtrace names the function:\n" << note;

        // The next start says a note exists.
        std::vector<std::string> lines;
        // Capturing starts before open_file, because the message about the earlier note is logged
        // while the file is being opened.
        testsupport::capture_log(lines);
        engine::Log::get().open_file(dir);
        engine::Log::get().close_file();
        testsupport::release_log();
        bool told = false;
        for (const auto& l : lines) told |= l.find("A crash note of an earlier run exists: " + notes[0]) == 0;
        EXPECT_TRUE(told);
        // ... and names the crashing function's file and line (this test is built with debug information).
        const std::string where = "crash_note_test.cpp:" + std::to_string(c.line);
        bool symbolised = false;
        // One log entry can hold several lines, so it is split before matching. A frame counts
        // when it holds "<function> at " and ends in exactly the file name and line. The size
        // check comes first, as the subtraction would wrap round on a shorter line.
        for (const auto& entry : lines) {
            std::istringstream in(entry);
            for (std::string l; std::getline(in, l);)
                symbolised |= l.find(std::string(c.function) + " at ") != std::string::npos &&
                              l.size() >= where.size() &&
                              l.compare(l.size() - where.size(), where.size(), where) == 0;
        }
        EXPECT_TRUE(symbolised) << "no frame reads '" << c.function << " at ..." << where << "' in:\n"
                                << testing::PrintToString(lines);
        testsupport::remove_scratch_dir(dir);
    }
}

// Plays one short session in the folder: open, one line, close. The result is whether any captured
// line starts with the message; rfind with position 0 matches only at the beginning.
bool told_of_a_note(const std::string& dir) {
    std::vector<std::string> lines;
    testsupport::capture_log(lines);
    engine::Log::get().open_file(dir);
    engine::log_line("a session's line");
    engine::Log::get().close_file();
    testsupport::release_log();
    for (const auto& l : lines)
        if (l.rfind("A crash note of an earlier run exists: ", 0) == 0) return true;
    return false;
}

TEST(CrashNote, TheNextStartTellsOnceAndOnlyTheNewestNotesAreKept) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-crash-notes");
    std::filesystem::create_directories(dir + "/logs");
    // Seven notes whose names differ only in the last digit of the date, 1 to 7, so the order of
    // the names is the order of age. Note 3 must then be the oldest one kept.
    for (int i = 1; i <= 7; ++i)
        std::ofstream(dir + "/logs/crash-2027010" + std::to_string(i) + "-1.txt") << i;
    EXPECT_TRUE(told_of_a_note(dir));
    const auto kept = engine::Log::crash_notes(dir);
    ASSERT_EQ(kept.size(), engine::Log::k_kept_crash_notes);
    EXPECT_EQ(kept.front(), dir + "/logs/crash-20270103-1.txt") << "the two oldest notes went";
    EXPECT_FALSE(told_of_a_note(dir)) << "a note already told of is not told again";
    testsupport::remove_scratch_dir(dir);
}

TEST(LogFile, ALongSessionRotatesItsFileBySize) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-log-size");
    // The Log is shared by the whole test program, so the console is switched off for this flood
    // of lines and switched on again at the end.
    auto& log = engine::Log::get();
    log.set_console(false);
    ASSERT_TRUE(log.open_file(dir));
    const std::string line(1000, 'x');
    // A line counts 1001 bytes with its newline. The loop goes on for 10000 bytes past the limit,
    // about ten lines more, so the file has to rotate on the way.
    for (std::size_t written = 0; written < engine::Log::k_max_file_bytes + 10 * line.size();
         written += line.size() + 1)
        log.write(line);
    log.close_file();
    const auto size = [&](const char* name) { return std::filesystem::file_size(dir + "/logs/" + name); };
    EXPECT_TRUE(std::filesystem::exists(dir + "/logs/log.1.txt"));
    // The old file may pass the limit by one line at most.
    EXPECT_LE(size("log.1.txt"), engine::Log::k_max_file_bytes + line.size() + 1);
    EXPECT_LT(size("log.txt"), 20 * (line.size() + 1)) << "the fresh file holds only what came after";
    log.set_console(true);
    testsupport::remove_scratch_dir(dir);
}

}  // namespace

// Notes whose frames cannot be placed say why, and nothing in a note reaches a shell.
TEST(CrashNoteFrames, WhatCannotBePlacedIsSaidAndNoShellRunsANotesText) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-crash-frames");
    // This file appears only if a shell runs the "; touch" part of the object path in the fourth
    // case.
    const std::string planted = dir + "/planted";
    struct Case {
        const char* what;
        std::string note;
        const char* tool;
        const char* first_frame;  // how the first frame reads
        const char* closing;      // the last line, or "" when the frames say it all
    };
    // In the second and third case the frame 0x1100 lies in the object mapped at 0x1000-0x2000.
    // Its offset is 0x100, and the expected text has one less, 0xff: a return address points
    // behind its call, and the byte before it still belongs to the call.
    const Case cases[] = {
        {"a note from before objects were listed", "Backtrace:\n/opt/quorvel(+0x10) [0x5555]\n", "addr2line",
         "#0 0x5555 (in no loaded object)",
         "The note lists no loaded objects, so its frames cannot be placed in the source."},
        {"no addr2line on the machine",
         "Backtrace:\n/opt/q [0x1100]\n\nLoaded objects:\n  0x1000-0x2000 0x1000 /usr/bin/true\n",
         "quorvel-no-such-tool", "#0 /usr/bin/true+0xff",
         "addr2line (from binutils) is not installed, so the frames stay as addresses."},
        {"a stripped program",
         "Backtrace:\n/opt/q [0x1100]\n\nLoaded objects:\n  0x1000-0x2000 0x1000 /usr/bin/true\n",
         "addr2line", "#0 /usr/bin/true+0xff",
         "No frame has debug information (a stripped build?): the frames stay as addresses."},
        {"an object path a shell would run",
         "Backtrace:\n/opt/q [0x1100]\n\nLoaded objects:\n  0x1000-0x2000 0x1000 /nonexistent; touch " +
             planted + "\n",
         "addr2line", "",
         "No frame has debug information (a stripped build?): the frames stay as addresses."},
        {"a note without frames", "Backtrace:\n\nLoaded objects:\n  0x1000-0x2000 0x1000 /usr/bin/true\n",
         "addr2line", "", "The note holds no frames."},
    };
    for (const Case& c : cases) {
        const engine::BacktraceSymbolizer symbolizer(c.note);
        const std::vector<std::string> lines = symbolizer.describe(c.tool);
        ASSERT_FALSE(lines.empty()) << c.what;
        // An empty first_frame means that the case checks only the closing line.
        if (*c.first_frame) {
            EXPECT_EQ(lines.front(), c.first_frame) << c.what;
        }
        EXPECT_EQ(lines.back(), c.closing) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(planted)) << "a note's text ran as a command";
    testsupport::remove_scratch_dir(dir);
}
