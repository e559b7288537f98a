#include "redis_score_store.hpp"

#include <hiredis/hiredis.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace board {

namespace {

// Posts are numbered per board; the member is a fixed-width count down from the largest number, so among
// equal scores the earlier post sorts first when the set is read from the top.
const char* const k_post_script = R"lua(
local seq = redis.call('INCR', KEYS[3])
local id = string.format('%015d', 999999999999999 - seq)
redis.call('ZADD', KEYS[1], ARGV[1], id)
redis.call('HSET', KEYS[2], id, ARGV[2])
return id
)lua";

const char* const k_top_script = R"lua(
local rows = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')
local out = {}
for i = 1, #rows, 2 do
  out[#out + 1] = rows[i]
  out[#out + 1] = rows[i + 1]
  out[#out + 1] = redis.call('HGET', KEYS[2], rows[i]) or ''
end
return out
)lua";

std::string key(const std::string& board, const char* what) {
    return "quorvel:{" + board + "}:" + what;
}

std::string text_of(const redisReply* r) {
    return r && r->str ? std::string(r->str, r->len) : std::string();
}

}  // namespace

void RedisScoreStore::ReplyFree::operator()(redisReply* r) const {
    freeReplyObject(r);
}

std::unique_ptr<RedisScoreStore> RedisScoreStore::open(const std::string& host, int port,
                                                       std::string& error) {
    std::unique_ptr<RedisScoreStore> store(new RedisScoreStore(host, port));
    std::lock_guard guard(store->lock_);
    if (!store->connect()) {
        error = store->error_;
        return nullptr;
    }
    return store;
}

RedisScoreStore::~RedisScoreStore() {
    if (context_) redisFree(context_);
}

bool RedisScoreStore::connect() {
    if (context_) redisFree(context_);
    const timeval limit{2, 0};
    context_ = redisConnectWithTimeout(host_.c_str(), port_, limit);
    if (!context_ || context_->err) {
        error_ = "cannot reach Redis at " + host_ + ":" + std::to_string(port_) + ": " +
                 (context_ ? context_->errstr : "out of memory");
        if (context_) redisFree(context_);
        context_ = nullptr;
        return false;
    }
    redisSetTimeout(context_, limit);
    return true;
}

RedisScoreStore::Reply RedisScoreStore::command(int argc, const char** argv, const size_t* lengths) {
    // One retry on a fresh connection covers a Redis restart between two requests.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!context_ && !connect()) return nullptr;
        Reply reply(static_cast<redisReply*>(redisCommandArgv(context_, argc, argv, lengths)));
        if (reply) {
            if (reply->type != REDIS_REPLY_ERROR) return reply;
            error_ = "Redis refused a command: " + text_of(reply.get());
            return nullptr;
        }
        error_ = std::string("Redis connection failed: ") + context_->errstr;
        redisFree(context_);
        context_ = nullptr;
    }
    return nullptr;
}

RedisScoreStore::Reply RedisScoreStore::run(std::initializer_list<std::string> args) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const auto& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    return command(static_cast<int>(argv.size()), argv.data(), lengths.data());
}

std::optional<std::string> RedisScoreStore::post(const std::string& board, const std::string& player_name,
                                                 std::int64_t score) {
    std::lock_guard guard(lock_);
    Reply r = run({"EVAL", k_post_script, "3", key(board, "scores"), key(board, "names"), key(board, "seq"),
                   std::to_string(score), player_name});
    if (!r) return std::nullopt;
    if (r->type != REDIS_REPLY_STRING) {
        error_ = "Redis gave an unexpected answer to a post";
        return std::nullopt;
    }
    return text_of(r.get());
}

std::size_t RedisScoreStore::post_many(const std::string& board,
                                       const std::vector<engine::ScoreRecord>& posts) {
    std::lock_guard guard(lock_);
    if (!context_ && !connect()) return 0;
    const std::string scores = key(board, "scores"), names = key(board, "names"), seq = key(board, "seq");
    // Pipelined: every post goes out before the first answer is read.
    for (const auto& p : posts) {
        const std::string value = std::to_string(p.score);
        const char* argv[] = {"EVAL",        k_post_script, "3",           scores.c_str(),
                              names.c_str(), seq.c_str(),   value.c_str(), p.player_name.c_str()};
        const size_t lengths[] = {4,
                                  std::strlen(k_post_script),
                                  1,
                                  scores.size(),
                                  names.size(),
                                  seq.size(),
                                  value.size(),
                                  p.player_name.size()};
        redisAppendCommandArgv(context_, 8, argv, lengths);
    }
    std::size_t stored = 0;
    for (size_t i = 0; i < posts.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(context_, &raw) != REDIS_OK) {
            error_ = std::string("Redis connection failed: ") + context_->errstr;
            redisFree(context_);
            context_ = nullptr;
            return stored;
        }
        Reply reply(static_cast<redisReply*>(raw));
        stored += reply->type == REDIS_REPLY_STRING;
    }
    return stored;
}

std::optional<std::vector<engine::ScoreRecord>> RedisScoreStore::top(const std::string& board, int n) {
    std::lock_guard guard(lock_);
    Reply r = run({"EVAL", k_top_script, "2", key(board, "scores"), key(board, "names"), std::to_string(n)});
    if (!r) return std::nullopt;
    if (r->type != REDIS_REPLY_ARRAY || r->elements % 3 != 0) {
        error_ = "Redis gave an unexpected top list";
        return std::nullopt;
    }
    std::vector<engine::ScoreRecord> rows;
    for (size_t i = 0; i + 2 < r->elements; i += 3) {
        const std::string score = text_of(r->element[i + 1]);
        rows.push_back(
            {text_of(r->element[i + 2]), std::strtoll(score.c_str(), nullptr, 10), text_of(r->element[i])});
    }
    return rows;
}

std::optional<std::int64_t> RedisScoreStore::position_of_post(const std::string& board,
                                                              const std::string& score_id) {
    std::lock_guard guard(lock_);
    Reply r = run({"ZREVRANK", key(board, "scores"), score_id});
    if (!r) return std::nullopt;
    if (r->type == REDIS_REPLY_NIL) return -1;
    if (r->type != REDIS_REPLY_INTEGER) {
        error_ = "Redis gave an unexpected rank";
        return std::nullopt;
    }
    return r->integer + 1;
}

std::optional<std::int64_t> RedisScoreStore::position_of_score(const std::string& board, std::int64_t score) {
    std::lock_guard guard(lock_);
    Reply r = run({"ZCOUNT", key(board, "scores"), "(" + std::to_string(score), "+inf"});
    if (!r) return std::nullopt;
    if (r->type != REDIS_REPLY_INTEGER) {
        error_ = "Redis gave an unexpected count";
        return std::nullopt;
    }
    return r->integer + 1;
}

std::string RedisScoreStore::last_error() const {
    std::lock_guard guard(lock_);
    return error_;
}

}  // namespace board
