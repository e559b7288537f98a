// Posts that are never doubled and never lost from sight: a client's post_id stores a post once, across a
// restart, across two servers on one Redis and through a Redis stalled past the server's time-out; and a
// health check that says when the store cannot serve.

#include <hiredis/hiredis.h>
#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include "support/board_process.hpp"
#include "support/headless_test_support.hpp"

namespace {

using nlohmann::json;

// Checks that a post is stored once however often it is sent, and that the health check turns to
// 503 when the store behind it fails. The tests run real servers on a SQLite file or on a Redis
// process, and compare the score_id in the answers: the same identifier twice means the same
// stored post. Servers and Redis live in one scratch directory and run until the test or the
// teardown stops them.
const std::string k_key = "PostsKey0123456789abcdefghijklmnopqrstu";

class BoardPosts : public ::testing::Test {
  protected:
    void SetUp() override { dir = testsupport::make_scratch_dir("quorvel-board-posts"); }
    void TearDown() override {
        // Servers go before the Redis they use, and both before their directory. Some tests have
        // already stopped a server or Redis themselves, so stop() is called on those a second
        // time.
        for (auto& s : servers) s->process().stop();
        if (redis.port) {
            redis.process().stop();
        }
        testsupport::remove_scratch_dir(dir);
    }
    // The reference stays valid when more servers are started, because the vector holds pointers
    // and growing it does not move the servers. EXPECT is used since ASSERT cannot stand in a
    // function that returns a value.
    testsupport::BoardProcess& start(std::vector<std::string> args) {
        args.insert(args.end(), {"--posts-per-minute", "0", "--board", "main", "--board", "other"});
        servers.push_back(std::make_unique<testsupport::BoardProcess>());
        EXPECT_TRUE(servers.back()->start(dir, args, {"QUORVEL_BOARD_API_KEY=" + k_key}));
        return *servers.back();
    }
    std::vector<std::string> on_redis() {
        // Redis is started by the first call only; later calls give the same address, which is how
        // two servers come to share one store.
        if (!redis.port) {
            EXPECT_TRUE(redis.start(dir, true));
        }
        return {"--redis", redis.address()};
    }
    // Posts and gives (status, score_id).
    static std::pair<int, std::string> post(const testsupport::BoardProcess& server, const json& body,
                                            const std::string& board = "main") {
        // Each call has a client of its own, so several threads can post at the same time. The 10
        // seconds outlast the 2.6 for which one test freezes Redis.
        httplib::Client c(server.url());
        c.set_read_timeout(10, 0);
        auto r = c.Post(("/v1/boards/" + board + "/scores").c_str(), {{"X-Api-Key", k_key}}, body.dump(),
                        "application/json");
        if (!r) return {0, ""};
        // With exceptions switched off, a body that is not JSON gives a value that is no object,
        // and so an empty identifier.
        const json answer = json::parse(r->body, nullptr, false);
        return {r->status, answer.is_object() ? answer.value("score_id", "") : ""};
    }
    static json get(const testsupport::BoardProcess& server, const std::string& path, int* status = nullptr) {
        httplib::Client c(server.url());
        c.set_read_timeout(10, 0);
        auto r = c.Get(path.c_str(), {{"X-Api-Key", k_key}});
        // Status 0 means that no answer came; the result is then a null value.
        if (status) *status = r ? r->status : 0;
        return r ? json::parse(r->body, nullptr, false) : json();
    }
    std::string redis_command(const std::vector<std::string>& args) const {
        redisContext* c = redisConnect("127.0.0.1", redis.port);
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        // The pointers lead into the caller's strings, which outlive the call. The lengths go
        // along so that the arguments need no terminator.
        for (const auto& a : args) argv.push_back(a.c_str()), lengths.push_back(a.size());
        auto* reply = static_cast<redisReply*>(
            redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lengths.data()));
        // Only replies that carry text give a result; a number, a list or no reply at all gives an
        // empty string. The text is copied because the reply owns it and is freed next.
        std::string text = reply && reply->str ? std::string(reply->str, reply->len) : "";
        freeReplyObject(reply);
        redisFree(c);
        return text;
    }

    std::string dir;
    testsupport::RedisProcess redis;
    std::vector<std::unique_ptr<testsupport::BoardProcess>> servers;
};

