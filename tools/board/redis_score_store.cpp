/*
 * Keeps boards of scores in Redis: a sorted set for the order, and hashes for names, identifiers
 * and run logs. Score calls lease a link, send a command or a server-side script over it and turn
 * the reply into a result, with the reason for a failure left in a per-thread text. A post is one
 * script, so its writes happen together and repeating it finds the first result. Opening loads the
 * scripts and checks durability before the store is handed out. The health check has a link of its
 * own, guarded by a lock.
 */
#include "redis_score_store.hpp"

#include <hiredis/hiredis.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <random>

namespace board {

namespace {

// The member of a post in its board's sorted set is a fixed-width count down followed by its identifier, so
// among equal scores the earlier post sorts first when the set is read from the top. A post with a client
// identifier is remembered by it for good; one without gets a short-lived one of the server's own, so that a
// call retried after a time-out finds the post it already made. A verified post's run log goes into the
// board's hash of runs by score identifier in the same script, so no post is ever verified without its log.
const char* const k_post_script = R"lua(
local prior
if ARGV[4] ~= '' then prior = redis.call('HGET', KEYS[5], ARGV[4]) else prior = redis.call('GET', KEYS[6]) end
if prior then return prior end
local seq = redis.call('INCR', KEYS[3])
local member = string.format('%015d', 999999999999999 - seq) .. ARGV[3]
redis.call('ZADD', KEYS[1], ARGV[1], member)
redis.call('HSET', KEYS[2], member, ARGV[2])
redis.call('HSET', KEYS[4], ARGV[3], member)
if ARGV[4] ~= '' then redis.call('HSET', KEYS[5], ARGV[4], ARGV[3])
else redis.call('SET', KEYS[6], ARGV[3], 'EX', ARGV[5]) end
if ARGV[6] ~= '' then redis.call('HSET', KEYS[7], ARGV[3], ARGV[6]) end
return ARGV[3]
)lua";

// Posts stored before identifiers were random are their own member (fifteen digits).
const char* const k_top_script = R"lua(
local rows = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')
local out = {}
for i = 1, #rows, 2 do
  local m = rows[i]
  local id = #m > 15 and string.sub(m, 16) or m
  out[#out + 1] = id
  out[#out + 1] = rows[i + 1]
  out[#out + 1] = redis.call('HGET', KEYS[2], m) or ''
  out[#out + 1] = redis.call('HEXISTS', KEYS[3], id)
end
return out
)lua";

// The hash turns an identifier into its member. One of fifteen characters that is missing there is
// tried as a member itself. ZREVRANK counts from 0, so the top post gives 1.
const char* const k_place_script = R"lua(
local m = redis.call('HGET', KEYS[2], ARGV[1])
if not m then
  if #ARGV[1] ~= 15 then return -1 end
  m = ARGV[1]
end
local r = redis.call('ZREVRANK', KEYS[1], m)
if not r then return -1 end
return r + 1
)lua";

// The order must match k_scripts, since a value indexes both that table and each link's hashes;
// ScriptCount stays last, as it gives their size.
enum Script { Post, Top, Place, ScriptCount };
const char* const k_scripts[ScriptCount] = {k_post_script, k_top_script, k_place_script};

// How long the server's own post identifiers are remembered: far longer than any retry.
constexpr const char* k_server_post_id_seconds = "600";

// One per thread, so callers on different threads do not overwrite each other's reason. A success
// does not clear it, so it means something only right after a failure on the same thread.
thread_local std::string t_error;

// The braces are a Redis Cluster hash tag: only the text between them picks the slot, so the keys
// of one board land on one node, which a script over several keys needs. Board "daily" and
// "scores" give "quorvel:{daily}:scores".
std::string key(const std::string& board, const std::string& what) {
    return "quorvel:{" + board + "}:" + what;
}

// Built from the length and not up to a terminator, so zero bytes in a name or run log survive; a
// reply without text gives "".
std::string text_of(const redisReply* r) {
    return r && r->str ? std::string(r->str, r->len) : std::string();
}

// Zero-padded to sixteen hex digits, so it cannot be taken for one of the older fifteen-digit
// members, which k_place_script tells by length. Each thread has its own generator, so no lock is
// needed.
std::string random_id() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    return text;
}

struct ReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

}  // namespace

// One connection with the hashes of the scripts it has loaded.
class RedisScoreStore::Link {
  public:
    // Keeps a reference to the settings, so they must outlive the link; nothing connects until the
    // first use.
    explicit Link(const RedisSettings& settings) : settings_(settings) {}
    ~Link() { drop(); }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Runs a command; one retry on a fresh connection covers a Redis restart or a stall past the time-out
    // (every change is a script that finds what an earlier try already did).
    Reply run(const std::vector<std::string>& args) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!context_ && !connect()) return nullptr;
            Reply reply = send(args);
            if (reply) {
                if (reply->type != REDIS_REPLY_ERROR) return reply;
                t_error = "Redis refused a command: " + text_of(reply.get());
                return nullptr;
            }
            t_error = std::string("Redis connection failed: ") + context_->errstr;
            drop();
        }
        return nullptr;
    }

    // Calls a script by its hash, loading it when this Redis does not know it (a restart forgets them).
    Reply script(Script which, const std::vector<std::string>& keys, const std::vector<std::string>& args) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!context_ && !connect()) continue;
            // A load lost with its connection is tried again on a fresh one; a refused load is final.
            if (sha_[which].empty() && !load(which)) {
                if (context_) return nullptr;
                continue;
            }
            std::vector<std::string> call = {"EVALSHA", sha_[which], std::to_string(keys.size())};
            call.insert(call.end(), keys.begin(), keys.end());
            call.insert(call.end(), args.begin(), args.end());
            Reply reply = run(call);
            // The second round serves a Redis that lost its scripts: the refused EVALSHA leaves
            // NOSCRIPT in t_error, the hash is cleared, and the next round loads the script and
            // calls again.
            if (reply || t_error.find("NOSCRIPT") == std::string::npos) return reply;
            sha_[which].clear();
        }
        return nullptr;
    }

    // Sends every command before reading the first answer; the answers in order (null where one failed).
    std::vector<Reply> pipeline(const std::vector<std::vector<std::string>>& commands) {
        std::vector<Reply> replies;
        if (!context_ && !connect()) return replies;
        for (const auto& args : commands) append(args);
        for (size_t i = 0; i < commands.size(); ++i) {
            void* raw = nullptr;
            if (redisGetReply(context_, &raw) != REDIS_OK) {
                t_error = std::string("Redis connection failed: ") + context_->errstr;
                // A context that reported an error cannot be used again. The commands are not sent
                // a second time, and the list ends at the last answer read.
                drop();
                return replies;
            }
            replies.emplace_back(static_cast<redisReply*>(raw));
        }
        return replies;
    }

    // Loads the scripts whose hash is missing, so that a later pipeline can call them by hash; the
    // pipeline itself does not reload after NOSCRIPT.
    bool ready() {
        if (!context_ && !connect()) return false;
        for (int i = 0; i < ScriptCount; ++i)
            if (sha_[i].empty() && !load(static_cast<Script>(i))) return false;
        return true;
    }
    const std::string& sha(Script which) const { return sha_[which]; }

  private:
    bool connect() {
        // Splits the seconds for timeval: 1.5 becomes 1 second and 500000 microseconds.
        const auto whole = static_cast<time_t>(settings_.timeout);
        const timeval limit{whole,
                            static_cast<suseconds_t>((settings_.timeout - static_cast<double>(whole)) * 1e6)};
        context_ = redisConnectWithTimeout(settings_.host.c_str(), settings_.port, limit);
        if (!context_ || context_->err) {
            t_error = "cannot reach Redis at " + settings_.host + ":" + std::to_string(settings_.port) +
                      ": " + (context_ ? context_->errstr : "out of memory");
            drop();
            return false;
        }
        // The limit given above covers only the connecting; this one bounds later reads and
        // writes, so a stalled Redis fails the command rather than holding the thread.
        redisSetTimeout(context_, limit);
        return true;
    }
    void drop() {
        if (context_) redisFree(context_);
        context_ = nullptr;
        // The next connection may meet a restarted Redis that has no scripts, so each is loaded
        // again.
        for (auto& s : sha_) s.clear();
    }
    // hiredis formats the command into its own output buffer here, so `args` may go once this
    // returns. Passing the lengths lets arguments hold spaces and zero bytes.
    void append(const std::vector<std::string>& args) {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const auto& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data());
    }
    Reply send(const std::vector<std::string>& args) {
        append(args);
        void* raw = nullptr;
        if (redisGetReply(context_, &raw) != REDIS_OK) return nullptr;
        return Reply(static_cast<redisReply*>(raw));
    }
    bool load(Script which) {
        Reply r = send({"SCRIPT", "LOAD", k_scripts[which]});
        if (!r || r->type != REDIS_REPLY_STRING) {
            t_error = r ? "Redis refused a script: " + text_of(r.get())
                        : std::string("Redis connection failed: ") + context_->errstr;
            // Dropping is how script() tells the two failures apart: no context left means try
            // again, a context still there means Redis refused.
            if (!r) drop();
            return false;
        }
        sha_[which] = text_of(r.get());
        return true;
    }

    const RedisSettings& settings_;
    redisContext* context_ = nullptr;
    std::string sha_[ScriptCount];
};

