#pragma once
// Scores in one SQLite file under its write-ahead log: one writer connection on a thread of its own that
// commits the posts waiting at once in one transaction (one sync for all of them), a pool of reader
// connections that never wait for it, and checkpoints on a third connection so that neither side stalls.
// Places are counted by prefix of a key made of the score and the post's order, so a place costs the same
// few steps however many posts the board holds and however many of them tie.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/connection_pool.hpp"
#include "engine/services/score_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// How hard the store syncs its file.
enum class SqliteSync {
    /// Every commit is synced: an acknowledged post survives a power cut.
    Full,
    /// Synced at checkpoints only: a power cut may lose the last second's posts, never the file.
    Normal,
};

/// A `ScoreStore` in an SQLite file for scores from 0 to 2^32 - 1.
class SqliteScoreStore : public ScoreStore {
  public:
    /// Opens or creates the file and its tables with `readers` reader connections; null with `error`
    /// filled when that fails.
    static std::unique_ptr<SqliteScoreStore> open(const std::string& path, std::string& error,
                                                  SqliteSync sync = SqliteSync::Full, int readers = 4);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    std::optional<std::string> post_once(const std::string& board, const std::string& post_id,
                                         const std::string& player_name, std::int64_t score) override;
    void post_once_async(const std::string& board, const std::string& post_id, const std::string& player_name,
                         std::int64_t score, PostDone done) override;
    std::optional<std::string> post_verified(const std::string& board, const std::string& post_id,
                                             const std::string& player_name, std::int64_t score,
                                             const std::string& run_log) override;
    std::optional<std::string> run_of(const std::string& board, const std::string& score_id) override;
    std::size_t post_many(const std::string& board, const std::vector<ScoreRecord>& posts) override;
    std::optional<std::vector<ScoreRecord>> top(const std::string& board, int n) override;
    std::optional<std::vector<ScoreRecord>> top_if_kept(const std::string& board, int n) override;
    std::optional<std::int64_t> position_of_post(const std::string& board,
                                                 const std::string& score_id) override;
    std::optional<std::int64_t> position_of_score(const std::string& board, std::int64_t score) override;
    bool check(std::string& state) override;
    bool out_of_space() const override;
    std::string last_error() const override;

  private:
    struct Connection;
    struct Pending {
        std::string board;
        std::string post_id;
        std::string player_name;
        std::int64_t score = 0;
        /// A verified post's run log; "" for a post that was not verified.
        std::string run_log;
        /// Runs on the writer's thread once the post is committed or has failed.
        PostDone done;
    };
    using Readers = ConnectionPool<Connection>;
    // A board's top list as of one generation of commits, read for `asked` rows.
    struct TopList {
        std::uint64_t generation = 0;
        int asked = 0;
        std::vector<ScoreRecord> rows;
    };

    explicit SqliteScoreStore(std::string path);
    bool start(SqliteSync sync, int readers, std::string& error);
    bool upgrade(std::string& why);
    std::optional<std::string> commit(Pending pending);
    void enqueue(Pending pending);
    void run_writer();
    // The answers of a committed batch, given once its log is synced or with the reason it could not be.
    using Answers = std::function<void(const std::string& sync_failure)>;
    Answers commit_batch(std::vector<Pending>& batch);
    bool open_log_file(std::string& error);
    void run_syncs();
    std::optional<std::vector<ScoreRecord>> read_top(const std::string& board, int n);
    void checkpoint_if_long();
    void run_checkpoints();
    void note_write_failure(int code, const std::string& why);

    std::string path_;
    std::unique_ptr<Connection> writer_;
    std::unique_ptr<Connection> checkpointer_;
    std::mutex write_lock_;

    Readers readers_;

    std::mutex queue_lock_;
    std::condition_variable queue_ready_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    std::thread writer_thread_;

    // Pages in the log after the writer's last commit.
    std::atomic<int> log_pages_{0};
    // Committed batches waiting for the log's sync, at full durability.
    bool own_sync_ = false;
    int log_file_ = -1;
    std::mutex sync_lock_;
    std::condition_variable sync_ready_;
    std::vector<Answers> unsynced_;
    bool sync_stopping_ = false;
    std::thread sync_thread_;

    std::mutex checkpoint_lock_;
    std::condition_variable checkpoint_due_;
    std::thread checkpoint_thread_;

    // Top lists served without touching the file until the writer's next commit.
    std::atomic<std::uint64_t> generation_{1};
    std::mutex top_lock_;
    std::map<std::string, TopList> top_cache_;

    mutable std::mutex failure_lock_;
    std::string write_failure_;
    bool out_of_space_ = false;
};

}  // namespace engine
