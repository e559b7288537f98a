#include "engine/services/sqlite_score_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <future>
#include <map>

namespace engine {

namespace {

// The rank key of a post: its score above 31 bits of order, later posts lower, so that a greater key is a
// better place. Counts are kept per prefix of the key at levels 1 to 7, a byte shorter at each level; the
// posts that share the whole prefix of level 1 (at most 256 keys of one score) are counted through the index
// instead. Every level whose prefixes are mostly one post apiece costs a post one more page to write, so the
// levels are bytes rather than hexadecimal digits: half the levels, for a place that sums at most 255 counts
// a level.
constexpr int k_order_bits = 31;
constexpr std::int64_t k_order_span = std::int64_t{1} << k_order_bits;
constexpr int k_digit_bits = 8;
constexpr std::int64_t k_digit_mask = (1 << k_digit_bits) - 1;
constexpr int k_levels = 8;
// The file's user_version once its counts are by byte prefixes (files before kept them by hexadecimal ones,
// or by score alone).
constexpr int k_rank_format = 2;
constexpr std::int64_t k_score_limit = std::int64_t{1} << 32;
// Posts committed in one transaction at most.
constexpr size_t k_batch_limit = 512;
#ifndef __EMSCRIPTEN__
// Pages of log after which a checkpoint is started at once rather than at the next second.
constexpr int k_checkpoint_pages = 1000;
// Pages of log past which the writer checkpoints itself between two commits: under a steady stream of posts
// the checkpointer never catches up with a writer that keeps appending, and the log would grow for good.
constexpr int k_writer_checkpoint_pages = 8000;
#endif
// Below this much free space the store says it is out of disk.
constexpr unsigned long long k_low_disk = 1ull << 20;

thread_local std::string t_error;

bool countable(std::int64_t score) {
    return score >= 0 && score < k_score_limit;
}

std::int64_t rank_key(std::int64_t score, std::int64_t seq) {
    return (score << k_order_bits) + (k_order_span - seq);
}

const char* const k_schema = R"sql(
CREATE TABLE IF NOT EXISTS scores (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  board TEXT NOT NULL,
  score_id TEXT NOT NULL UNIQUE,
  player_name TEXT NOT NULL,
  score INTEGER NOT NULL,
  posted_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS scores_by_board_score ON scores (board, score DESC, seq);
CREATE TABLE IF NOT EXISTS rank_counts (
  board TEXT NOT NULL,
  level INTEGER NOT NULL,
  prefix INTEGER NOT NULL,
  n INTEGER NOT NULL,
  PRIMARY KEY (board, level, prefix)) WITHOUT ROWID;
)sql";

// Files made before posts carried the client's identifier, and before the counts took the post order in,
// are brought up to date once.
const char* const k_post_id_column = "ALTER TABLE scores ADD COLUMN post_id TEXT";
const char* const k_post_id_index =
    "CREATE UNIQUE INDEX IF NOT EXISTS scores_by_post_id ON scores (board, post_id) WHERE post_id IS NOT "
    "NULL";

// The logs of verified runs, by their post; files made before runs were verified gain it on opening, and
// their posts stay unverified.
const char* const k_runs_table =
    "CREATE TABLE IF NOT EXISTS verified_runs (seq INTEGER PRIMARY KEY, run BLOB NOT NULL)";

enum Statement {
    Insert,
    BumpRank,
    FindPostId,
    Top,
    FindPost,
    SumRanks,
    NearTies,
    KeepRun,
    FindRun,
    Begin,
    Commit,
    Rollback,
    Savepoint,
    Release,
    RollbackToSavepoint,
    Count
};

const char* const k_statements[Count] = {
    "INSERT INTO scores (board, score_id, player_name, score, posted_at, post_id) "
    "VALUES (?1, lower(hex(randomblob(8))), ?2, ?3, ?4, ?5) RETURNING score_id, seq",
    "INSERT INTO rank_counts (board, level, prefix, n) VALUES (?1, ?2, ?3, 1) "
    "ON CONFLICT (board, level, prefix) DO UPDATE SET n = n + 1",
    "SELECT score_id FROM scores WHERE board = ?1 AND post_id = ?2",
    "SELECT player_name, score, score_id, EXISTS (SELECT 1 FROM verified_runs v WHERE v.seq = scores.seq) "
    "FROM scores WHERE board = ?1 ORDER BY score DESC, seq LIMIT ?2",
    "SELECT score, seq FROM scores WHERE board = ?1 AND score_id = ?2",
    "SELECT COALESCE(SUM(n), 0) FROM rank_counts WHERE board = ?1 AND level = ?2 AND prefix > ?3 "
    "AND prefix <= ?4",
    "SELECT COUNT(*) FROM scores WHERE board = ?1 AND score = ?2 AND seq >= ?3 AND seq < ?4",
    // A repeated post finds its run already kept.
    "INSERT OR IGNORE INTO verified_runs (seq, run) SELECT seq, ?2 FROM scores WHERE score_id = ?1",
    "SELECT v.run FROM verified_runs v JOIN scores s ON s.seq = v.seq WHERE s.board = ?1 AND s.score_id = ?2",
    // The writer's transactions, prepared once like the rest: a batch runs two of them per post.
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SAVEPOINT post",
    "RELEASE post",
    "ROLLBACK TO post",
};

// Resets a statement and its bindings when the call that used it ends, however it ends.
class Use {
  public:
    explicit Use(sqlite3_stmt* s) : s_(s) {}
    ~Use() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* operator*() const { return s_; }