RedisScoreStore::RedisScoreStore(RedisSettings settings) : settings_(std::move(settings)) {}

std::unique_ptr<RedisScoreStore> RedisScoreStore::open(const RedisSettings& settings,
                                                       const std::function<void(const std::string&)>& log,
                                                       std::string& error) {
    std::unique_ptr<RedisScoreStore> store(new RedisScoreStore(settings));
    for (int i = 0; i < std::max(1, settings.connections); ++i)
        store->links_.add(std::make_unique<Link>(store->settings_));
    store->health_link_ = std::make_unique<Link>(store->settings_);
    {
        // One link is tried now, so that an unreachable Redis stops the opening. The block ends
        // this lease before check_durability takes its own.
        Links::Lease first(store->links_);
        if (!first->ready()) {
            error = t_error;
            return nullptr;
        }
    }
    if (!store->check_durability(log, error)) return nullptr;
    return store;
}

RedisScoreStore::~RedisScoreStore() = default;

bool RedisScoreStore::check_durability(const std::function<void(const std::string&)>& log,
                                       std::string& error) {
    Links::Lease link(links_);
    Reply info = link->run({"INFO", "persistence"});
    if (!info || info->type == REDIS_REPLY_ERROR) {
        error = "cannot read Redis's persistence: " + t_error;
        return false;
    }
    const std::string where = "Redis at " + settings_.host + ":" + std::to_string(settings_.port);
    if (text_of(info.get()).find("aof_enabled:1") == std::string::npos) {
        if (!settings_.allow_volatile) {
            error = where +
                    " keeps no append-only file, so posts it acknowledged are lost when it stops; turn "
                    "on appendonly (with appendfsync always to keep every post) or accept the loss "
                    "with --redis-allow-volatile";
            return false;
        }
        log(where + " keeps no append-only file: posts are lost when it stops (--redis-allow-volatile)");
        durability_ = "no append-only file";
        return true;
    }
    durability_ = "append-only file";
    // Managed servers may refuse CONFIG; the file is on either way.
    Reply sync = link->run({"CONFIG", "GET", "appendfsync"});
    // The answer is a pair of name and value; anything else leaves the sync mode out of the
    // durability text, and the store still opens.
    if (sync && sync->type == REDIS_REPLY_ARRAY && sync->elements == 2) {
        const std::string mode = text_of(sync->element[1]);
        durability_ += ", appendfsync " + mode;
        if (mode != "always")
            log(where + " syncs its append-only file with appendfsync " + mode +
                ": a power cut of its machine may lose the last second of posts");
    }
    return true;
}

