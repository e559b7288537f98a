// The two stores of the board server, SQLite and Redis, give the same answers to the same posts and queries.

#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

#include "support/board_process.hpp"
#include "support/headless_test_support.hpp"

namespace {

using nlohmann::json;

// Both sides of the tests use this one value: the server gets it through its environment and the
// requests carry it in X-Api-Key.
const std::string k_key = "StoreKey0123456789abcdefghijklmnopqrstu";

// One step of a session with the board: a post remembered under a label, or a query and its answer.
struct Step {
    // The kind decides which of the fields below are read, so value means a score, a list length
    // or an expected place.
    enum Kind { Post, Top, PlaceOfPost, PlaceOfScore } kind;
    std::string label;    // the post's label (Post, PlaceOfPost)
    std::string name;     // the posted name (Post)
    long long value = 0;  // the score (Post, PlaceOfScore) or n (Top) or the expected place (PlaceOfPost)
    std::vector<std::pair<std::string, long long>> rows = {};  // the expected top list (Top)
    long long place = 0;                                       // the expected place (PlaceOfScore)
};

// The steps build on each other, so one inserted or moved changes the answers expected after it. A
// score's place is one more than the number of posts strictly above it: with five posts, 300 has
// 1000000000 and 1200 above it and is third, while 299 has four above and is fifth. Equal scores
// rank in order of posting, so "f", the last 300, comes after "a" and "c" and is sixth.
const std::vector<Step> k_session = {
    {Step::Top, "", "", 10, {}},
    {Step::PlaceOfScore, "", "", 0, {}, 1},
    {Step::Post, "a", "Ann12", 300},
    {Step::Post, "b", "Bob37", 1200},
    {Step::Post, "c", "Cyd55", 300},
    {Step::Post, "d", "Dan10", 0},
    {Step::Post, "e", "Eve99", 1000000000},
    {Step::Top,
     "",
     "",
     10,
     {{"Eve99", 1000000000}, {"Bob37", 1200}, {"Ann12", 300}, {"Cyd55", 300}, {"Dan10", 0}}},
    {Step::Top, "", "", 2, {{"Eve99", 1000000000}, {"Bob37", 1200}}},
    {Step::PlaceOfPost, "e", "", 1},
    {Step::PlaceOfPost, "a", "", 3},
    {Step::PlaceOfPost, "c", "", 4},
    {Step::PlaceOfPost, "d", "", 5},
    {Step::PlaceOfPost, "nobody", "", -1},
    {Step::PlaceOfScore, "", "", 300, {}, 3},
    {Step::PlaceOfScore, "", "", 301, {}, 3},
    {Step::PlaceOfScore, "", "", 299, {}, 5},
    {Step::PlaceOfScore, "", "", 1000000000, {}, 1},
    {Step::PlaceOfScore, "", "", 0, {}, 5},
    // A second post of the same player is a post of its own; the first one keeps its place.
    {Step::Post, "a2", "Ann12", 5000},
    {Step::PlaceOfPost, "a2", "", 2},
    {Step::PlaceOfPost, "a", "", 4},
    {Step::PlaceOfPost, "b", "", 3},
    {Step::Post, "f", "Fay42", 300},
    {Step::PlaceOfPost, "f", "", 6},
    {Step::Top,
     "",
     "",
     100,
     {{"Eve99", 1000000000},
      {"Ann12", 5000},
      {"Bob37", 1200},
      {"Ann12", 300},
      {"Cyd55", 300},
      {"Fay42", 300},
      {"Dan10", 0}}},
};

enum class Store { Sqlite, Redis };

// Each test gets a server process and scratch directory of its own, so no posts carry over from
// one store's run to the other's.
class BoardStores : public ::testing::TestWithParam<Store> {
  protected:
    void SetUp() override {
        dir_ = testsupport::make_scratch_dir("quorvel-board-stores");
        // The session sends its seven posts without a pause and expects each to be accepted. The
        // second board gets no posts, which lets the test show that it stays empty.
        std::vector<std::string> args = {"--posts-per-minute", "0", "--board", "main", "--board", "other"};
        if (GetParam() == Store::Redis) {
            // Redis has to be running first, because its address goes into the server's arguments.
            ASSERT_TRUE(redis_.start(dir_)) << "redis-server did not start";
            args.insert(args.end(), {"--redis", redis_.address(), "--redis-allow-volatile"});
        } else {
            args.insert(args.end(), {"--db", dir_ + "/scores.sqlite"});
        }
        ASSERT_TRUE(server_.start(dir_, args, {"QUORVEL_BOARD_API_KEY=" + k_key}));
        client_ = std::make_unique<httplib::Client>(server_.url());
    }
    void TearDown() override {
        // The client goes before the server and the server before Redis, so the server is not left
        // running without its store. The directory is removed last, once the processes that were
        // given it have been stopped.
        client_.reset();
        server_.process().stop();
        if (GetParam() == Store::Redis) redis_.process().stop();
        testsupport::remove_scratch_dir(dir_);
    }
    json get(const std::string& path) {
        auto r = client_->Get(path.c_str(), {{"X-Api-Key", k_key}});
        EXPECT_TRUE(r && r->status == 200) << path;
        // With exceptions turned off, a body that is not JSON gives a discarded value instead of
        // throwing, and a request without a response gives null.
        return r ? json::parse(r->body, nullptr, false) : json();
    }

