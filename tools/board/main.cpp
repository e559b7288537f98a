// quorvel-board: the game's self-hostable leaderboard server.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>

#include "board_options.hpp"
#include "board_server.hpp"
#include "engine/services/sqlite_score_store.hpp"
#include "redis_score_store.hpp"

namespace {

std::mutex g_log_lock;

void log_line(const std::string& text) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard guard(g_log_lock);
    std::fprintf(stderr, "%s %s\n", stamp, text.c_str());
    std::fflush(stderr);
}

std::unique_ptr<engine::ScoreStore> open_store(const board::BoardOptions& o, std::string& what,
                                               std::string& error) {
    if (!o.redis.empty()) {
        std::string host;
        int port = 0;
        board::split_host_port(o.redis, host, port);
        what = "Redis " + o.redis;
        return board::RedisScoreStore::open(host, port, error);
    }
    what = "SQLite " + o.db;
    return engine::SqliteScoreStore::open(o.db, error);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options =
        board::parse_options(std::vector<std::string>(argv + 1, argv + argc),
                             std::getenv("QUORVEL_BOARD_API_KEY"), QUORVEL_LEADERBOARD_KEY, error);
    if (!options) {
        std::fprintf(stderr, "quorvel-board: %s\n%s", error.c_str(), board::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(board::usage().c_str(), stdout);
        return 0;
    }

    // Stop signals are taken by one watcher thread, so the server's threads never see them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::string what;
    auto store = open_store(*options, what, error);
    if (!store) {
        std::fprintf(stderr, "quorvel-board: %s\n", error.c_str());
        return 1;
    }
    board::BoardServer server(*store, options->server, log_line);
    const int port = server.bind(options->host, options->port);
    if (port < 0) {
        std::fprintf(stderr, "quorvel-board: cannot listen on %s:%d\n", options->host.c_str(), options->port);
        return 1;
    }
    std::thread watcher([&] {
        int received = 0;
        sigwait(&stop_signals, &received);
        log_line("stopping");
        server.stop();
    });
    std::printf("quorvel-board listening on %s:%d (%s)\n", options->host.c_str(), port, what.c_str());
    std::fflush(stdout);
    const bool served = server.serve();
    // serve() may also end on its own (a failure): wake the watcher so it can be joined.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return served ? 0 : 1;
}
