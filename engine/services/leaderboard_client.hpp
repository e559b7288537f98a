#pragma once
// The online leaderboard client: posts scores, fetches the top list and places, and answers with signals on
// the main thread.

#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"
#include "engine/services/score_store.hpp"

namespace engine {

/// What the game tells its client before the first request.
struct LeaderboardSettings {
    /// The key the service checks on every request (never logged).
    std::string api_key;
    /// The game's identifier at the service.
    std::string game_id;
    /// The game's version, sent with every request.
    std::string game_version;
    /// 0 logs nothing, 1 logs failures, 2 also logs every answer.
    int log_level = 1;
    /// Scene to open when the client's own score screen closes (this client has none).
    std::string closing_scene;
};

/// A leaderboard behind one interface; requests return at once and their answers arrive as signals raised
/// from this node's `process`, so always on the main thread and never inside the call that asked.
/// A request that fails raises nothing: the caller's own time-out decides what the player sees.
class LeaderboardClient : public Node {
  public:
    /// A client node; it keeps running while the tree is paused, since the pause menu shows the board.
    explicit LeaderboardClient(std::string name = "Leaderboard");

    /// A post was stored; the identifier is "" when the service gave none.
    Signal<std::string> score_posted;
    /// A top list arrived for a board, best first.
    Signal<std::string, std::vector<ScoreRecord>> scores_received;
    /// A place arrived: 1-based, or -1 when the service does not hold the post.
    Signal<std::int64_t> position_received;
    /// A verified entry's run log arrived: the entry's identifier and the log.
    Signal<std::string, std::string> run_received;
    /// A run log could not be had: the entry's identifier and why (unlike other requests, a download that
    /// fails says so, since the player is waiting to watch it).
    Signal<std::string, std::string> run_failed;

    /// Takes the settings for every later request.
    virtual void configure(const LeaderboardSettings& settings) { settings_ = settings; }
    /// Posts a score under a name (the nickname with its suffix) to a board.
    virtual void post_score(const std::string& board, const std::string& player_name, std::int64_t score) = 0;
    /// Posts a score with the log of the run that made it, so that a board that replays runs can verify
    /// it; a board that does not takes the score alone. An empty log posts the score alone.
    virtual void post_run(const std::string& board, const std::string& player_name, std::int64_t score,
                          const std::string& run_log) = 0;
    /// Asks for the run log of a verified entry.
    virtual void request_run(const std::string& board, const std::string& score_id) = 0;
    /// Asks for the best `n` scores of a board.
    virtual void request_top(const std::string& board, int n) = 0;
    /// Asks for the place of a post.
    virtual void request_position(const std::string& board, const std::string& score_id) = 0;
    /// Asks for the place a score value would take.
    virtual void request_position_by_score(const std::string& board, std::int64_t score) = 0;

    /// Forgets every request made so far: none of them raises a signal any more.
    void abandon_pending();
    /// The identifier of the last stored post.
    const std::string& last_score_id() const { return last_score_id_; }
    /// The last top list received.
    const std::vector<ScoreRecord>& received_scores() const { return received_scores_; }
    /// The settings in use.
    const LeaderboardSettings& settings() const { return settings_; }

    void process(double dt) override;

  protected:
    /// The answer to a post.
    struct Posted {
        std::string score_id;
    };
    /// The answer to a top-list request.
    struct Scores {
        std::string board;
        std::vector<ScoreRecord> records;
    };
    /// The answer to a place request.
    struct Position {
        std::int64_t position = -1;
    };
    /// A request that failed, with the reason for the log.
    struct Failure {
        std::string why;
    };
    /// The answer to a run download: the log, or why there is none.
    struct Run {
        std::string score_id;
        std::string log;
        std::string why;
    };
    /// One answer on its way to the main thread.
    using Answer = std::variant<Posted, Scores, Position, Failure, Run>;

    /// The round a request made now belongs to; its answer must carry it.
    std::uint64_t current_round() const;
    /// Queues an answer for the next `process`; safe from any thread.
    void deliver(std::uint64_t round, Answer answer);

  private:
    void raise(Answer& answer);

    LeaderboardSettings settings_;
    std::string last_score_id_;
    std::vector<ScoreRecord> received_scores_;
    mutable std::mutex lock_;
    std::uint64_t round_ = 0;
    std::vector<std::pair<std::uint64_t, Answer>> inbox_;
};

}  // namespace engine
