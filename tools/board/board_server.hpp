#pragma once
// The board server's REST interface: JSON in and out, the API key on every board request, hostile input
// refused with a clear error and one log line.

#include <functional>
#include <memory>
#include <string>

#include "engine/services/score_store.hpp"
#include "post_rate_limiter.hpp"

namespace httplib {
class Server;
}

namespace board {

/// How the server runs.
struct ServerSettings {
    /// The key every board request must carry in "X-Api-Key" (never logged).
    std::string api_key;
    /// Posts a minute one client address may make after its burst; 0 for no limit.
    int posts_per_minute = 30;
    /// Posts one client address may make at once.
    int post_burst = 10;
    /// Worker threads answering requests.
    int threads = 8;
};

/// An HTTP server over a score store.
class BoardServer {
  public:
    /// A server over `store` (which must outlive it); `log` receives one line per refused request and the
    /// server's own notices.
    BoardServer(engine::ScoreStore& store, ServerSettings settings,
                std::function<void(const std::string&)> log);
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    /// Binds to the address (port 0 picks a free one); the bound port, or -1 when binding failed.
    int bind(const std::string& host, int port);
    /// Answers requests until `stop`; false when it could not run.
    bool serve();
    /// Makes `serve` return; safe from any thread and from a signal watcher.
    void stop();

  private:
    void install_routes();

    engine::ScoreStore& store_;
    ServerSettings settings_;
    std::function<void(const std::string&)> log_;
    PostRateLimiter limiter_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace board
