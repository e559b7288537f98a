// The board server on one core with a million scores in its board, for each store: posts, top-ten reads and
// both kinds of place lookup per second with their 99th-percentile latency, under a bounded load from a few
// client threads on the loopback address. A second board of ten thousand scores shows whether a place
// lookup grows with the board.

#include <httplib.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

#include "engine/services/sqlite_score_store.hpp"
#include "redis_score_store.hpp"
#include "support/board_process.hpp"
#include "support/headless_test_support.hpp"

namespace {

// Measures a board server process over HTTP once its store has been filled in bulk. Registration
// runs during static initialisation: register_all picks the combinations and add wraps each one as
// a call to run_load. The first run_load that needs a store builds its Setup, which writes the
// scores straight into the store, closes it and only then starts the server on the same data.
// Later runs reuse that server, so posts made by one benchmark stay on the board for the next.
const std::string k_key = "BenchKey0123456789abcdefghijklmnopqrstu";
// The titles built in register_all spell these sizes out as "1M" and "10k", so change them
// together.
constexpr int k_big = 1'000'000;
constexpr int k_small = 10'000;
// Client threads of a run, unless the run names its own count.
constexpr int k_clients = 4;
// Serves both as the senders' deadline and as the divisor of the reported rate.
constexpr double k_seconds = 3.0;
// The core the server is pinned to.
constexpr const char* k_server_core = "2";

// Each call seeds the generator afresh, so a board gets the same scores on every run and in both
// stores.
void fill(engine::ScoreStore& store, const std::string& board, int count, std::vector<std::string>& names) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> score(0, 1'000'000'000);
    std::vector<engine::ScoreRecord> chunk;
    for (int i = 0; i < count; ++i) {
        // The suffix always has two digits: i = 123456 gives "P", "23456" and 10 + 66, so
        // "P2345676". Names start to repeat at i = 900000, the least common multiple of 100000 and
        // 90.
        chunk.push_back({"P" + std::to_string(i % 100000) + std::to_string(10 + i % 90), score(random), ""});
        // The second condition flushes a last batch that is shorter than 10,000.
        if (chunk.size() == 10'000 || i + 1 == count) {
            store.post_many(board, chunk);
            chunk.clear();
        }
    }
    names.push_back(board);
}

// One store behind a running server, filled once.
struct Setup {
    std::string dir;
    testsupport::RedisProcess redis;
    testsupport::BoardProcess server;
    std::vector<std::string> boards;
    // Stays false on every early return of the constructor, which makes run_load skip the
    // benchmark instead of measuring nothing.
    bool ok = false;