  private:
    sqlite3_stmt* s_;
};

void bind_text(sqlite3_stmt* s, int at, const std::string& text) {
    sqlite3_bind_text(s, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string column_text(sqlite3_stmt* s, int at) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, at));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, at))) : std::string();
}

bool header_intact(const std::string& path) {
    static const char k_magic[] = "SQLite format 3";
    std::ifstream file(path, std::ios::binary);
    char header[sizeof k_magic] = {};
    if (!file.read(header, sizeof header)) return false;
    return std::equal(header, header + sizeof header, k_magic);
}

}  // namespace

// One connection and its prepared statements.
struct SqliteScoreStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* statements[Count] = {};

    ~Connection() {
        for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    sqlite3_stmt* operator[](Statement s) const { return statements[s]; }

    bool open(const std::string& path, std::string& error, bool create = true) {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 5000);
        return true;
    }
    bool exec(const char* sql, std::string& error) const {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    bool prepare(std::string& error) {
        for (int i = 0; i < Count; ++i)
            if (sqlite3_prepare_v3(db, k_statements[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i],
                                   nullptr) != SQLITE_OK) {
                error = sqlite3_errmsg(db);
                return false;
            }
        return true;
    }
    bool fail(std::string& error) const {
        error = sqlite3_errmsg(db);
        return false;
    }
    // Runs a prepared statement that returns no rows.
    bool run(Statement s, std::string& error) const {
        Use u(statements[s]);
        if (sqlite3_step(*u) == SQLITE_DONE) return true;
        return fail(error);
    }

    // Counts the posts whose rank key is greater than `key`; at level 0 only when `near` (a post's own key).
    std::optional<std::int64_t> count_above(const std::string& board, std::int64_t key, std::int64_t score,
                                            std::int64_t seq, bool near, std::string& error) const {
        std::int64_t above = 0;
        Use s(statements[SumRanks]);
        for (int level = 1; level < k_levels; ++level) {
            const std::int64_t prefix = key >> (level * k_digit_bits);
            sqlite3_reset(*s);
            bind_text(*s, 1, board);
            sqlite3_bind_int(*s, 2, level);
            sqlite3_bind_int64(*s, 3, prefix);
            sqlite3_bind_int64(*s, 4, prefix | k_digit_mask);
            if (sqlite3_step(*s) != SQLITE_ROW) {
                fail(error);
                return std::nullopt;
            }
            above += sqlite3_column_int64(*s, 0);
        }
        if (!near) return above;
        // Keys (key, key | 15] share the score and hold the posts just before this one.
        Use t(statements[NearTies]);
        const std::int64_t order = k_order_span - seq;
        bind_text(*t, 1, board);
        sqlite3_bind_int64(*t, 2, score);
        sqlite3_bind_int64(*t, 3, k_order_span - (order | k_digit_mask));
        sqlite3_bind_int64(*t, 4, seq);
        if (sqlite3_step(*t) != SQLITE_ROW) {
            fail(error);
            return std::nullopt;
        }
        return above + sqlite3_column_int64(*t, 0);
    }

    // Adds one post inside the open transaction; its identifier, or "" with `error` filled.
    std::string insert(const std::string& board, const std::string& post_id, const std::string& player_name,
                       std::int64_t score, std::string& error) const {
        if (!countable(score)) {
            error = "score out of range";
            return {};
        }
        if (!post_id.empty()) {
            Use f(statements[FindPostId]);
            bind_text(*f, 1, board);
            bind_text(*f, 2, post_id);
            const int rc = sqlite3_step(*f);
            if (rc == SQLITE_ROW) return column_text(*f, 0);
            if (rc != SQLITE_DONE) {
                fail(error);
                return {};
            }
        }
        std::string id;
        std::int64_t seq = 0;
        {
            Use s(statements[Insert]);
            bind_text(*s, 1, board);
            bind_text(*s, 2, player_name);
            sqlite3_bind_int64(*s, 3, score);
            sqlite3_bind_int64(*s, 4, static_cast<std::int64_t>(std::time(nullptr)));
            if (post_id.empty()) {
                sqlite3_bind_null(*s, 5);
            } else {
                bind_text(*s, 5, post_id);
            }
            if (sqlite3_step(*s) == SQLITE_ROW) {
                id = column_text(*s, 0);
                seq = sqlite3_column_int64(*s, 1);
            }
            if (id.empty() || sqlite3_step(*s) != SQLITE_DONE) {
                fail(error);
                return {};
            }
        }
        if (seq >= k_order_span) {
            error = "the board is full";
            return {};
        }
        Use b(statements[BumpRank]);
        const std::int64_t key = rank_key(score, seq);
        for (int level = 1; level < k_levels; ++level) {
            sqlite3_reset(*b);
            bind_text(*b, 1, board);
            sqlite3_bind_int(*b, 2, level);
            sqlite3_bind_int64(*b, 3, key >> (level * k_digit_bits));
            if (sqlite3_step(*b) != SQLITE_DONE) {
                fail(error);
                return {};
            }
        }
        return id;
    }

    // Keeps a verified post's run log inside the open transaction.
    bool keep_run(const std::string& score_id, const std::string& run_log, std::string& error) const {
        Use s(statements[KeepRun]);
        bind_text(*s, 1, score_id);
        sqlite3_bind_blob(*s, 2, run_log.data(), static_cast<int>(run_log.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(*s) == SQLITE_DONE) return true;
        return fail(error);
    }
};

SqliteScoreStore::SqliteScoreStore(std::string path) : path_(std::move(path)) {}

std::unique_ptr<SqliteScoreStore> SqliteScoreStore::open(const std::string& path, std::string& error,
                                                         SqliteSync sync, int readers) {
    std::unique_ptr<SqliteScoreStore> store(new SqliteScoreStore(path));
    if (!store->start(sync, readers, error)) return nullptr;
    return store;
}

bool SqliteScoreStore::start(SqliteSync sync, int readers, std::string& error) {
    writer_ = std::make_unique<Connection>();
    if (!writer_->open(path_, error)) return false;
    std::string why;
    // The writer never checkpoints: the checkpointer does, beside it. A big board's indexes stay in memory.
#ifdef __EMSCRIPTEN__
    // The browser's file system shares no memory map between connections, which the write-ahead log needs:
    // there the store keeps a rollback journal, and its connections take turns on the page's one thread.
    // EXTRA syncs the folder once the journal is deleted, so the page writes the folder back at once: a tab
    // closed after a commit would otherwise leave a stale journal that rolls the commit back next time.
    (void)sync;
    const char* settings = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA; PRAGMA cache_size=-16384;";
#else
    // At full durability the writer commits without syncing and the log is synced on a thread of its own
    // before the posts are answered, so that the next batch is written while the last one is synced.
    own_sync_ = sync == SqliteSync::Full;
    const char* settings =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; "
        "PRAGMA cache_size=-65536; PRAGMA mmap_size=4294967296;";
#endif
    if (!writer_->exec(settings, why) || !writer_->exec(k_schema, why) || !upgrade(why) ||
        !writer_->prepare(why)) {
        error = "cannot use " + path_ + ": " + why;
        return false;
    }
    for (int i = 0; i < std::max(1, readers); ++i) {
        auto reader = std::make_unique<Connection>();
        if (!reader->open(path_, error)) return false;
        if (!reader->exec("PRAGMA cache_size=-16384;", why) || !reader->prepare(why)) {
            error = "cannot use " + path_ + ": " + why;
            return false;
        }
        readers_.add(std::move(reader));
    }
#ifdef __EMSCRIPTEN__
    // No threads in the browser: posts commit in the call that makes them, and nothing needs checkpoints.
    return true;
#else
    checkpointer_ = std::make_unique<Connection>();
    if (!checkpointer_->open(path_, error)) return false;
    sqlite3_wal_hook(
        writer_->db,
        [](void* self, sqlite3*, const char*, int pages) {
            auto* store = static_cast<SqliteScoreStore*>(self);
            store->log_pages_ = pages;
            if (pages >= k_checkpoint_pages) store->checkpoint_due_.notify_one();
            return SQLITE_OK;
        },
        this);
    if (own_sync_ && !open_log_file(error)) return false;
    writer_thread_ = std::thread([this] { run_writer(); });
    if (own_sync_) sync_thread_ = std::thread([this] { run_syncs(); });
    checkpoint_thread_ = std::thread([this] { run_checkpoints(); });
    return true;
#endif
}

bool SqliteScoreStore::upgrade(std::string& why) {
    bool has_post_id = false;
    {
        sqlite3_stmt* columns = nullptr;
        if (sqlite3_prepare_v2(writer_->db, "PRAGMA table_info(scores)", -1, &columns, nullptr) != SQLITE_OK)
            return writer_->fail(why);
        while (sqlite3_step(columns) == SQLITE_ROW) has_post_id |= column_text(columns, 1) == "post_id";
        sqlite3_finalize(columns);
    }
    if (!has_post_id && !writer_->exec(k_post_id_column, why)) return false;
    if (!writer_->exec(k_runs_table, why)) return false;
    if (!writer_->exec(k_post_id_index, why)) return false;
    // Counts of an older file were by score alone, or by other prefixes: they are made again from the posts.
    sqlite3_stmt* old = nullptr;
    const bool by_score =
        sqlite3_prepare_v2(writer_->db, "SELECT 1 FROM score_counts LIMIT 1", -1, &old, nullptr) == SQLITE_OK;
    sqlite3_finalize(old);
    int format = 0;
    if (sqlite3_prepare_v2(writer_->db, "PRAGMA user_version", -1, &old, nullptr) == SQLITE_OK &&
        sqlite3_step(old) == SQLITE_ROW)
        format = sqlite3_column_int(old, 0);
    sqlite3_finalize(old);
    if (!by_score && format >= k_rank_format) return true;
    std::string rebuild = "BEGIN IMMEDIATE; DELETE FROM rank_counts;";
    for (int level = 1; level < k_levels; ++level) {
        const std::string shift = std::to_string(level * k_digit_bits);
        rebuild += "INSERT INTO rank_counts SELECT board, " + std::to_string(level) + ", ((score << " +
                   std::to_string(k_order_bits) + ") + (" + std::to_string(k_order_span) + " - seq)) >> " +
                   shift + " AS prefix, COUNT(*) FROM scores GROUP BY board, prefix;";
    }
    if (by_score) rebuild += "DROP TABLE score_counts;";
    rebuild += "PRAGMA user_version = " + std::to_string(k_rank_format) + "; COMMIT;";
    if (writer_->exec(rebuild.c_str(), why)) return true;
    std::string ignored;
    writer_->exec("ROLLBACK", ignored);
    return false;
}

SqliteScoreStore::~SqliteScoreStore() {
    {
        std::lock_guard guard(queue_lock_);
        stopping_ = true;
    }
    queue_ready_.notify_all();
    { std::lock_guard guard(checkpoint_lock_); }
    checkpoint_due_.notify_all();
    if (writer_thread_.joinable()) writer_thread_.join();
    if (checkpoint_thread_.joinable()) checkpoint_thread_.join();
    // The batches committed last are still answered.
    {
        std::lock_guard guard(sync_lock_);
        sync_stopping_ = true;
    }
    sync_ready_.notify_all();
    if (sync_thread_.joinable()) sync_thread_.join();
    if (log_file_ >= 0) ::close(log_file_);
}

bool SqliteScoreStore::open_log_file(std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)error;
    return true;
#else
    // The schema's transaction made the log; its folder is synced once so that the file itself survives.
    log_file_ = ::open((path_ + "-wal").c_str(), O_RDWR | O_CLOEXEC);
    const size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ok =
        log_file_ >= 0 && folder_fd >= 0 && ::fsync(folder_fd) == 0 && ::fdatasync(log_file_) == 0;
    if (folder_fd >= 0) ::close(folder_fd);
    if (!ok) error = "cannot sync " + path_ + "-wal: " + std::strerror(errno);
    return ok;
#endif
}

