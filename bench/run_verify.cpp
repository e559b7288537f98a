// Verifying posted runs as a board does: a five-minute STORY run (18,000 frames, the pilot playing) replayed
// by the verifier without drawing, and the cost of setting one replay up once the verifier stands. Also
// reports the size of that run's log. Then whole posts through real servers: verified runs posted to one
// `quorvel-board --verify` on one core, and to several on a core each sharing one Redis.

#include <httplib.h>

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/launch_options.hpp"
#include "run/run_log.hpp"
#include "run/run_verifier.hpp"
#include "support/board_process.hpp"
#include "support/headless_test_support.hpp"

namespace {

// Records a pilot run of `frames` frames in a child process (the game's state is the process's) and returns
// its log; empty when the game failed. Invulnerable runs last the whole time; the others end where the pilot
// dies.
std::string record(const std::string& dir, int frames, const char* mode = "STORY", bool invulnerable = true) {
    const std::string path = dir + "/run-" + mode + "-" + std::to_string(frames) + ".qrun";
    const std::string data = dir + "/record-" + mode + std::to_string(frames);
    if (!invulnerable) {
        // A player past the training with a shield bought: the pilot then lives about three minutes of CHILL.
        std::filesystem::create_directories(data);
        std::ofstream(data + "/quorvel_saves.json")
            << R"({"WAS_TRAINING_SHOWED": true, "TOTAL_SCORE": 2600, "SHIELD_LEVEL": 2, "START_SHIELD_QUANTITY": 2})";
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) ::_exit(3);
        std::vector<std::string> args{
            "quorvel",    "--headless", "--ads", "none",   "--data-dir", data,       "--scene",
            "run",        "--mode",     mode,    "--seed", "21",         "--frames", std::to_string(frames),
            "--autoplay", "--record",   path};
        if (invulnerable) args.push_back("--invulnerable");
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

// Invulnerable runs are taken here so that the pilot lasts the whole five minutes (it cannot live through
// STORY's Laser Divider); a board never takes them, so the posts below carry a real run.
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

// Whole posts of a real run, verified by `instances` servers (each on a core of its own, all on one Redis),
// two client threads per server posting without pause; posts a second and the CPU each replay took.
// The run is the pilot's longest real one: CHILL, on its own until it dies after about three minutes.
void BM_VerifiedPostsThroughServers(benchmark::State& state) {
    const int instances = static_cast<int>(state.range(0));
    const std::string dir = testsupport::make_scratch_dir("quorvel-bench-verified-posts");
    const std::string bytes = record(dir, 18000, "CHILL", false);
    std::string why;
    const auto log = quorvel::RunLog::decode(bytes, why);
    if (!log || log->death_frame == 0) {
        state.SkipWithError(("no real run was recorded: " + why).c_str());
        return;
    }
    const std::string key = "VerifyBenchKey0123456789abcdefghijklmno";
    testsupport::RedisProcess redis;
    if (!redis.start(dir, true)) {
        state.SkipWithError("redis-server did not start");
        return;
    }
    std::vector<std::unique_ptr<testsupport::BoardProcess>> servers;
    for (int i = 0; i < instances; ++i) {
        servers.push_back(std::make_unique<testsupport::BoardProcess>());
        const std::string folder = dir + "/server-" + std::to_string(i);
        std::filesystem::create_directories(folder);
        if (!servers.back()->start(
                folder, {"--verify", "--redis", redis.address(), "--posts-per-minute", "0"},
                {"QUORVEL_BOARD_API_KEY=" + key}, {"/usr/bin/taskset", "-c", std::to_string(2 + i)})) {
            state.SkipWithError("a board server did not start");
            return;
        }
    }
    constexpr int k_posts_per_client = 12;
    constexpr int k_clients_per_server = 2;
    std::atomic<int> failed{0};
    for (auto _ : state) {
        std::vector<std::thread> clients;
        for (const auto& server : servers)
            for (int c = 0; c < k_clients_per_server; ++c)
                clients.emplace_back([&, url = server->url()] {
                    httplib::Client client(url);
                    client.set_read_timeout(30, 0);
                    const httplib::MultipartFormDataItems form = {
                        {"player_name", "Bench10", "", ""},
                        {"score", std::to_string(log->score), "", ""},
                        {"run", bytes, "run.qrun", "application/octet-stream"}};
                    for (int p = 0; p < k_posts_per_client; ++p) {
                        auto r = client.Post("/v1/boards/main/runs", {{"X-Api-Key", key}}, form);
                        if (!r || r->status != 201) ++failed;
                    }
                });
        for (auto& t : clients) t.join();
    }
    const double posts = static_cast<double>(instances * k_clients_per_server * k_posts_per_client);
    state.counters["posts_per_s"] = benchmark::Counter(posts, benchmark::Counter::kIsIterationInvariantRate);
    // The verifier replays up to a second past the death.
    state.counters["replayed_frames"] = static_cast<double>(std::min(log->end_frame, log->death_frame + 60));
    state.counters["failed"] = failed.load();
    for (auto& s : servers) s->process().stop();
    redis.process().stop();
    testsupport::remove_scratch_dir(dir);
}
BENCHMARK(BM_VerifiedPostsThroughServers)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