    explicit Setup(bool use_redis) {
        dir = testsupport::make_scratch_dir(use_redis ? "quorvel-bench-redis" : "quorvel-bench-sqlite");
        std::string error;
        std::unique_ptr<engine::ScoreStore> store;
        // One core (taskset below), several threads: a thread serves one kept-alive connection at a time.
        std::vector<std::string> args = {"--threads", "8",    "--posts-per-minute", "0", "--board", "main",
                                         "--board",   "small"};
        if (use_redis) {
            if (!redis.start(dir)) return;
            board::RedisSettings settings;
            settings.port = redis.port;
            // The server gets the matching flag below, since it uses this same Redis.
            settings.allow_volatile = true;
            store = board::RedisScoreStore::open(
                settings, [](const std::string&) {}, error);
            args.insert(args.end(), {"--redis", redis.address(), "--redis-allow-volatile"});
        } else {
            store = engine::SqliteScoreStore::open(dir + "/scores.sqlite", error);
            args.insert(args.end(), {"--db", dir + "/scores.sqlite"});
        }
        if (!store) return;
        fill(*store, "main", k_big, boards);
        fill(*store, "small", k_small, boards);
        // This process lets go of the store before the server opens the same data.
        store.reset();
        ok = server.start(dir, args, {"QUORVEL_BOARD_API_KEY=" + k_key},
                          {"/usr/bin/taskset", "-c", k_server_core});
    }
    // The server goes first because it may still be using Redis, and the folder last because both
    // were started in it. A SQLite setup starts no Redis, hence the check of the port.
    ~Setup() {
        server.process().stop();
        if (redis.port) redis.process().stop();
        testsupport::remove_scratch_dir(dir);
    }
};

// Function-local statics put off the costly fill until a benchmark runs, and keep each server up
// until the program exits. Any first call builds the SQLite setup; the Redis one is built only
// when asked for.
Setup& setup(bool use_redis) {
    static Setup sqlite(false);
    if (!use_redis) return sqlite;
    static Setup redis(true);
    return redis;
}

// PlaceOfPost asks by the identifier of a stored post, PlaceOfScore by a random score that need
// not be on the board.
enum class Op { Post, Top10, PlaceOfPost, PlaceOfScore };

// Runs the operation from `senders` threads for a few seconds; reports the rate and the latencies.
void run_load(benchmark::State& state, bool use_redis, Op op, const std::string& board, int senders) {
    Setup& s = setup(use_redis);
    if (!s.ok) {
        state.SkipWithError("the server did not start");
        return;
    }
    // Identifiers of real posts, for place lookups.
    std::vector<std::string> ids;
    {
        httplib::Client c(s.server.url());
        auto r = c.Get(("/v1/boards/" + board + "/top?n=100").c_str(), {{"X-Api-Key", k_key}});
        // A failed request becomes an empty object, so ids simply stays empty.
        const nlohmann::json top =
            r && r->status == 200 ? nlohmann::json::parse(r->body) : nlohmann::json::object();
        for (const auto& row : top.value("scores", nlohmann::json::array())) ids.push_back(row["score_id"]);
    }
    // The senders take a random number modulo ids.size(), which must not be zero.
    if (op == Op::PlaceOfPost && ids.empty()) {
        state.SkipWithError("no posts to look up");
        return;
    }
    for (auto _ : state) {
        // One list per sender, sized before the threads start, so they can append without a lock.
        std::vector<std::vector<double>> latencies(static_cast<size_t>(senders));
        std::atomic<long> errors{0};
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(k_seconds);
        std::vector<std::thread> clients;
        for (int t = 0; t < senders; ++t) {
            // t is copied because the loop changes it; the rest is captured by reference and
            // outlives the threads, which are joined below.
            clients.emplace_back([&, t] {
                httplib::Client c(s.server.url());
                c.set_keep_alive(true);
                c.set_tcp_nodelay(true);
                const httplib::Headers keyed = {{"X-Api-Key", k_key}};
                // A seed per thread gives the senders different but repeatable sequences.
                std::mt19937_64 random(static_cast<unsigned>(t + 1));
                std::uniform_int_distribution<std::int64_t> score(0, 1'000'000'000);
                while (std::chrono::steady_clock::now() < end) {
                    const auto start = std::chrono::steady_clock::now();
                    auto send = [&]() -> httplib::Result {
                        const std::string base = "/v1/boards/" + board;
                        switch (op) {
                            case Op::Post:
                                return c.Post(
                                    (base + "/scores").c_str(), keyed,
                                    nlohmann::json{{"player_name", "Bench42"}, {"score", score(random)}}
                                        .dump(),
                                    "application/json");
                            case Op::Top10:
                                return c.Get((base + "/top?n=10").c_str(), keyed);
                            case Op::PlaceOfPost:
                                return c.Get(
                                    (base + "/scores/" + ids[random() % ids.size()] + "/position").c_str(),
                                    keyed);
                            // Leaves the switch for the return below it.
                            case Op::PlaceOfScore:
                                break;
                        }
                        return c.Get((base + "/position?score=" + std::to_string(score(random))).c_str(),
                                     keyed);
                    };
                    const httplib::Result r = send();
                    const double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                            .count();
                    if (!r || r->status >= 300) ++errors;
                    // Failed requests are timed as well, so the rate and percentiles include them;
                    // read them beside the errors counter.
                    latencies[static_cast<size_t>(t)].push_back(ms);
                }
            });
        }
        for (auto& c : clients) c.join();
        std::vector<double> all;
        for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
        std::sort(all.begin(), all.end());
        // Needs the sorted list and rounds the index down: with 1,000 samples, 0.99 * 999 = 989.01
        // picks element 989.
        const auto at = [&](double q) {
            return all.empty() ? 0.0 : all[static_cast<size_t>(q * (all.size() - 1))];
        };
        state.counters["per_s"] = static_cast<double>(all.size()) / k_seconds;
        state.counters["p50_ms"] = at(0.50);
        state.counters["p99_ms"] = at(0.99);
        state.counters["errors"] = static_cast<double>(errors);
    }
}

void add(const std::string& title, bool use_redis, Op op, const std::string& board, int senders) {
    // The lambda copies its arguments because it runs long after add has returned. One iteration
    // is enough, as it already lasts k_seconds, and real time is used because the work happens in
    // other threads and in the server.
    benchmark::RegisterBenchmark(title.c_str(),
                                 [=](benchmark::State& st) { run_load(st, use_redis, op, board, senders); })
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

void register_all() {
    const std::pair<const char*, Op> ops[] = {{"post", Op::Post},
                                              {"top10", Op::Top10},
                                              {"place_of_post", Op::PlaceOfPost},
                                              {"place_of_score", Op::PlaceOfScore}};
    for (const bool use_redis : {false, true}) {
        for (const auto& [name, op] : ops) {
            for (const char* board : {"main", "small"}) {
                // The small board exists to compare place lookups, and posting to it would change
                // its size. The std::string makes this compare text, not pointers.
                if (std::string(board) == "small" && (op == Op::Post || op == Op::Top10)) continue;
                const std::string title = std::string(use_redis ? "redis/" : "sqlite/") + name + "/" +
                                          (std::string(board) == "main" ? "1M" : "10k");
                add(title, use_redis, op, board, k_clients);
            }
        }
    }
    // Many posters at once share one synced commit; Redis mode beside redis-benchmark's 1, 4 and 16
    // connections.
    add("sqlite/post/1M/clients:64", false, Op::Post, "main", 64);
    // Four connections are already covered by the k_clients runs above.
    for (const int clients : {1, 16}) {
        add("redis/post/1M/clients:" + std::to_string(clients), true, Op::Post, "main", clients);
        add("redis/top10/1M/clients:" + std::to_string(clients), true, Op::Top10, "main", clients);
    }
}

// The comma expression turns a void call into an initialiser, so the benchmarks are registered
// before main begins.
const bool k_registered = (register_all(), true);

}  // namespace
