#pragma once
// Scores in one SQLite file (write-ahead log, so readers never wait for a writer), with per-board counts
// kept by score prefix so that a place is found in a fixed number of steps however big the board grows.

#include <memory>
#include <mutex>
#include <string>

#include "engine/services/score_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A `ScoreStore` in an SQLite file for scores from 0 to 2^32 - 1; one connection, calls serialised by a
/// lock.
class SqliteScoreStore : public ScoreStore {
  public:
    /// Opens or creates the file and its tables; null with `error` filled when that fails.
    static std::unique_ptr<SqliteScoreStore> open(const std::string& path, std::string& error);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    std::optional<std::string> post(const std::string& board, const std::string& player_name,
                                    std::int64_t score) override;
    std::size_t post_many(const std::string& board, const std::vector<ScoreRecord>& posts) override;
    std::optional<std::vector<ScoreRecord>> top(const std::string& board, int n) override;
    std::optional<std::int64_t> position_of_post(const std::string& board,
                                                 const std::string& score_id) override;
    std::optional<std::int64_t> position_of_score(const std::string& board, std::int64_t score) override;
    std::string last_error() const override;

  private:
    SqliteScoreStore() = default;
    bool prepare_all();
    bool exec(const char* sql);
    bool fail();
    std::optional<std::int64_t> count_better(const std::string& board, std::int64_t score);
    bool add_to_counts(const std::string& board, std::int64_t score);
    std::string insert(const std::string& board, const std::string& player_name, std::int64_t score);
    void roll_back();

    mutable std::mutex lock_;
    sqlite3* db_ = nullptr;
    std::string error_;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* bump_count_ = nullptr;
    sqlite3_stmt* sum_counts_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
    sqlite3_stmt* find_post_ = nullptr;
    sqlite3_stmt* earlier_ties_ = nullptr;
};

}  // namespace engine
