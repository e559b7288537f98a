#pragma once
// Scores in Redis sorted sets, so several board servers share one store: one sorted set and one name
// hash per board, both under the board's hash tag so a Redis cluster keeps them on one node.

#include <memory>
#include <mutex>
#include <string>

#include "engine/services/score_store.hpp"

struct redisContext;
struct redisReply;

namespace board {

/// A `ScoreStore` on a Redis server; one connection, calls serialised by a lock, reconnecting after a
/// failure.
class RedisScoreStore : public engine::ScoreStore {
  public:
    /// A store on the server at host:port; null with `error` filled when it cannot be reached.
    static std::unique_ptr<RedisScoreStore> open(const std::string& host, int port, std::string& error);
    ~RedisScoreStore() override;
    RedisScoreStore(const RedisScoreStore&) = delete;
    RedisScoreStore& operator=(const RedisScoreStore&) = delete;

    std::optional<std::string> post(const std::string& board, const std::string& player_name,
                                    std::int64_t score) override;
    std::size_t post_many(const std::string& board, const std::vector<engine::ScoreRecord>& posts) override;
    std::optional<std::vector<engine::ScoreRecord>> top(const std::string& board, int n) override;
    std::optional<std::int64_t> position_of_post(const std::string& board,
                                                 const std::string& score_id) override;
    std::optional<std::int64_t> position_of_score(const std::string& board, std::int64_t score) override;
    std::string last_error() const override;

  private:
    struct ReplyFree {
        void operator()(redisReply* r) const;
    };
    using Reply = std::unique_ptr<redisReply, ReplyFree>;

    RedisScoreStore(std::string host, int port) : host_(std::move(host)), port_(port) {}
    bool connect();
    Reply command(int argc, const char** argv, const size_t* lengths);
    Reply run(std::initializer_list<std::string> args);

    std::string host_;
    int port_ = 0;
    mutable std::mutex lock_;
    redisContext* context_ = nullptr;
    std::string error_;
};

}  // namespace board