void SqliteScoreStore::run_syncs() {
    for (;;) {
        std::vector<Answers> waiting;
        {
            std::unique_lock guard(sync_lock_);
            sync_ready_.wait(guard, [this] { return sync_stopping_ || !unsynced_.empty(); });
            if (unsynced_.empty()) return;
            waiting.swap(unsynced_);
        }
        // One sync for every batch committed since the last one.
        std::string failure;
        if (::fdatasync(log_file_) != 0) {
            failure = std::string("cannot sync the log: ") + std::strerror(errno);
            note_write_failure(errno == ENOSPC ? SQLITE_FULL : SQLITE_IOERR, failure);
        }
        for (auto& answers : waiting) answers(failure);
    }
}

void SqliteScoreStore::run_writer() {
    for (;;) {
        std::vector<Pending> batch;
        {
            std::unique_lock guard(queue_lock_);
            queue_ready_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            while (!queue_.empty() && batch.size() < k_batch_limit) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        if (Answers answers = commit_batch(batch)) {
            if (own_sync_) {
                {
                    std::lock_guard guard(sync_lock_);
                    unsynced_.push_back(std::move(answers));
                }
                sync_ready_.notify_one();
            } else {
                answers("");
            }
        }
        checkpoint_if_long();
    }
}

SqliteScoreStore::Answers SqliteScoreStore::commit_batch(std::vector<Pending>& batch) {
    std::lock_guard guard(write_lock_);
    std::string error;
    std::vector<std::string> ids(batch.size());
    std::vector<std::string> errors(batch.size());
    if (!writer_->run(Begin, error)) {
        note_write_failure(sqlite3_extended_errcode(writer_->db), error);
        for (auto& p : batch) p.done(std::nullopt, error);
        return nullptr;
    }
    std::string ignored;
    for (size_t i = 0; i < batch.size(); ++i) {
        // Each post is its own savepoint, so one that fails leaves the others of the batch stored.
        writer_->run(Savepoint, ignored);
        const Pending& p = batch[i];
        ids[i] = writer_->insert(p.board, p.post_id, p.player_name, p.score, errors[i]);
        if (!ids[i].empty() && !p.run_log.empty() && !writer_->keep_run(ids[i], p.run_log, errors[i]))
            ids[i].clear();
        if (ids[i].empty()) writer_->run(RollbackToSavepoint, ignored);
        writer_->run(Release, ignored);
    }
    if (!writer_->run(Commit, error)) {
        note_write_failure(sqlite3_extended_errcode(writer_->db), error);
        writer_->run(Rollback, ignored);
        for (auto& p : batch) p.done(std::nullopt, error);
        return nullptr;
    }
    note_write_failure(SQLITE_OK, "");
    ++generation_;
    return [batch = std::move(batch), ids = std::move(ids),
            errors = std::move(errors)](const std::string& sync_failure) mutable {
        for (size_t i = 0; i < batch.size(); ++i) {
            if (ids[i].empty()) {
                batch[i].done(std::nullopt, errors[i]);
            } else if (!sync_failure.empty()) {
                batch[i].done(std::nullopt, sync_failure);
            } else {
                batch[i].done(std::move(ids[i]), "");
            }
        }
    };
}

void SqliteScoreStore::checkpoint_if_long() {
#ifndef __EMSCRIPTEN__
    // Between two commits nothing is appended, so this checkpoint reaches the log's end and the next commit
    // starts the log over from its beginning.
    if (log_pages_ < k_writer_checkpoint_pages) return;
    std::lock_guard guard(write_lock_);
    int log = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(writer_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied) ==
            SQLITE_OK &&
        log == copied)
        log_pages_ = 0;
#endif
}

