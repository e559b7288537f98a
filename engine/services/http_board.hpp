#pragma once
// The leaderboard service over HTTP or HTTPS: requests go to a worker thread, so a frame never waits for
// the network; answers come back as signals on the main thread.

#include <condition_variable>
#include <deque>
#include <memory>
#include <string>
#include <thread>

#include "engine/services/leaderboard_client.hpp"

namespace engine {

/// Time limits of one request, in seconds.
struct HttpBoardTimeouts {
    /// Waiting for the connection to open.
    double connect = 3.0;
    /// Waiting for each piece of the answer.
    double read = 5.0;
    /// Waiting for each piece of the request to go out.
    double write = 5.0;
};

/// A `LeaderboardClient` talking to a board server at a URL ("http://host:port" or "https://host/prefix").
class HttpBoard : public LeaderboardClient {
  public:
    /// A client for the service at `url`; null with `error` filled when the URL is not one it can use.
    static std::unique_ptr<HttpBoard> create(const std::string& url, std::string& error,
                                             const HttpBoardTimeouts& timeouts = {});
    /// True when `url` is an address `create` accepts; otherwise false with `error` filled.
    static bool check_url(const std::string& url, std::string& error);
    ~HttpBoard() override;
    HttpBoard(const HttpBoard&) = delete;
    HttpBoard& operator=(const HttpBoard&) = delete;

    void post_score(const std::string& board, const std::string& player_name, std::int64_t score) override;
    void request_top(const std::string& board, int n) override;
    void request_position(const std::string& board, const std::string& score_id) override;
    void request_position_by_score(const std::string& board, std::int64_t score) override;

  private:
    enum class Kind { Post, Top, Position };
    struct Job {
        std::uint64_t round = 0;
        Kind kind = Kind::Top;
        std::string board;
        std::string path;
        std::string body;
    };
    struct Connection;

    HttpBoard(std::string origin, std::string prefix, const HttpBoardTimeouts& timeouts);
    void enqueue(Kind kind, const std::string& board, const std::string& path, std::string body = {});
    void run_worker();
    Answer perform(const Job& job);

    std::string origin_;
    std::string prefix_;
    HttpBoardTimeouts timeouts_;
    std::unique_ptr<Connection> connection_;
    std::mutex jobs_lock_;
    std::condition_variable jobs_ready_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