std::optional<std::string> RedisScoreStore::post_once(const std::string& board, const std::string& post_id,
                                                      const std::string& player_name, std::int64_t score) {
    return post(board, post_id, player_name, score, "");
}

std::optional<std::string> RedisScoreStore::post_verified(const std::string& board,
                                                          const std::string& post_id,
                                                          const std::string& player_name, std::int64_t score,
                                                          const std::string& run_log) {
    // The script takes an empty log to mean an unverified post, so without this test the post
    // would be stored as one.
    if (run_log.empty()) {
        t_error = "a verified post needs its run log";
        return std::nullopt;
    }
    return post(board, post_id, player_name, score, run_log);
}

std::optional<std::string> RedisScoreStore::run_of(const std::string& board, const std::string& score_id) {
    Links::Lease link(links_);
    Reply r = link->run({"HGET", key(board, "runs"), score_id});
    if (!r) return std::nullopt;
    // Kept apart from a failure: "" means that no run log is stored under this identifier, nothing
    // means that Redis gave no usable answer.
    if (r->type == REDIS_REPLY_NIL) return std::string();
    if (r->type != REDIS_REPLY_STRING) {
        t_error = "Redis gave an unexpected run log";
        return std::nullopt;
    }
    return text_of(r.get());
}

std::optional<std::string> RedisScoreStore::post(const std::string& board, const std::string& post_id,
                                                 const std::string& player_name, std::int64_t score,
                                                 const std::string& run_log) {
    // Made once, before anything is sent, so that a retry inside the link carries the same key and
    // finds the first try's post. With a client identifier the script looks in post_ids instead
    // and leaves this key alone.
    const std::string own = post_id.empty() ? random_id() + random_id() : std::string();
    Links::Lease link(links_);
    // The first post of a board gets the count 999999999999998 and the second 999999999999997, so
    // with equal scores the first ranks higher. A post identifier already known brings back the
    // score identifier stored for it, and the new name and score are not written.
    Reply r = link->script(
        Post,
        {key(board, "scores"), key(board, "names"), key(board, "seq"), key(board, "ids"),
         key(board, "post_ids"), key(board, "once:" + own), key(board, "runs")},
        {std::to_string(score), player_name, random_id(), post_id, k_server_post_id_seconds, run_log});
    if (!r) return std::nullopt;
    if (r->type != REDIS_REPLY_STRING) {
        t_error = "Redis gave an unexpected answer to a post";
        return std::nullopt;
    }
    return text_of(r.get());
}