void SqliteScoreStore::run_checkpoints() {
    std::unique_lock guard(checkpoint_lock_);
    for (;;) {
        checkpoint_due_.wait_for(guard, std::chrono::seconds(1));
        {
            std::lock_guard queue_guard(queue_lock_);
            if (stopping_) return;
        }
        // A passive checkpoint copies what no reader still needs and waits for nobody.
        sqlite3_wal_checkpoint_v2(checkpointer_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

void SqliteScoreStore::note_write_failure(int code, const std::string& why) {
    std::lock_guard guard(failure_lock_);
    const int primary = code & 0xff;
    if (code == SQLITE_OK || primary == SQLITE_FULL) out_of_space_ = primary == SQLITE_FULL;
    if (primary == SQLITE_FULL) {
        write_failure_ = "the disk is full (" + why + ")";
    } else if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        write_failure_ = "the database is damaged (" + why + ")";
    } else if (primary == SQLITE_IOERR || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) {
        write_failure_ = "the database cannot be written (" + why + ")";
    } else if (code == SQLITE_OK) {
        write_failure_.clear();
    }
}

std::optional<std::string> SqliteScoreStore::post_once(const std::string& board, const std::string& post_id,
                                                       const std::string& player_name, std::int64_t score) {
    return commit(Pending{board, post_id, player_name, score, {}, {}});
}

std::optional<std::string> SqliteScoreStore::post_verified(const std::string& board,
                                                           const std::string& post_id,
                                                           const std::string& player_name, std::int64_t score,
                                                           const std::string& run_log) {
    if (run_log.empty()) {
        t_error = "a verified post needs its run log";
        return std::nullopt;
    }
    return commit(Pending{board, post_id, player_name, score, run_log, {}});
}

std::optional<std::string> SqliteScoreStore::run_of(const std::string& board, const std::string& score_id) {
    Readers::Lease c(readers_);
    Use s((*c)[FindRun]);
    bind_text(*s, 1, board);
    bind_text(*s, 2, score_id);
    const int rc = sqlite3_step(*s);
    if (rc == SQLITE_DONE) return std::string();
    if (rc != SQLITE_ROW) {
        c->fail(t_error);
        return std::nullopt;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(*s, 0));
    return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(*s, 0)));
}