    testsupport::RedisProcess redis_;
    testsupport::BoardProcess server_;
    std::unique_ptr<httplib::Client> client_;

  private:
    std::string dir_;
};

TEST_P(BoardStores, OneSessionGivesTheSameAnswers) {
    // The server chooses the ids, so they are collected by label as the posts are made. The entry
    // for "nobody" is made up, to ask for a post that was not made and get place -1.
    std::map<std::string, std::string> ids = {{"nobody", "0123456789abcdef"}};
    for (size_t i = 0; i < k_session.size(); ++i) {
        const Step& s = k_session[i];
        SCOPED_TRACE("step " + std::to_string(i));
        if (s.kind == Step::Post) {
            auto r =
                client_->Post("/v1/boards/main/scores", {{"X-Api-Key", k_key}},
                              json{{"player_name", s.name}, {"score", s.value}}.dump(), "application/json");
            // A failed post ends the test here, since later steps need its id and its effect on
            // the order.
            ASSERT_TRUE(r && r->status == 201);
            ids[s.label] = json::parse(r->body)["score_id"];
        } else if (s.kind == Step::Top) {
            const json top = get("/v1/boards/main/top?n=" + std::to_string(s.value));
            std::vector<std::pair<std::string, long long>> rows;
            for (const auto& r : top["scores"]) {
                rows.emplace_back(r["player_name"], r["score"]);
                // Ids are only checked for being present, as their values are not known
                // beforehand; names and scores are compared in order, ties included.
                EXPECT_FALSE(r["score_id"].get<std::string>().empty());
            }
            EXPECT_EQ(rows, s.rows);
        } else if (s.kind == Step::PlaceOfPost) {
            // A label that has not been posted would silently give an empty id here, so a post
            // must come before the steps that name it.
            EXPECT_EQ(get("/v1/boards/main/scores/" + ids[s.label] + "/position")["position"], s.value);
        } else {
            EXPECT_EQ(get("/v1/boards/main/position?score=" + std::to_string(s.value))["position"], s.place);
        }
    }
    // Boards are kept apart.
    EXPECT_EQ(get("/v1/boards/other/top")["scores"], json::array());
    // The id is a real one, but it belongs to the main board, so the other board does not find it.
    EXPECT_EQ(get("/v1/boards/other/scores/" + ids["a"] + "/position")["position"], -1);
}

INSTANTIATE_TEST_SUITE_P(BothStores, BoardStores, ::testing::Values(Store::Sqlite, Store::Redis),
                         [](const auto& info) { return info.param == Store::Sqlite ? "Sqlite" : "Redis"; });

TEST(BoardRedisStore, AnswersFiveHundredWhileRedisIsGoneAndRecoversWhenItIsBack) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-board-redis-down");
    testsupport::RedisProcess redis;
    ASSERT_TRUE(redis.start(dir));
    testsupport::BoardProcess server;
    ASSERT_TRUE(server.start(dir, {"--redis", redis.address(), "--redis-allow-volatile"},
                             {"QUORVEL_BOARD_API_KEY=" + k_key}));
    httplib::Client c(server.url());
    const httplib::Headers keyed = {{"X-Api-Key", k_key}};
    // Redis stops only after the server has started, so the failure meets a server that is already
    // running.
    redis.process().stop();
    auto down = c.Get("/v1/boards/main/top", keyed);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->status, 500);
    EXPECT_EQ(json::parse(down->body)["error"], "the server failed");
    EXPECT_FALSE(down->has_header("X-Board-Failure")) << "store details stay in the server's log";

    // The new process takes the old port because the server keeps the address it was started with.
    // Saving and the append-only file are both off, so Redis writes no data to disk.
    testsupport::ChildProcess again;
    ASSERT_TRUE(again.start({QUORVEL_REDIS_SERVER, "--port", std::to_string(redis.port), "--bind",
                             "127.0.0.1", "--save", "", "--appendonly", "no", "--dir", dir},
                            dir + "/redis2.log"));
    bool recovered = false;
    // Redis needs a moment before it accepts connections, so the request is repeated up to 100
    // times, with pauses adding up to about three seconds.
    for (int i = 0; i < 100 && !recovered; ++i) {
        auto r = c.Get("/v1/boards/main/top", keyed);
        recovered = r && r->status == 200;
        if (!recovered) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_TRUE(recovered);
    server.process().stop();
    again.stop();
    testsupport::remove_scratch_dir(dir);
}

}  // namespace