TEST_F(BoardPosts, ARepeatedPostIdGivesTheFirstAnswerAndStoresNothingAcrossARestart) {
    const std::vector<std::string> sqlite = {"--db", dir + "/scores.sqlite"};
    auto& first = start(sqlite);
    const json ann = {{"player_name", "Ann12"}, {"score", 300}, {"post_id", "game-post-0123456789"}};
    const auto [status, id] = post(first, ann);
    ASSERT_EQ(status, 201);
    // The repeat gets 201 like the first post, so a client that lost the first answer cannot tell
    // the difference.
    EXPECT_EQ(post(first, ann), std::make_pair(201, id));
    // A retry that changed nothing else of the post still finds it; another board is another post.
    EXPECT_EQ(post(first, ann, "other").first, 201);
    EXPECT_NE(post(first, ann, "other").second, id);
    // The first server has to be gone before the next opens the same file, so that the post_id can
    // only be known from the disk.
    first.process().stop();
    auto& again = start(sqlite);
    EXPECT_EQ(post(again, ann), std::make_pair(201, id));
    const json top = get(again, "/v1/boards/main/top");
    // Three posts with this post_id have gone to this board by now, one of them after the restart,
    // and one score is there.
    ASSERT_EQ(top["scores"].size(), 1u);
    EXPECT_EQ(top["scores"][0]["score_id"], id);
    // Posts without an identifier are posts of their own each time.
    const json plain = {{"player_name", "Bob37"}, {"score", 10}};
    EXPECT_NE(post(again, plain).second, post(again, plain).second);

    // The first is one character under the shortest length of 16 and the second one over the
    // longest of 64. The other two have 19 and 20 characters, so only their spaces, marks and dots
    // can be the reason.
    for (const std::string& bad : std::vector<std::string>{"short-id-15char", std::string(65, 'a'),
                                                           "has a space in it!!", "dots.are.not.allowed"}) {
        const json body = {{"player_name", "Cyd55"}, {"score", 1}, {"post_id", bad}};
        EXPECT_EQ(post(again, body).first, 400) << bad;
    }
    // Has 17 digits, enough for the length, but it is a number and not a string.
    EXPECT_EQ(post(again, {{"player_name", "Cyd55"}, {"score", 1}, {"post_id", 12345678901234567}}).first,
              400);
    EXPECT_EQ(post(again, {{"player_name", "Cyd55"}, {"score", 1}, {"post_id", std::string(16, 'x')}}).first,
              201);
    EXPECT_EQ(post(again, {{"player_name", "Cyd55"}, {"score", 1}, {"post_id", std::string(64, 'y')}}).first,
              201);
}

TEST_F(BoardPosts, TwoServersOnOneRedisShareTheBoardAndStoreEachPostOnceUnderConcurrentRetries) {
    auto& a = start(on_redis());
    auto& b = start(on_redis());
    const auto [status, id] = post(a, {{"player_name", "Ann12"}, {"score", 700}});
    ASSERT_EQ(status, 201);
    EXPECT_EQ(get(b, "/v1/boards/main/scores/" + id + "/position")["position"], 1);
    EXPECT_EQ(get(b, "/v1/boards/main/top")["scores"][0]["score_id"], id);

    // Every post goes out four times at once, twice through each server, as retries after lost answers do.
    constexpr int k_posts = 40;
    // One list for each post, filled by all four threads, hence the lock around each addition.
    std::vector<std::vector<std::string>> answers(k_posts);
    std::vector<std::thread> senders;
    std::mutex lock;
    for (int copy = 0; copy < 4; ++copy) {
        senders.emplace_back([&, copy] {
            for (int i = 0; i < k_posts; ++i) {
                const json body = {{"player_name", "P" + std::to_string(i) + "10"},
                                   {"score", 1000 + i},
                                   {"post_id", "concurrent-post-" + std::to_string(1000 + i)}};
                // Copies 0 and 2 go through the first server, 1 and 3 through the second. The lock
                // is taken only after the answer, so the posts themselves overlap.
                const auto [s, given] = post(copy % 2 ? b : a, body);
                std::lock_guard guard(lock);
                answers[i].push_back(s == 201 ? given : "failed " + std::to_string(s));
            }
        });
    }
    for (auto& t : senders) t.join();
    std::set<std::string> ids = {id};
    for (const auto& copies : answers) {
        ASSERT_EQ(copies.size(), 4u);
        for (const auto& given : copies) EXPECT_EQ(given, copies[0]);
        ids.insert(copies[0]);
    }
    // The 40 posts and the one made before them make 41 different identifiers.
    EXPECT_EQ(ids.size(), static_cast<size_t>(k_posts + 1));
    const json top = get(a, "/v1/boards/main/top?n=100");
    EXPECT_EQ(top["scores"].size(), static_cast<size_t>(k_posts + 1)) << "no post was stored twice";
    EXPECT_EQ(top, get(b, "/v1/boards/main/top?n=100"));
    // The scripts went to Redis once per connection and were called by their hash after that.
    const std::string stats = redis_command({"INFO", "commandstats"});
    // Redis lists a command here once it has been called. The colon matters: without it the search
    // would also hit cmdstat_evalsha.
    EXPECT_EQ(stats.find("cmdstat_eval:"), std::string::npos) << stats;
    EXPECT_NE(stats.find("cmdstat_evalsha:"), std::string::npos);
}

