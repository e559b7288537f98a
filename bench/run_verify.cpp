// Verifying posted runs as a board does: a five-minute STORY run (18,000 frames, the pilot playing) replayed
// by the verifier without drawing, and the cost of setting one replay up once the verifier stands. Also
// reports the size of that run's log.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/launch_options.hpp"
#include "run/run_log.hpp"
#include "run/run_verifier.hpp"
#include "support/headless_test_support.hpp"

namespace {

// Records a pilot run of `frames` frames in a child process (the game's state is the process's) and returns
// its log; empty when the game failed.
std::string record(const std::string& dir, int frames) {
    const std::string path = dir + "/run-" + std::to_string(frames) + ".qrun";
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) ::_exit(3);
        const std::vector<std::string> args{"quorvel",    "--headless",
                                            "--ads",      "none",
                                            "--data-dir", dir + "/record-" + std::to_string(frames),
                                            "--scene",    "run",
                                            "--mode",     "STORY",
                                            "--seed",     "21",
                                            "--frames",   std::to_string(frames),
                                            "--autoplay", "--invulnerable",
                                            "--record",   path};
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        LaunchParse parsed = parse_launch_options(static_cast<int>(argv.size()), argv.data());
        ::_exit(parsed.options ? run_game(*parsed.options) : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s.str() : std::string{};
}

// Invulnerable runs are taken here so that the pilot lasts the whole five minutes; a board never takes them.
constexpr quorvel::RunVerifier::Limits k_timing{
    .cpu_seconds = 60.0, .refuse_invulnerable = false, .require_death = false};

void verify(benchmark::State& state, int frames) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-bench-verify");
    const std::string bytes = record(dir, frames);
    std::string why;
    const auto log = quorvel::RunLog::decode(bytes, why);
    if (!log) {
        state.SkipWithError(("the run was not recorded: " + why).c_str());
        return;
    }
    std::vector<std::string> quiet;
    testsupport::capture_log(quiet);
    quorvel::RunVerifier verifier(dir, k_timing);
    for (auto _ : state) {
        const auto out = verifier.verify(bytes, log->score);
        if (out.verdict != quorvel::RunVerifier::Verdict::Verified) {
            state.SkipWithError(out.reason.c_str());
            break;
        }
    }
    testsupport::release_log();
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(log->end_frame),
                                                        benchmark::Counter::kIsIterationInvariantRate);
    state.counters["log_kB"] = static_cast<double>(bytes.size()) / 1024.0;
    state.counters["score"] = static_cast<double>(log->score);
    testsupport::remove_scratch_dir(dir);
}

void BM_VerifyFiveMinuteStoryRun(benchmark::State& state) {
    verify(state, 18000);
}
BENCHMARK(BM_VerifyFiveMinuteStoryRun)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A run of two frames: what is left is building the run scene from the log and tearing it down.
void BM_SetUpOneReplay(benchmark::State& state) {
    verify(state, 2);
}
BENCHMARK(BM_SetUpOneReplay)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
