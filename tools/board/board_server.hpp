#pragma once
// The board server: one network thread serves every connection (thousands of them, idle or slow, cost it
// nothing but memory), worker threads make the store calls, and a thread of its own answers the health check.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board_routes.hpp"
#include "connection_limits.hpp"
#include "engine/services/score_store.hpp"

namespace board {

/// How the server runs.
struct ServerSettings {
    /// The key every board request must carry in "X-Api-Key" (never logged).
    std::string api_key;
    /// Posts a minute one client address may make after its burst; 0 for no limit.
    int posts_per_minute = 30;
    /// Posts one client address may make at once.
    int post_burst = 10;
    /// Worker threads making the store calls.
    int threads = 8;
    /// The boards served; any other board name is answered with 404.
    std::vector<std::string> boards = {"main"};
    /// Web origins ("https://game.example.org") whose pages may call the board from a browser.
    std::vector<std::string> allowed_origins;
    /// Open connections at most; past it the longest idle one is closed.
    int max_connections = 16384;
    /// The game's version whose runs the server replays before storing them ("" when it takes plain scores
    /// instead); with it the plain score route is refused, so every entry of a board is replayed.
    std::string verified_version;
    /// Posted runs waiting for the verifier at most; past it a post is answered 503.
    int verify_queue = 8;
    /// Deadlines and sizes of one connection's requests.
    ConnectionLimits limits;
};

/// An HTTP server over a score store.
class BoardServer {
  public:
    /// A server over `store` (which must outlive it); `log` receives the refusals (at most one line a second
    /// per kind) and the server's own notices.
    BoardServer(engine::ScoreStore& store, ServerSettings settings,
                std::function<void(const std::string&)> log);
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    /// The routes, to add more before `serve`.
    BoardRoutes& routes();
    /// Binds to the address (port 0 picks a free one); the bound port, or -1 when binding failed.
    int bind(const std::string& host, int port);
    /// Answers requests until `stop`; false when it could not run.
    bool serve();
    /// Stops accepting, lets the requests in flight finish (for at most a second) and makes `serve` return;
    /// safe from any thread.
    void stop();

  private:
    class Network;

    ServerSettings settings_;
    std::unique_ptr<Network> network_;
};

}  // namespace board