std::optional<std::string> SqliteScoreStore::commit(Pending pending) {
    std::promise<std::pair<std::optional<std::string>, std::string>> result;
    auto answer = result.get_future();
    pending.done = [&result](std::optional<std::string> id, const std::string& error) {
        result.set_value({std::move(id), error});
    };
    enqueue(std::move(pending));
    auto [id, error] = answer.get();
    if (!id) t_error = error;
    return id;
}

void SqliteScoreStore::enqueue(Pending pending) {
#ifdef __EMSCRIPTEN__
    std::vector<Pending> batch;
    batch.push_back(std::move(pending));
    if (Answers answers = commit_batch(batch)) answers("");
#else
    {
        std::lock_guard guard(queue_lock_);
        queue_.push_back(std::move(pending));
    }
    queue_ready_.notify_one();
#endif
}

void SqliteScoreStore::post_once_async(const std::string& board, const std::string& post_id,
                                       const std::string& player_name, std::int64_t score, PostDone done) {
    enqueue(Pending{board, post_id, player_name, score, {}, std::move(done)});
}

std::size_t SqliteScoreStore::post_many(const std::string& board, const std::vector<ScoreRecord>& posts) {
    std::lock_guard guard(write_lock_);
    std::string error, ignored;
    if (!writer_->run(Begin, error)) {
        t_error = error;
        return 0;
    }
    for (const auto& p : posts) {
        if (writer_->insert(board, "", p.player_name, p.score, error).empty()) {
            writer_->exec("ROLLBACK", ignored);
            t_error = error;
            return 0;
        }
    }
    if (!writer_->exec("COMMIT", error)) {
        writer_->exec("ROLLBACK", ignored);
        t_error = error;
        return 0;
    }
    ++generation_;
    // As durable as a post once the call returns; a failed sync is reported though the posts are in the file.
    if (own_sync_ && ::fdatasync(log_file_) != 0) {
        t_error = std::string("cannot sync the log: ") + std::strerror(errno);
        return 0;
    }
    return posts.size();
}