std::size_t RedisScoreStore::post_many(const std::string& board,
                                       const std::vector<engine::ScoreRecord>& posts) {
    Links::Lease link(links_);
    if (!link->ready()) return 0;
    // Each record goes without a client identifier or run log, under a random key that expires
    // after one second, since the pipeline does not resend. Equal records are thus stored as
    // separate posts.
    std::vector<std::vector<std::string>> calls;
    const std::string sha = link->sha(Post);
    for (const auto& p : posts)
        calls.push_back({"EVALSHA", sha, "7", key(board, "scores"), key(board, "names"), key(board, "seq"),
                         key(board, "ids"), key(board, "post_ids"), key(board, "once:" + random_id()),
                         key(board, "runs"), std::to_string(p.score), p.player_name, random_id(), "", "1",
                         ""});
    std::size_t stored = 0;
    // Counts the posts answered with an identifier. Answers left unread by a lost connection are
    // not counted, though Redis may have stored those posts.
    for (const auto& reply : link->pipeline(calls)) stored += reply && reply->type == REDIS_REPLY_STRING;
    return stored;
}

std::optional<std::vector<engine::ScoreRecord>> RedisScoreStore::top(const std::string& board, int n) {
    Links::Lease link(links_);
    Reply r = link->script(Top, {key(board, "scores"), key(board, "names"), key(board, "runs")},
                           {std::to_string(n)});
    if (!r) return std::nullopt;
    // The script sends four values a row: identifier, score, name and whether a run log exists, so
    // 3 rows are 12 elements. The score comes as text, the last value as an integer.
    if (r->type != REDIS_REPLY_ARRAY || r->elements % 4 != 0) {
        t_error = "Redis gave an unexpected top list";
        return std::nullopt;
    }
    std::vector<engine::ScoreRecord> rows;
    for (size_t i = 0; i + 3 < r->elements; i += 4) {
        const std::string score = text_of(r->element[i + 1]);
        rows.push_back({text_of(r->element[i + 2]), std::strtoll(score.c_str(), nullptr, 10),
                        text_of(r->element[i]), r->element[i + 3]->integer == 1});
    }
    return rows;
}

std::optional<std::int64_t> RedisScoreStore::position_of_post(const std::string& board,
                                                              const std::string& score_id) {
    Links::Lease link(links_);
    Reply r = link->script(Place, {key(board, "scores"), key(board, "ids")}, {score_id});
    if (!r) return std::nullopt;
    if (r->type != REDIS_REPLY_INTEGER) {
        t_error = "Redis gave an unexpected rank";
        return std::nullopt;
    }
    // A post the board does not know gives -1, which is passed on as it is. Posts with equal
    // scores have different positions here.
    return r->integer;
}

std::optional<std::int64_t> RedisScoreStore::position_of_score(const std::string& board, std::int64_t score) {
    Links::Lease link(links_);
    // The '(' leaves the score itself out: with 900, 700 and 700 stored, a score of 700 has one
    // above it and gets position 2, shared by ties.
    Reply r = link->run({"ZCOUNT", key(board, "scores"), "(" + std::to_string(score), "+inf"});
    if (!r) return std::nullopt;
    if (r->type != REDIS_REPLY_INTEGER) {
        t_error = "Redis gave an unexpected count";
        return std::nullopt;
    }
    return r->integer + 1;
}

bool RedisScoreStore::check(std::string& state) {
    std::lock_guard guard(health_lock_);
    Reply r = health_link_->run({"PING"});
    if (!r || text_of(r.get()) != "PONG") {
        state = r ? "Redis answered the ping with " + text_of(r.get()) : t_error;
        return false;
    }
    state = "Redis " + settings_.host + ":" + std::to_string(settings_.port) + ", " + durability_;
    return true;
}

std::string RedisScoreStore::last_error() const {
    return t_error;
}

}  // namespace board
