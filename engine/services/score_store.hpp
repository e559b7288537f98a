#pragma once
// A store of posted scores, best first, shared by the game's offline board and the board server.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One posted score as boards deliver and keep it.
struct ScoreRecord {
    /// The posted name (the nickname followed by its two-digit suffix).
    std::string player_name;
    /// The score.
    std::int64_t score = 0;
    /// The board's identifier of this post.
    std::string score_id;
    /// True when the board replayed the post's run to its score and keeps the run's log.
    bool verified = false;

    bool operator==(const ScoreRecord&) const = default;
};

/// Scores per board; equal scores rank by the earlier post. Every call is safe from any thread; an empty
/// optional means the store itself failed (and has logged nothing: callers decide how to report it).
class ScoreStore {
  public:
    virtual ~ScoreStore() = default;
    /// Adds a post and gives its identifier.
    std::optional<std::string> post(const std::string& board, const std::string& player_name,
                                    std::int64_t score) {
        return post_once(board, "", player_name, score);
    }
    /// Adds a post under the client's `post_id` and gives its identifier; a later post of the same board
    /// with the same `post_id` stores nothing and gives the first one's identifier. "" adds a post every
    /// time.
    virtual std::optional<std::string> post_once(const std::string& board, const std::string& post_id,
                                                 const std::string& player_name, std::int64_t score) = 0;
    /// What an asynchronous post hands back: the identifier, or nothing and the reason of the failure.
    using PostDone = std::function<void(std::optional<std::string> score_id, const std::string& error)>;
    /// As `post_once`, but `done` runs once the post is stored or has failed, on a thread of the store's
    /// (a store that has none runs the post, and `done`, in the calling thread). `done` must not throw.
    virtual void post_once_async(const std::string& board, const std::string& post_id,
                                 const std::string& player_name, std::int64_t score, PostDone done) {
        auto id = post_once(board, post_id, player_name, score);
        done(id, id ? std::string() : last_error());
    }
    /// Adds a post whose run was replayed to its score, with the run's log kept beside it, as one change;
    /// `post_id` as for `post_once`.
    virtual std::optional<std::string> post_verified(const std::string& board, const std::string& post_id,
                                                     const std::string& player_name, std::int64_t score,
                                                     const std::string& run_log) = 0;
    /// The run log kept with a verified post; "" when the board holds no verified post of that identifier.
    virtual std::optional<std::string> run_of(const std::string& board, const std::string& score_id) = 0;
    /// Adds many posts at once (an import, or filling a board to measure it); how many were stored.
    virtual std::size_t post_many(const std::string& board, const std::vector<ScoreRecord>& posts) = 0;
    /// The best `n` posts of a board, best first.
    virtual std::optional<std::vector<ScoreRecord>> top(const std::string& board, int n) = 0;
    /// The best `n` posts of a board when the store can give them without waiting on its file or server (a
    /// list it keeps until the next change); nothing otherwise, and the caller asks `top`.
    virtual std::optional<std::vector<ScoreRecord>> top_if_kept(const std::string& board, int n) {
        (void)board;
        (void)n;
        return std::nullopt;
    }
    /// The 1-based place of a post, or -1 when the board does not hold it.
    virtual std::optional<std::int64_t> position_of_post(const std::string& board,
                                                         const std::string& score_id) = 0;
    /// The 1-based place a post of this score would take now: one more than the count of better scores.
    virtual std::optional<std::int64_t> position_of_score(const std::string& board, std::int64_t score) = 0;
    /// Asks the store a cheap question: true with a short account of its state, false with the reason it
    /// cannot serve (unreachable, damaged, out of disk).
    virtual bool check(std::string& state) = 0;
    /// True while the store cannot write for want of disk space (its posts fail until there is room again).
    virtual bool out_of_space() const { return false; }
    /// The reason of the last failure of a call made on this thread, for the caller's log (never holds a
    /// secret).
    virtual std::string last_error() const = 0;
};

}  // namespace engine
