// What the leaderboard client costs a frame while the board fails: twelve seconds of 60 frames a second, the
// first of which posts a score and asks for the list and a place, against the real board server behind a
// relay that holds, spoils or replaces its answers (or with no server at all). Reports the longest frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/services/http_board.hpp"
#include "support/board_process.hpp"
#include "support/fault_proxy.hpp"
#include "support/headless_test_support.hpp"

namespace {

const std::string k_key = "FrameKey0123456789abcdefghijklmnopqrstu";

enum class Case { Healthy, Down, LateAnswer, Garbage, Status500, TooManyPosts };

void longest_frame(benchmark::State& state, Case which) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-bench-frames");
    std::vector<std::string> quiet;
    testsupport::capture_log(quiet);
    testsupport::BoardProcess server;
    if (!server.start(dir, {"--db", dir + "/s.sqlite", "--post-burst", "1", "--posts-per-minute", "1"},
                      {"QUORVEL_BOARD_API_KEY=" + k_key})) {
        state.SkipWithError("the server did not start");
        return;
    }
    testsupport::FaultProxy proxy(server.url());
    std::string url = proxy.url();
    if (which == Case::Down) url = "http://127.0.0.1:" + std::to_string(testsupport::free_port());
    if (which == Case::LateAnswer) proxy.set_fault(testsupport::Fault::Hold);
    if (which == Case::Garbage) proxy.set_fault(testsupport::Fault::Garbage);
    if (which == Case::Status500) proxy.set_fault(testsupport::Fault::Status500);
    std::string error;
    auto client = engine::HttpBoard::create(url, error);
    client->configure({k_key, "Rzbftcu07", "1.0.4", 1, ""});
    if (which == Case::TooManyPosts) client->post_score("main", "Spent10", 1);
    double longest = 0.0;
    for (auto _ : state) {
        for (int frame = 0; frame < 12 * 60; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            if (frame == 0) {
                client->post_score("main", "Velantro37", 1200);
                client->request_top("main", 10);
                client->request_position("main", "0123456789abcdef");
            }
            client->process(1.0 / 60);
            longest = std::max(
                longest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // A frame of the game takes its 1/60 s; the client's thread works meanwhile.
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
    }
    state.counters["longest_frame_ms"] = longest;
    client->abandon_pending();
    proxy.release();
    client.reset();
    testsupport::release_log();
    server.process().stop();
    testsupport::remove_scratch_dir(dir);
}

void register_all() {
    const std::pair<const char*, Case> cases[] = {
        {"healthy", Case::Healthy},        {"down", Case::Down},
        {"late_answer", Case::LateAnswer}, {"garbage", Case::Garbage},
        {"status_500", Case::Status500},   {"status_429", Case::TooManyPosts}};
    for (const auto& [name, which] : cases)
        benchmark::RegisterBenchmark((std::string("leaderboard_frames/") + name).c_str(),
                                     [which = which](benchmark::State& s) { longest_frame(s, which); })
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
}

const bool k_registered = (register_all(), true);

}  // namespace