std::optional<std::vector<ScoreRecord>> SqliteScoreStore::top_if_kept(const std::string& board, int n) {
    std::lock_guard guard(top_lock_);
    const auto kept = top_cache_.find(board);
    if (kept == top_cache_.end() || kept->second.generation != generation_) return std::nullopt;
    const auto& rows = kept->second.rows;
    // A shorter list than was asked for is the whole board.
    if (n > kept->second.asked && rows.size() == static_cast<size_t>(kept->second.asked)) return std::nullopt;
    return std::vector<ScoreRecord>(rows.begin(),
                                    rows.begin() + std::min<std::ptrdiff_t>(n, std::ssize(rows)));
}

std::optional<std::vector<ScoreRecord>> SqliteScoreStore::top(const std::string& board, int n) {
    if (auto kept = top_if_kept(board, n)) return kept;
    // A list read before a commit is never taken for one after it: the generation is read first.
    const std::uint64_t generation = generation_;
    auto rows = read_top(board, n);
    if (rows) {
        std::lock_guard guard(top_lock_);
        TopList& list = top_cache_[board];
        if (list.generation != generation || list.asked <= n) list = {generation, n, *rows};
    }
    return rows;
}

std::optional<std::vector<ScoreRecord>> SqliteScoreStore::read_top(const std::string& board, int n) {
    Readers::Lease c(readers_);
    Use s((*c)[Top]);
    bind_text(*s, 1, board);
    sqlite3_bind_int(*s, 2, n);
    std::vector<ScoreRecord> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(*s)) == SQLITE_ROW)
        rows.push_back({column_text(*s, 0), sqlite3_column_int64(*s, 1), column_text(*s, 2),
                        sqlite3_column_int(*s, 3) != 0});
    if (rc != SQLITE_DONE) {
        c->fail(t_error);
        return std::nullopt;
    }
    return rows;
}

