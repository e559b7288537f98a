#pragma once
// The leaderboard service over HTTP or HTTPS: requests go to a few worker threads (in the browser, to its
// Fetch API), so a frame never waits for the network and a stuck request never holds up the next ones;
// answers come back as signals on the main thread.

#include <atomic>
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
    void post_run(const std::string& board, const std::string& player_name, std::int64_t score,
                  const std::string& run_log) override;
    void request_run(const std::string& board, const std::string& score_id) override;
    void request_top(const std::string& board, int n) override;
    void request_position(const std::string& board, const std::string& score_id) override;
    void request_position_by_score(const std::string& board, std::int64_t score) override;

  private:
    /// What a request is: a post of a score alone or with its run, a top list, a place, a run's log, or
    /// the question whether the board takes runs.
    enum class Kind { Post, RunPost, Top, Position, Run, Health };
    struct Job {
        std::uint64_t round = 0;
        Kind kind = Kind::Top;
        std::string board;
        std::string path;
        /// A post's body, with the post identifier that every retry of it repeats.
        std::string body;
        /// The body's media type.
        std::string content_type;
        /// The entry whose run a download asks for.
        std::string score_id;
        /// A run post's path and body as a post of the score alone, for a board that takes no runs.
        std::string plain_path;
        std::string plain_body;
    };
    /// Whether the board replays runs, asked at the first run post and asked again when a post shows that
    /// the board changed its mind.
    enum class RunsOffer { Unknown, Taken, NotTaken };
    using Clock = std::chrono::steady_clock;
    struct Connection;
    /// One try: its answer, and whether another try may do better.
    struct Attempt {
        Answer answer;
        bool retry = false;
    };

    HttpBoard(std::string origin, std::string prefix, const HttpBoardTimeouts& timeouts);
    void enqueue(Job job);
    /// What a reply with this status and body means for the job, and whether another try may do better.
    Attempt judge(const Job& job, int status, const std::string& body);
    static Answer read_answer(const Job& job, const std::string& body);
    /// The job as it goes out under what the board is known to take: a run post becomes a plain post for a
    /// board that takes no runs.
    Job as_offered(const Job& job) const;
    /// The answer a job ends with: a failed download is a run answer, so the player learns of it.
    static Answer ended(const Job& job, Answer answer);

    std::atomic<RunsOffer> runs_offer_{RunsOffer::Unknown};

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
    /// A try of the job as the board takes it, asking the board first when that is not known.
    Attempt attempt_as_offered(Connection& connection, const Job& job, Clock::time_point deadline);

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
