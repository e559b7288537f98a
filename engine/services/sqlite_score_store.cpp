#include "engine/services/sqlite_score_store.hpp"

#include <sqlite3.h>

#include <ctime>

namespace engine {

namespace {

// Counts are kept per hexadecimal prefix of the score at eight levels (level 0 holds whole scores), so
// the number of better scores is a sum over at most fifteen siblings per level.
constexpr int k_levels = 8;
constexpr int k_digit_bits = 4;
constexpr std::int64_t k_digit_mask = (1 << k_digit_bits) - 1;
constexpr std::int64_t k_score_limit = std::int64_t{1} << (k_levels * k_digit_bits);

bool countable(std::int64_t score) {
    return score >= 0 && score < k_score_limit;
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
CREATE TABLE IF NOT EXISTS score_counts (
  board TEXT NOT NULL,
  level INTEGER NOT NULL,
  prefix INTEGER NOT NULL,
  n INTEGER NOT NULL,
  PRIMARY KEY (board, level, prefix)) WITHOUT ROWID;
)sql";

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

}  // namespace

std::unique_ptr<SqliteScoreStore> SqliteScoreStore::open(const std::string& path, std::string& error) {
    std::unique_ptr<SqliteScoreStore> store(new SqliteScoreStore());
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &store->db_, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (store->db_ ? sqlite3_errmsg(store->db_) : "out of memory");
        return nullptr;
    }
    sqlite3_busy_timeout(store->db_, 5000);
    // A crash may lose the last posts of a second, never the file: that is what NORMAL gives under WAL.
    // A big board's indexes should stay in memory (64 MB of pages), and the log is folded back into the file
    // in larger, rarer steps, so a post seldom waits for a checkpoint.
    if (!store->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-65536; "
                     "PRAGMA wal_autocheckpoint=10000;") ||
        !store->exec(k_schema) || !store->prepare_all()) {
        error = "cannot use " + path + ": " + store->error_;
        return nullptr;
    }
    return store;
}

SqliteScoreStore::~SqliteScoreStore() {
    for (sqlite3_stmt* s : {insert_, bump_count_, sum_counts_, top_, find_post_, earlier_ties_})
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

bool SqliteScoreStore::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error_ = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool SqliteScoreStore::fail() {
    error_ = sqlite3_errmsg(db_);
    return false;
}

bool SqliteScoreStore::prepare_all() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&insert_,
         "INSERT INTO scores (board, score_id, player_name, score, posted_at) "
         "VALUES (?1, lower(hex(randomblob(8))), ?2, ?3, ?4) RETURNING score_id"},
        {&bump_count_,
         "INSERT INTO score_counts (board, level, prefix, n) VALUES (?1, ?2, ?3, 1) "
         "ON CONFLICT (board, level, prefix) DO UPDATE SET n = n + 1"},
        {&sum_counts_,
         "SELECT COALESCE(SUM(n), 0) FROM score_counts WHERE board = ?1 AND level = ?2 AND prefix > ?3 "
         "AND prefix <= ?4"},
        {&top_,
         "SELECT player_name, score, score_id FROM scores WHERE board = ?1 ORDER BY score DESC, seq LIMIT "
         "?2"},
        {&find_post_, "SELECT score, seq FROM scores WHERE board = ?1 AND score_id = ?2"},
        {&earlier_ties_, "SELECT COUNT(*) FROM scores WHERE board = ?1 AND score = ?2 AND seq < ?3"},
    };
    for (const auto& [stmt, sql] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK)
            return fail();
    return true;
}

bool SqliteScoreStore::add_to_counts(const std::string& board, std::int64_t score) {
    Use s(bump_count_);
    for (int level = 0; level < k_levels; ++level) {
        sqlite3_reset(*s);
        bind_text(*s, 1, board);
        sqlite3_bind_int(*s, 2, level);
        sqlite3_bind_int64(*s, 3, score >> (level * k_digit_bits));
        if (sqlite3_step(*s) != SQLITE_DONE) return fail();
    }
    return true;
}

