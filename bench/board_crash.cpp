// Posts that survive a kill -9: client threads post under post identifiers, retrying each post until it is
// acknowledged, while the board server (on SQLite or on Redis) or its Redis (with its append-only file) is
// killed with SIGKILL and started again. Afterwards every acknowledged post must be on the board under the
// identifier it was acknowledged with (none lost) and the board must hold one post per post identifier (none
// doubled). A timed program on the loopback address; it stops by itself.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/board_process.hpp"
#include "support/headless_test_support.hpp"

namespace {

const std::string k_key = "CrashKey0123456789abcdefghijklmnopqrstu";
constexpr int k_clients = 8;
constexpr int k_kills = 3;
constexpr auto k_between_kills = std::chrono::milliseconds(700);

struct Result {
    long acknowledged = 0;
    long lost = 0;
    long doubled = 0;
};

// The port a server answers on; it moves only when the server restarts, so readers take it under a lock.
class Target {
  public:
    void set(int port) {
        std::lock_guard guard(lock_);
        port_ = port;
    }
    std::string url() const {
        std::lock_guard guard(lock_);
        return "http://127.0.0.1:" + std::to_string(port_);
    }

  private:
    mutable std::mutex lock_;
    int port_ = 0;
};

// Posts one post until it is acknowledged (for twenty seconds at most); its score identifier.
std::string post_until_acknowledged(const Target& target, const nlohmann::json& body) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < give_up) {
        httplib::Client c(target.url());
        c.set_connection_timeout(1, 0);
        c.set_read_timeout(5, 0);
        auto r = c.Post("/v1/boards/main/scores", {{"X-Api-Key", k_key}}, body.dump(), "application/json");
        if (r && r->status == 201) return nlohmann::json::parse(r->body).value("score_id", "");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

// What is killed: the server over SQLite, the server over Redis, or Redis under its server.
enum class Victim { SqliteServer, RedisServer, Redis };

Result run(Victim victim) {
    const bool on_redis = victim != Victim::SqliteServer;
    const bool kill_redis = victim == Victim::Redis;
    const std::string dir = testsupport::make_scratch_dir("quorvel-bench-crash");
    testsupport::RedisProcess redis;
    std::vector<std::string> args = {"--posts-per-minute", "0"};
    if (on_redis) {
        redis.start(dir, true);
        args.insert(args.end(), {"--redis", redis.address()});
    } else {
        args.insert(args.end(), {"--db", dir + "/scores.sqlite"});
    }
    auto server = std::make_unique<testsupport::BoardProcess>();
    server->start(dir, args, {"QUORVEL_BOARD_API_KEY=" + k_key});
    Target target;
    target.set(server->port);
    std::vector<std::unique_ptr<testsupport::ChildProcess>> restarted;
    const auto redis_child = [&]() -> testsupport::ChildProcess& {
        return restarted.empty() ? redis.process() : *restarted.back();
    };

    std::atomic<bool> stop{false};
    std::mutex lock;
    std::map<std::string, std::string> acknowledged;  // post_id -> score_id
    std::vector<std::thread> clients;
    for (int t = 0; t < k_clients; ++t) {
        clients.emplace_back([&, t] {
            for (int n = 0; !stop; ++n) {
                const std::string post_id =
                    "crash-" + std::to_string(t) + "-" + std::to_string(n) + "-0123456789";
                const nlohmann::json body = {
                    {"player_name", "Crash10"}, {"score", 1 + t * 100000 + n}, {"post_id", post_id}};
                const std::string id = post_until_acknowledged(target, body);
                if (id.empty()) continue;
                std::lock_guard guard(lock);
                acknowledged[post_id] = id;
            }
        });
    }
    for (int k = 0; k < k_kills; ++k) {
        std::this_thread::sleep_for(k_between_kills);
        if (kill_redis) {
            // Again on the same port and folder: the server reconnects to it, and it reads its file back.
            redis_child().signal(SIGKILL);
            redis_child().stop();
            restarted.push_back(std::make_unique<testsupport::ChildProcess>());
            restarted.back()->start(
                {QUORVEL_REDIS_SERVER, "--port", std::to_string(redis.port), "--bind", "127.0.0.1", "--save",
                 "", "--appendonly", "yes", "--appendfsync", "always", "--dir", dir},
                dir + "/redis-again.log");
        } else {
            server->process().signal(SIGKILL);
            server->process().stop();
            server = std::make_unique<testsupport::BoardProcess>();
            server->start(dir, args, {"QUORVEL_BOARD_API_KEY=" + k_key});
            target.set(server->port);
        }
    }
    std::this_thread::sleep_for(k_between_kills);
    stop = true;
    for (auto& c : clients) c.join();

    Result result;
    result.acknowledged = static_cast<long>(acknowledged.size());
    httplib::Client c(target.url());
    for (const auto& [post_id, id] : acknowledged) {
        auto r = c.Get(("/v1/boards/main/scores/" + id + "/position").c_str(), {{"X-Api-Key", k_key}});
        if (!r || r->status != 200 || nlohmann::json::parse(r->body).value("position", -1) < 1) ++result.lost;
    }
    // Every score is at least 1, so the place of a score of 0 is one more than the posts on the board.
    auto r = c.Get("/v1/boards/main/position?score=0", {{"X-Api-Key", k_key}});
    const long stored = r && r->status == 200 ? nlohmann::json::parse(r->body).value("position", 0L) - 1 : -1;
    result.doubled = stored - result.acknowledged;
    server->process().stop();
    if (on_redis) redis_child().stop();
    testsupport::remove_scratch_dir(dir);
    return result;
}

}  // namespace

int main() {
    int failures = 0;
    const std::pair<Victim, const char*> victims[] = {{Victim::SqliteServer, "server (SQLite) killed"},
                                                      {Victim::RedisServer, "server (Redis) killed"},
                                                      {Victim::Redis, "Redis (appendfsync always) killed"}};
    for (const auto& [victim, title] : victims) {
        const Result r = run(victim);
        std::printf("%s: %d kills, %ld posts acknowledged, %ld lost, %ld more stored than acknowledged\n",
                    title, k_kills, r.acknowledged, r.lost, r.doubled);
        failures += r.lost != 0 || r.doubled != 0;
    }
    return failures == 0 ? 0 : 1;
}