TEST_F(BoardPosts, ARedisStalledPastTheTimeOutStillStoresEachPostOnce) {
    auto& server = start(on_redis());
    struct Case {
        const char* what;
        json body;
    };
    // Without a post_id the client gives nothing to recognise a repeat by, so storing the second
    // post once is up to the server alone.
    const std::vector<Case> cases = {
        {"with a post_id", {{"player_name", "Ann12"}, {"score", 300}, {"post_id", "stalled-post-0123456"}}},
        {"without one", {{"player_name", "Bob37"}, {"score", 200}}},
    };
    for (const auto& c : cases) {
        // Redis freezes for longer than the server waits for one answer, so the server tries again.
        redis.process().signal(SIGSTOP);
        // The post below blocks until Redis answers, so another thread has to wake it.
        std::thread wake([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2600));
            redis.process().signal(SIGCONT);
        });
        const auto [status, id] = post(server, c.body);
        // Redis must be running again before the next case freezes it.
        wake.join();
        EXPECT_EQ(status, 201) << c.what;
        EXPECT_FALSE(id.empty()) << c.what;
    }
    const json top = get(server, "/v1/boards/main/top");
    // One entry for each case; a retry stored as a post of its own would make a third.
    ASSERT_EQ(top["scores"].size(), 2u) << top.dump();
}

TEST_F(BoardPosts, TheHealthCheckSaysWhenRedisIsGone) {
    auto& server = start(on_redis());
    int status = 0;
    const json ok = get(server, "/v1/health", &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(ok["status"], "ok");
    EXPECT_NE(ok["store"].get<std::string>().find("append-only file"), std::string::npos) << ok.dump();
    // The server keeps running without its store, and the check must still answer and give the
    // reason.
    redis.process().stop();
    const json failing = get(server, "/v1/health", &status);
    EXPECT_EQ(status, 503);
    EXPECT_EQ(failing["status"], "failing");
    EXPECT_NE(failing["reason"].get<std::string>().find("cannot reach Redis"), std::string::npos) << failing;
}

TEST_F(BoardPosts, TheHealthCheckSaysWhenTheDatabaseIsDamaged) {
    auto& server = start({"--db", dir + "/scores.sqlite"});
    ASSERT_EQ(post(server, {{"player_name", "Ann12"}, {"score", 300}}).first, 201);
    int status = 0;
    get(server, "/v1/health", &status);
    EXPECT_EQ(status, 200);
    // Past the next checkpoint, which would write the header's page back from the log.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    {
        // Opening for both reading and writing keeps the rest of the file; output alone would
        // empty it. The 100 bytes replace the SQLite header at its start, and the block closes the
        // file so that they are written before the check.
        std::fstream file(dir + "/scores.sqlite", std::ios::in | std::ios::out | std::ios::binary);
        file.write(std::string(100, '\x5a').data(), 100);
    }
    const json failing = get(server, "/v1/health", &status);
    EXPECT_EQ(status, 503);
    EXPECT_NE(failing["reason"].get<std::string>().find("damaged"), std::string::npos) << failing;
}

TEST_F(BoardPosts, ARedisWithoutAnAppendOnlyFileIsRefusedUnlessTheOperatorAcceptsTheLoss) {
    ASSERT_TRUE(redis.start(dir, false));
    // Started directly and not through start(), which expects a server that comes up, while this
    // one has to end by itself.
    testsupport::ChildProcess refused;
    ASSERT_TRUE(refused.start(
        {testsupport::board_binary(), "--host", "127.0.0.1", "--port", "0", "--redis", redis.address()},
        dir + "/refused.log", {"QUORVEL_BOARD_API_KEY=" + k_key}));
    const int code = refused.wait();
    // The exit code means something only if the process ended normally, so that is tested first.
    EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 1);
    std::ifstream log(dir + "/refused.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("keeps no append-only file"), std::string::npos) << text;
    EXPECT_NE(text.find("--redis-allow-volatile"), std::string::npos);

    auto& server = start({"--redis", redis.address(), "--redis-allow-volatile"});
    EXPECT_EQ(post(server, {{"player_name", "Ann12"}, {"score", 300}}).first, 201);
    size_t warnings = 0;
    for (const auto& line : server.log_lines())
        warnings += line.find("keeps no append-only file") != std::string::npos;
    // The operator who accepts the loss is still told of it, and exactly once.
    EXPECT_EQ(warnings, 1u);
}

}  // namespace