std::string SqliteScoreStore::insert(const std::string& board, const std::string& player_name,
                                     std::int64_t score) {
    if (!countable(score)) {
        error_ = "score out of range";
        return {};
    }
    std::string id;
    {
        Use s(insert_);
        bind_text(*s, 1, board);
        bind_text(*s, 2, player_name);
        sqlite3_bind_int64(*s, 3, score);
        sqlite3_bind_int64(*s, 4, static_cast<std::int64_t>(std::time(nullptr)));
        if (sqlite3_step(*s) == SQLITE_ROW) id = column_text(*s, 0);
        if (id.empty() || sqlite3_step(*s) != SQLITE_DONE) {
            fail();
            return {};
        }
    }
    return add_to_counts(board, score) ? id : std::string();
}

void SqliteScoreStore::roll_back() {
    const std::string why = error_;
    exec("ROLLBACK");
    error_ = why;
}

std::optional<std::string> SqliteScoreStore::post(const std::string& board, const std::string& player_name,
                                                  std::int64_t score) {
    std::lock_guard guard(lock_);
    if (!exec("BEGIN IMMEDIATE")) return std::nullopt;
    const std::string id = insert(board, player_name, score);
    if (id.empty() || !exec("COMMIT")) {
        roll_back();
        return std::nullopt;
    }
    return id;
}

std::size_t SqliteScoreStore::post_many(const std::string& board, const std::vector<ScoreRecord>& posts) {
    std::lock_guard guard(lock_);
    if (!exec("BEGIN IMMEDIATE")) return 0;
    for (const auto& p : posts) {
        if (insert(board, p.player_name, p.score).empty()) {
            roll_back();
            return 0;
        }
    }
    if (!exec("COMMIT")) {
        roll_back();
        return 0;
    }
    return posts.size();
}

std::optional<std::vector<ScoreRecord>> SqliteScoreStore::top(const std::string& board, int n) {
    std::lock_guard guard(lock_);
    Use s(top_);
    bind_text(*s, 1, board);
    sqlite3_bind_int(*s, 2, n);
    std::vector<ScoreRecord> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(*s)) == SQLITE_ROW)
        rows.push_back({column_text(*s, 0), sqlite3_column_int64(*s, 1), column_text(*s, 2)});
    if (rc != SQLITE_DONE) {
        fail();
        return std::nullopt;
    }
    return rows;
}

std::optional<std::int64_t> SqliteScoreStore::count_better(const std::string& board, std::int64_t score) {
    Use s(sum_counts_);
    std::int64_t better = 0;
    for (int level = 0; level < k_levels; ++level) {
        const std::int64_t prefix = score >> (level * k_digit_bits);
        sqlite3_reset(*s);
        bind_text(*s, 1, board);
        sqlite3_bind_int(*s, 2, level);
        sqlite3_bind_int64(*s, 3, prefix);
        sqlite3_bind_int64(*s, 4, prefix | k_digit_mask);
        if (sqlite3_step(*s) != SQLITE_ROW) {
            fail();
            return std::nullopt;
        }
        better += sqlite3_column_int64(*s, 0);
    }
    return better;
}

std::optional<std::int64_t> SqliteScoreStore::position_of_post(const std::string& board,
                                                               const std::string& score_id) {
    std::lock_guard guard(lock_);
    std::int64_t score = 0;
    std::int64_t seq = 0;
    {
        Use s(find_post_);
        bind_text(*s, 1, board);
        bind_text(*s, 2, score_id);
        const int rc = sqlite3_step(*s);
        if (rc == SQLITE_DONE) return -1;
        if (rc != SQLITE_ROW) {
            fail();
            return std::nullopt;
        }
        score = sqlite3_column_int64(*s, 0);
        seq = sqlite3_column_int64(*s, 1);
    }
    const auto better = count_better(board, score);
    if (!better) return std::nullopt;
    Use s(earlier_ties_);
    bind_text(*s, 1, board);
    sqlite3_bind_int64(*s, 2, score);
    sqlite3_bind_int64(*s, 3, seq);
    if (sqlite3_step(*s) != SQLITE_ROW) {
        fail();
        return std::nullopt;
    }
    return 1 + *better + sqlite3_column_int64(*s, 0);
}

std::optional<std::int64_t> SqliteScoreStore::position_of_score(const std::string& board,
                                                                std::int64_t score) {
    std::lock_guard guard(lock_);
    if (!countable(score)) {
        error_ = "score out of range";
        return std::nullopt;
    }
    const auto better = count_better(board, score);
    if (!better) return std::nullopt;
    return 1 + *better;
}

std::string SqliteScoreStore::last_error() const {
    std::lock_guard guard(lock_);
    return error_;
}

}  // namespace engine
