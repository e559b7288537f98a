// quorvel-board: the game's self-hostable leaderboard server.

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "board_options.hpp"
#include "board_server.hpp"
#include "engine/core/log.hpp"
#include "engine/services/sqlite_score_store.hpp"
#include "redis_score_store.hpp"
#include "run/run_verifier.hpp"
#include "run_routes.hpp"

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
        board::RedisSettings redis;
        board::split_host_port(o.redis, redis.host, redis.port);
        redis.allow_volatile = o.redis_allow_volatile;
        redis.connections = o.server.threads;
        what = "Redis " + o.redis;
        return board::RedisScoreStore::open(redis, log_line, error);
    }
    what = "SQLite " + o.db + (o.sqlite_sync_full ? "" : ", synchronous=NORMAL");
    return engine::SqliteScoreStore::open(
        o.db, error, o.sqlite_sync_full ? engine::SqliteSync::Full : engine::SqliteSync::Normal,
        o.server.threads);
}

// The verifier's own folder (its headless game keeps a save there), removed when the server stops.
class VerifierScratch {
  public:
    static std::unique_ptr<VerifierScratch> make(std::string& error) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/quorvel-board-verifier-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            error = "cannot make the verifier's folder " + pattern + ": " + std::strerror(errno);
            return nullptr;
        }
        return std::unique_ptr<VerifierScratch>(new VerifierScratch(pattern));
    }
    ~VerifierScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    VerifierScratch(const VerifierScratch&) = delete;
    VerifierScratch& operator=(const VerifierScratch&) = delete;
    const std::string& path() const { return path_; }

  private:
    explicit VerifierScratch(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

// Every connection is a file: the soft limit (often 1024) is raised to the hard one, and the connection cap
// kept below what that allows.
void fit_connections_to_files(board::ServerSettings& settings) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    // Room for the store's files, the listening socket and the log.
    constexpr rlim_t k_reserved = 64;
    if (files.rlim_cur != RLIM_INFINITY &&
        files.rlim_cur < static_cast<rlim_t>(settings.max_connections) + k_reserved) {
        const int fitted = files.rlim_cur > k_reserved ? static_cast<int>(files.rlim_cur - k_reserved) : 1;
        log_line("at most " + std::to_string(fitted) + " connections: the open-files limit is " +
                 std::to_string(files.rlim_cur));
        settings.max_connections = fitted;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = board::parse_options(std::vector<std::string>(argv + 1, argv + argc),
                                        std::getenv("QUORVEL_BOARD_API_KEY"), QUORVEL_LEADERBOARD_KEY, error);
    if (!options) {
        std::fprintf(stderr, "quorvel-board: %s\n%s", error.c_str(), board::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(board::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("quorvel-board %s\n", QUORVEL_VERSION_STRING);
        return 0;
    }

    // Stop signals are taken by one watcher thread, so the server's threads never see them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // A file size limit makes writes fail (and the health check say so) instead of killing the server.
    signal(SIGXFSZ, SIG_IGN);
    fit_connections_to_files(options->server);

    std::string what;
    auto store = open_store(*options, what, error);
    if (!store) {
        std::fprintf(stderr, "quorvel-board: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<VerifierScratch> scratch;
    std::unique_ptr<quorvel::RunVerifier> verifier;
    if (options->verify) {
        scratch = VerifierScratch::make(error);
        if (!scratch) {
            std::fprintf(stderr, "quorvel-board: %s\n", error.c_str());
            return 1;
        }
        // The headless game's own chatter (its save, its timers) is no news to the server's operator: the
        // server logs each refused run itself.
        engine::Log::get().set_console(false);
        // Set up once: every post then costs only its replay.
        verifier = std::make_unique<quorvel::RunVerifier>(scratch->path(), quorvel::RunVerifier::Limits{});
        options->server.verified_version = QUORVEL_VERSION_STRING;
    }
    board::BoardServer server(*store, options->server, log_line);
    board::RunRoutes::add(server.routes(), verifier.get());
    const int port = server.bind(options->host, options->port);
    if (port < 0) {
        std::fprintf(stderr, "quorvel-board: cannot listen on %s:%d\n", options->host.c_str(), options->port);
        return 1;
    }
    std::thread watcher([&] {
        int received = 0;
        sigwait(&stop_signals, &received);
        if (received == SIGTERM || received == SIGINT) log_line("stopping");
        server.stop();
    });
    std::printf("quorvel-board listening on %s:%d (%s%s)\n", options->host.c_str(), port, what.c_str(),
                verifier ? ", verifying runs" : "");
    std::fflush(stdout);
    const bool served = server.serve();
    // serve() may also end on its own (a failure): wake the watcher so it can be joined.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return served ? 0 : 1;
}
