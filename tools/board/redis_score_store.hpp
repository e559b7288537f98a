#pragma once
// Scores in Redis, so that several board servers share one store: per board a sorted set of posts, a hash
// of their names, a hash from score identifier to post and a hash of the clients' post identifiers, all
// under the board's hash tag so that a Redis cluster keeps a board on one node. Every change is one script,
// loaded once per connection and called by its hash.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/connection_pool.hpp"
#include "engine/services/score_store.hpp"

namespace board {

/// Where the Redis server is and what the store accepts of it.
struct RedisSettings {
    std::string host = "127.0.0.1";
    int port = 6379;
    /// Runs on a Redis without its append-only file (the operator accepts losing posts).
    bool allow_volatile = false;
    /// Connections kept open, one per thread making calls at a time.
    int connections = 8;
    /// Seconds one command may take before its connection is dropped.
    double timeout = 2.0;
};

/// A `ScoreStore` on a Redis server, through a pool of connections that reconnect after a failure.
class RedisScoreStore : public engine::ScoreStore {
  public:
    /// A store on that server; null with `error` filled when it cannot be reached or keeps no append-only
    /// file (unless allowed). `log` receives its notices about the server's durability, once.
    static std::unique_ptr<RedisScoreStore> open(const RedisSettings& settings,
                                                 const std::function<void(const std::string&)>& log,
                                                 std::string& error);
    ~RedisScoreStore() override;
    RedisScoreStore(const RedisScoreStore&) = delete;
    RedisScoreStore& operator=(const RedisScoreStore&) = delete;

    std::optional<std::string> post_once(const std::string& board, const std::string& post_id,
                                         const std::string& player_name, std::int64_t score) override;
    std::optional<std::string> post_verified(const std::string& board, const std::string& post_id,
                                             const std::string& player_name, std::int64_t score,
                                             const std::string& run_log) override;
    std::optional<std::string> run_of(const std::string& board, const std::string& score_id) override;
    std::size_t post_many(const std::string& board, const std::vector<engine::ScoreRecord>& posts) override;
    std::optional<std::vector<engine::ScoreRecord>> top(const std::string& board, int n) override;
    std::optional<std::int64_t> position_of_post(const std::string& board,
                                                 const std::string& score_id) override;
    std::optional<std::int64_t> position_of_score(const std::string& board, std::int64_t score) override;
    bool check(std::string& state) override;
    std::string last_error() const override;

  private:
    class Link;
    using Links = engine::ConnectionPool<Link>;

    explicit RedisScoreStore(RedisSettings settings);
    std::optional<std::string> post(const std::string& board, const std::string& post_id,
                                    const std::string& player_name, std::int64_t score,
                                    const std::string& run_log);
    bool check_durability(const std::function<void(const std::string&)>& log, std::string& error);

    RedisSettings settings_;
    std::string durability_;
    Links links_;
    // The health check's own connection, so that a pool held by stalled calls never delays it.
    std::mutex health_lock_;
    std::unique_ptr<Link> health_link_;
};

}  // namespace board
