#pragma once
// The offline leaderboard: an SQLite file in the user data directory, so the board works with no network
// and on the very first start.

#include <memory>
#include <string>

#include "engine/services/leaderboard_client.hpp"
#include "engine/services/sqlite_score_store.hpp"

namespace engine {

/// A `LeaderboardClient` over a local score file; answers come at the next frame, like a service's.
class LocalBoard : public LeaderboardClient {
  public:
    /// A board kept in the file at `path` (opened at once; a file that cannot be opened is logged and the
    /// board then never answers).
    explicit LocalBoard(const std::string& path);

    void post_score(const std::string& board, const std::string& player_name, std::int64_t score) override;
    void post_run(const std::string& board, const std::string& player_name, std::int64_t score,
                  const std::string& run_log) override;
    void request_run(const std::string& board, const std::string& score_id) override;
    void request_top(const std::string& board, int n) override;
    void request_position(const std::string& board, const std::string& score_id) override;
    void request_position_by_score(const std::string& board, std::int64_t score) override;

  private:
    void failed();

    std::unique_ptr<SqliteScoreStore> store_;
};

}  // namespace engine