std::optional<std::int64_t> SqliteScoreStore::position_of_post(const std::string& board,
                                                               const std::string& score_id) {
    Readers::Lease c(readers_);
    // One read transaction, so the post and the counts are seen as of one moment.
    if (!c->exec("BEGIN", t_error)) return std::nullopt;
    std::optional<std::int64_t> place;
    {
        Use s((*c)[FindPost]);
        bind_text(*s, 1, board);
        bind_text(*s, 2, score_id);
        const int rc = sqlite3_step(*s);
        if (rc == SQLITE_DONE) {
            place = -1;
        } else if (rc != SQLITE_ROW) {
            c->fail(t_error);
        } else {
            const std::int64_t score = sqlite3_column_int64(*s, 0);
            const std::int64_t seq = sqlite3_column_int64(*s, 1);
            const auto above = c->count_above(board, rank_key(score, seq), score, seq, true, t_error);
            if (above) place = 1 + *above;
        }
    }
    std::string ignored;
    c->exec("COMMIT", ignored);
    return place;
}

std::optional<std::int64_t> SqliteScoreStore::position_of_score(const std::string& board,
                                                                std::int64_t score) {
    if (!countable(score)) {
        t_error = "score out of range";
        return std::nullopt;
    }
    Readers::Lease c(readers_);
    // The greatest key a post of this score can have: every better score lies above it.
    const auto above = c->count_above(board, rank_key(score, 1), score, 1, false, t_error);
    if (!above) return std::nullopt;
    return 1 + *above;
}

bool SqliteScoreStore::check(std::string& state) {
    {
        std::lock_guard guard(failure_lock_);
        if (!write_failure_.empty()) {
            state = write_failure_;
            return false;
        }
    }
    struct statvfs disk {};
    const size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    if (statvfs(folder.c_str(), &disk) == 0 &&
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < k_low_disk) {
        state = "the disk is full";
        return false;
    }
    // The file's own header, as it is on disk: the pages cached or kept in the log would hide its damage.
    if (!header_intact(path_)) {
        state = "the database is damaged (its header is not an SQLite header)";
        return false;
    }
    // A connection of its own sees the file as it is now, not as a pool's cache remembers it.
    Connection probe;
    std::string why;
    if (!probe.open(path_, why, false)) {
        state = why;
        return false;
    }
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(
        probe.db, "SELECT COUNT(*), MAX(seq) FROM (SELECT seq FROM scores ORDER BY seq DESC LIMIT 1)", -1, &s,
        nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    const bool ok = rc == SQLITE_ROW;
    const std::int64_t last = ok ? sqlite3_column_int64(s, 1) : 0;
    if (!ok) state = "the database is damaged (" + std::string(sqlite3_errmsg(probe.db)) + ")";
    sqlite3_finalize(s);
    if (ok) state = "SQLite, " + std::to_string(last) + " posts made";
    return ok;
}

bool SqliteScoreStore::out_of_space() const {
    std::lock_guard guard(failure_lock_);
    return out_of_space_;
}

std::string SqliteScoreStore::last_error() const {
    return t_error;
}

}  // namespace engine
