#pragma once
// The leaderboard service over HTTP or HTTPS: requests go to a few worker threads (in the browser, to its
// Fetch API), so a frame never waits for the network and a stuck request never holds up the next ones;
// answers come back as signals on the main thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
    /// The whole request, its retries included, from its first try: past it the request fails.
    double total = 12.0;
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
        /// A post's body, with the post identifier that every retry of it repeats.
        std::string body;
    };
    using Clock = std::chrono::steady_clock;
    struct Connection;
    /// One try: its answer, and whether another try may do better.
    struct Attempt {
        Answer answer;
        bool retry = false;
    };

    HttpBoard(std::string origin, std::string prefix, const HttpBoardTimeouts& timeouts);
    void enqueue(Kind kind, const std::string& board, const std::string& path, std::string body = {});
    /// What a reply with this status and body means for the job, and whether another try may do better.
    static Attempt judge(const Job& job, int status, const std::string& body);
    static Answer read_answer(const Job& job, const std::string& body);

    std::string origin_;
    std::string prefix_;
    HttpBoardTimeouts timeouts_;
#ifdef __EMSCRIPTEN__
    struct Request;
    /// Sends one try of a request through the browser; its end delivers the answer or tries again.
    static void send(std::unique_ptr<Request> request);

    /// Shared with the requests in flight, which outlive a board closed before they end.
    std::shared_ptr<HttpBoard*> self_;
#else
    void run_worker(Connection& connection);
    void run_watchdog();
    Answer perform(Connection& connection, const Job& job);
    Attempt attempt(Connection& connection, const Job& job, Clock::time_point deadline);

    std::vector<std::unique_ptr<Connection> > connections_;
    std::mutex jobs_lock_;
    std::condition_variable jobs_ready_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::condition_variable watch_;
    std::vector<std::thread> workers_;
    std::thread watchdog_;
#endif
};

}  // namespace engine
