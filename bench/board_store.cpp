// The SQLite store on its own, without HTTP: the place of a post among a million equal scores, and durable
// posts a second from many threads at once, each acknowledged only once its commit is synced (group commit).

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/services/sqlite_score_store.hpp"
#include "support/headless_test_support.hpp"

namespace {

constexpr int k_ties = 1'000'000;
constexpr std::int64_t k_tied_score = 5000;

// A store whose board "ties" holds a million posts of one score, and the identifiers of the last posts.
struct TiedBoard {
    std::string dir = testsupport::make_scratch_dir("quorvel-bench-ties");
    std::unique_ptr<engine::SqliteScoreStore> store;
    std::vector<std::string> latest;

    TiedBoard() {
        std::string error;
        store = engine::SqliteScoreStore::open(dir + "/ties.sqlite", error);
        if (!store) return;
        std::vector<engine::ScoreRecord> chunk;
        for (int i = 0; i < k_ties; ++i) {
            chunk.push_back({"Tie10", k_tied_score, ""});
            if (chunk.size() == 20'000) {
                store->post_many("ties", chunk);
                chunk.clear();
            }
        }
        for (int i = 0; i < 100; ++i)
            if (auto id = store->post("ties", "Last10", k_tied_score)) latest.push_back(*id);
    }
    ~TiedBoard() {
        store.reset();
        testsupport::remove_scratch_dir(dir);
    }
};

TiedBoard& tied() {
    static TiedBoard board;
    return board;
}

void place_among_a_million_ties(benchmark::State& state) {
    TiedBoard& board = tied();
    if (board.latest.empty()) return state.SkipWithError("the board could not be filled");
    size_t i = 0;
    std::int64_t place = 0;
    for (auto _ : state) {
        place = board.store->position_of_post("ties", board.latest[i++ % board.latest.size()]).value_or(-2);
        benchmark::DoNotOptimize(place);
    }
    if (place < k_ties) state.SkipWithError("a tied place came out wrong");
}
BENCHMARK(place_among_a_million_ties)->Unit(benchmark::kMicrosecond);

void place_of_a_tied_score(benchmark::State& state) {
    TiedBoard& board = tied();
    for (auto _ : state) benchmark::DoNotOptimize(board.store->position_of_score("ties", k_tied_score - 1));
}
BENCHMARK(place_of_a_tied_score)->Unit(benchmark::kMicrosecond);

// Posts from `threads` threads for a second; the rate of acknowledged (synced) posts.
void durable_posts(benchmark::State& state) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-bench-durable");
    std::string error;
    auto store = engine::SqliteScoreStore::open(
        dir + "/posts.sqlite", error, state.range(1) ? engine::SqliteSync::Full : engine::SqliteSync::Normal);
    for (auto _ : state) {
        std::atomic<long> posted{0};
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        std::vector<std::thread> posters;
        for (int t = 0; t < state.range(0); ++t)
            posters.emplace_back([&, t] {
                for (std::int64_t n = 0; std::chrono::steady_clock::now() < end; ++n)
                    if (store->post("main", "Post10", (t * 1'000'003 + n) % 1'000'000'000)) ++posted;
            });
        for (auto& p : posters) p.join();
        state.counters["posts_per_s"] = static_cast<double>(posted) / 2.0;
    }
    store.reset();
    testsupport::remove_scratch_dir(dir);
}
BENCHMARK(durable_posts)
    ->ArgNames({"threads", "full"})
    ->Args({1, 1})
    ->Args({16, 1})
    ->Args({64, 1})
    ->Args({64, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
