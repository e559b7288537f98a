/*
 * Answers leaderboard requests from a local score store, in the calling thread. Each request
 * queries the store at once and queues the result with `deliver`, so the signal still comes later,
 * from `process`. An empty optional, whether from a missing store or a failed query, becomes a
 * `Failure`, or for a download a `Run` without a log.
 */
#include "engine/services/local_board.hpp"

#include "engine/core/log.hpp"

namespace engine {

LocalBoard::LocalBoard(const std::string& path) : LeaderboardClient("Leaderboard") {
    std::string error;
    // The store stays null when opening fails, so each request tests it before use.
    store_ = SqliteScoreStore::open(path, error);
    if (!store_) log_line("Local leaderboard unavailable: " + error);
}

// Call this straight after the failing query and on the same thread, because `last_error` tells of
// that thread's last failure.
void LocalBoard::failed() {
    deliver(current_round(), Failure{store_ ? store_->last_error() : "no score file"});
}

void LocalBoard::post_score(const std::string& board, const std::string& player_name, std::int64_t score) {
    const auto id = store_ ? store_->post(board, player_name, score) : std::nullopt;
    if (!id) return failed();
    deliver(current_round(), Posted{*id});
}

// Nobody replays runs on this machine, so a score kept here is never verified and its log is not kept.
void LocalBoard::post_run(const std::string& board, const std::string& player_name, std::int64_t score,
                          const std::string&) {
    post_score(board, player_name, score);
}

void LocalBoard::request_run(const std::string& board, const std::string& score_id) {
    const auto run = store_ ? store_->run_of(board, score_id) : std::nullopt;
    if (!run)
        return deliver(current_round(), Run{score_id, "", store_ ? store_->last_error() : "no score file"});
    // An empty log here is a lookup that worked but found no verified run. It needs a reason of
    // its own, since `raise` reports it through `run_failed`.
    deliver(current_round(), Run{score_id, *run, run->empty() ? "the board keeps no run of this entry" : ""});
}

void LocalBoard::request_top(const std::string& board, int n) {
    auto rows = store_ ? store_->top(board, n) : std::nullopt;
    if (!rows) return failed();
    deliver(current_round(), Scores{board, std::move(*rows)});
}

void LocalBoard::request_position(const std::string& board, const std::string& score_id) {
    const auto place = store_ ? store_->position_of_post(board, score_id) : std::nullopt;
    // Only a store failure ends here; a post the board does not hold gives -1, which is delivered
    // as a position.
    if (!place) return failed();
    deliver(current_round(), Position{*place});
}

void LocalBoard::request_position_by_score(const std::string& board, std::int64_t score) {
    const auto place = store_ ? store_->position_of_score(board, score) : std::nullopt;
    if (!place) return failed();
    deliver(current_round(), Position{*place});
}

}  // namespace engine
