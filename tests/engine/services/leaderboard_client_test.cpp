// The leaderboard clients: the offline board and the HTTP board against the real board server, their
// answers on the main thread, and what a failing board leads to.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/services/http_board.hpp"
#include "engine/services/local_board.hpp"
#include "scripted_http_server.hpp"
#include "support/board_process.hpp"
#include "support/fault_proxy.hpp"
#include "support/headless_test_support.hpp"

namespace {

// Puts the offline and the HTTP leaderboard clients through the same interface and checks what
// they raise, what they log and what they drop. A request only starts work; its answer arrives as
// a signal during a later `process` call, so the tests call `process` themselves or pump it
// through `run_until`. `listen` gathers the signals into a `Heard`, while the fixture captures the
// log, where failures show up. The HTTP tests run against the real server, a proxy that injects
// faults, or a scripted server for replies that need exact control.
const std::string k_key = "ClientKey0123456789abcdefghijklmnopqrst";

// Everything a client raised, in order.
struct Heard {
    std::vector<std::string> posted;
    std::vector<std::vector<engine::ScoreRecord>> lists;
    std::vector<std::int64_t> places;
    size_t count() const { return posted.size() + lists.size() + places.size(); }
};

// The connections hold `heard` by reference, so it must stay alive for as long as the client is
// still processed.
void listen(engine::LeaderboardClient& client, Heard& heard) {
    client.score_posted.connect([&heard](const std::string& id) { heard.posted.push_back(id); });
    client.scores_received.connect(
        [&heard](const std::string& board, const std::vector<engine::ScoreRecord>& l) {
            EXPECT_EQ(board, "main");
            heard.lists.push_back(l);
        });
    client.position_received.connect([&heard](std::int64_t p) { heard.places.push_back(p); });
}

// Runs the client's frames until `done` holds or a few seconds of real time pass.
template <class Done>
bool run_until(engine::LeaderboardClient& client, Done done, double seconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        client.process(1.0 / 60);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Only the key differs between tests, to provoke a refusal by the server.
engine::LeaderboardSettings settings(const std::string& key = k_key) {
    return {key, "Rzbftcu07", "1.0.4", 1, "scenes/MainPage"};
}

class ClientTest : public ::testing::Test {
  protected:
    ClientTest() {
        dir = testsupport::make_scratch_dir("quorvel-client");
        testsupport::capture_log(log);
    }
    ~ClientTest() override {
        // Capture has to end before the `log` member it fills is destroyed.
        testsupport::release_log();
        testsupport::remove_scratch_dir(dir);
    }
    size_t failures() const {
        size_t n = 0;
        // `rfind` with position 0 matches only at the start of the line, so other messages, such
        // as the one about an unavailable local board, are not counted.
        for (const auto& l : log) n += l.rfind("Leaderboard request failed: ", 0) == 0;
        return n;
    }
    // One post, a top list and both kinds of place, checked as each answer comes in.
    void exercise(engine::LeaderboardClient& client) {
        Heard heard;
        listen(client, heard);
        // Requests may be answered in any order (a slow one holds up no other): each post is awaited.
        client.post_score("main", "Ann12", 300);
        // A failed ASSERT leaves only this function; the calling test carries on after it.
        ASSERT_TRUE(run_until(client, [&] { return heard.posted.size() == 1; }));
        client.post_score("main", "Bob37", 1200);
        ASSERT_TRUE(run_until(client, [&] { return heard.posted.size() == 2; }));
        // Holds because the second post was awaited: the last identifier is that of the latest
        // answered post.
        EXPECT_EQ(client.last_score_id(), heard.posted[1]);
        client.request_top("main", 10);
        client.request_position("main", heard.posted[0]);
        // No post received this identifier, so the place that comes back is -1.
        client.request_position("main", "0123456789abcdef");
        // A score of 500 would stand behind 1200 and ahead of 300, which is place 2, the same as
        // Ann12's own place.
        client.request_position_by_score("main", 500);
        ASSERT_TRUE(run_until(client, [&] { return heard.places.size() == 3 && heard.lists.size() == 1; }));
        // Best score first, although the lower one was posted first. An exact match needs a board
        // that was empty before.
        const std::vector<engine::ScoreRecord> expected = {{"Bob37", 1200, heard.posted[1]},
                                                           {"Ann12", 300, heard.posted[0]}};
        EXPECT_EQ(heard.lists[0], expected);
        EXPECT_EQ(client.received_scores(), expected);
        // The three places may arrive in any order, so they are sorted before they are compared.
        std::sort(heard.places.begin(), heard.places.end());
        EXPECT_EQ(heard.places, (std::vector<std::int64_t>{-1, 2, 2}));
        EXPECT_EQ(failures(), 0u);
    }

    std::string dir;
    std::vector<std::string> log;
};

TEST_F(ClientTest, LocalBoardAnswersAtTheNextFrameAndKeepsItsScores) {
    {
        // The inner scope destroys this board before the same file is opened again below, so the
        // second board can know the scores only from the file.
        engine::LocalBoard board(dir + "/leaderboard.sqlite");
        board.configure(settings());
        Heard heard;
        listen(board, heard);
        board.request_top("main", 10);
        EXPECT_EQ(heard.count(), 0u) << "an answer never comes inside the call that asked";
        board.process(1.0 / 60);
        ASSERT_EQ(heard.lists.size(), 1u);
        EXPECT_TRUE(heard.lists[0].empty());
        // Adds a second listener to the same board; the list received above showed that it starts
        // empty.
        exercise(board);
    }
    engine::LocalBoard again(dir + "/leaderboard.sqlite");
    Heard heard;
    listen(again, heard);
    // Asking for one row also checks that the count is respected: only the better of the two
    // stored scores may come back.
    again.request_top("main", 1);
    again.process(0.0);
    ASSERT_EQ(heard.lists.size(), 1u);
    ASSERT_EQ(heard.lists[0].size(), 1u);
    EXPECT_EQ(heard.lists[0][0].player_name, "Bob37");
}

TEST_F(ClientTest, LocalBoardThatCannotOpenItsFileSaysSoAndNeverAnswers) {
    // The folders in this path do not exist. The log gets one line about the board itself and then
    // a failure line for each of the two requests, hence the count of 2 below.
    engine::LocalBoard board(dir + "/missing/folder/leaderboard.sqlite");
    Heard heard;
    listen(board, heard);
    board.post_score("main", "Ann12", 5);
    board.request_top("main", 10);
    board.process(0.0);
    EXPECT_EQ(heard.count(), 0u);
    EXPECT_EQ(failures(), 2u);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].rfind("Local leaderboard unavailable: ", 0), 0u) << log[0];
}

TEST_F(ClientTest, AbandonedRequestsRaiseNothing) {
    engine::LocalBoard board(dir + "/leaderboard.sqlite");
    Heard heard;
    listen(board, heard);
    board.post_score("main", "Ann12", 5);
    board.request_top("main", 10);
    // Called before any frame has run, so both answers are still waiting and are dropped; the next
    // `process` has nothing to deliver.
    board.abandon_pending();
    board.process(0.0);
    EXPECT_EQ(heard.count(), 0u);
    board.request_top("main", 10);
    board.process(0.0);
    EXPECT_EQ(heard.lists.size(), 1u) << "requests made after the abandon are answered";
}

TEST_F(ClientTest, HttpBoardTalksToTheRealServer) {
    testsupport::BoardProcess server;
    // The server gets its key from the environment and the client gets the same one from
    // `settings`, so the posts are accepted.
    ASSERT_TRUE(server.start(dir, {"--db", dir + "/scores.sqlite"}, {"QUORVEL_BOARD_API_KEY=" + k_key}));
    std::string error;
    // The added slash checks that an address ending in one still leads to working request paths.
    auto board = engine::HttpBoard::create(server.url() + "/", error);
    ASSERT_TRUE(board) << error;
    board->configure(settings());
    exercise(*board);
    // The key must not turn up in any log line.
    for (const auto& line : log) EXPECT_EQ(line.find(k_key), std::string::npos) << line;
}

TEST_F(ClientTest, HttpBoardRefusesAddressesItCannotUse) {
    // In turn: nothing at all, no scheme, a foreign scheme, no host, a port that is not a number,
    // a space in the host, a file address and a query string. Each must give no board and a reason
    // in `error`.
    for (const char* url : {"", "localhost:8080", "ftp://host/", "http://", "http://host:port", "http://a b/",
                            "file:///etc/passwd", "http://host/?x=1"}) {
        std::string error;
        EXPECT_FALSE(engine::HttpBoard::create(url, error)) << url;
        EXPECT_FALSE(error.empty()) << url;
    }
    std::string error;
    EXPECT_TRUE(engine::HttpBoard::create("https://board.example.org/quorvel", error)) << error;
    // An IPv6 host is accepted in brackets, which keep its colons apart from the one before the
    // port.
    EXPECT_TRUE(engine::HttpBoard::create("http://[::1]:8080", error)) << error;
}

TEST_F(ClientTest, AFailingBoardRaisesNothingAndLogsOneLinePerRequest) {
    testsupport::BoardProcess server;
    ASSERT_TRUE(server.start(dir,
                             {"--db", dir + "/scores.sqlite", "--post-burst", "1", "--posts-per-minute", "1"},
                             {"QUORVEL_BOARD_API_KEY=" + k_key}));
    testsupport::FaultProxy proxy(server.url());
    struct Case {
        const char* what;
        std::string url;
        testsupport::Fault fault;
        std::string key;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"server down", "http://127.0.0.1:" + std::to_string(testsupport::free_port()),
         testsupport::Fault::None, k_key, "cannot reach the board"},
        {"garbage", proxy.url(), testsupport::Fault::Garbage, k_key, "not JSON"},
        {"500", proxy.url(), testsupport::Fault::Status500, k_key, "answered 500"},
        {"wrong key", server.url(), testsupport::Fault::None, "not-the-key", "answered 401"},
        // The burst of one post is spent by the first case that reaches the server, the "wrong key" one
        // does not count; the next post of this client is over the limit.
        {"429", server.url(), testsupport::Fault::None, k_key, "answered 429"},
    };
    {
        std::string error;
        // One accepted post goes straight to the server before the cases run. It uses up the burst
        // of one, and at one post a minute the allowance does not return in time for the "429"
        // case.
        auto first = engine::HttpBoard::create(server.url(), error);
        first->configure(settings());
        Heard heard;
        listen(*first, heard);
        first->post_score("main", "Ann12", 1);
        ASSERT_TRUE(run_until(*first, [&] { return heard.posted.size() == 1; }));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        proxy.set_fault(c.fault);
        std::string error;
        // Succeeds even for the "server down" case: creating a client does not need a reachable
        // board, and the trouble appears only with the first request.
        auto board = engine::HttpBoard::create(c.url, error);
        ASSERT_TRUE(board) << error;
        board->configure(settings(c.key));
        Heard heard;
        listen(*board, heard);
        // Starts the count afresh, so the wait below sees only this case's failure.
        log.clear();
        board->post_score("main", "Bob37", 50);
        ASSERT_TRUE(run_until(*board, [&] { return failures() == 1; }));
        EXPECT_NE(log.back().find(c.logged), std::string::npos) << log.back();
        EXPECT_EQ(heard.count(), 0u);
    }
}

TEST_F(ClientTest, ALateAnswerAfterTheAbandonChangesNothing) {
    testsupport::BoardProcess server;
    ASSERT_TRUE(server.start(dir, {"--db", dir + "/scores.sqlite"}, {"QUORVEL_BOARD_API_KEY=" + k_key}));
    testsupport::FaultProxy proxy(server.url());
    proxy.set_fault(testsupport::Fault::Hold);
    std::string error;
    auto board = engine::HttpBoard::create(proxy.url(), error);
    ASSERT_TRUE(board) << error;
    board->configure(settings());
    Heard heard;
    listen(*board, heard);
    // One request more than the client makes at once: the last one waits for a free worker.
    constexpr int k_at_once = 4;
    // These four occupy every worker, and the proxy holds their answers back, so the fifth request
    // cannot leave the client.
    for (int i = 0; i < k_at_once; ++i) board->request_top("main", 10);
    board->request_position_by_score("main", 10);
    ASSERT_TRUE(run_until(*board, [&] { return proxy.received() == k_at_once; }));
    // Nothing may fail here, because the request deadline does not run on the time passed to
    // `process`.
    for (int i = 0; i < 10; ++i) board->process(1.0);  // ten seconds on the frame clock
    EXPECT_EQ(heard.count(), 0u);
    // Must come before the release; otherwise the held answers would be delivered as ordinary
    // ones.
    board->abandon_pending();
    proxy.release();
    ASSERT_TRUE(run_until(*board, [&] { return proxy.answered() == k_at_once; }));
    // Keeps frames running a little longer, so that a late answer would have the chance to show
    // up. The result is ignored since the condition never holds.
    run_until(
        *board, [] { return false; }, 0.2);
    EXPECT_EQ(heard.count(), 0u);
    EXPECT_TRUE(board->received_scores().empty());
    // Abandoned requests are not reported as failures either.
    EXPECT_EQ(failures(), 0u);
    EXPECT_EQ(proxy.received(), k_at_once)
        << "the request that waited behind the abandoned ones was never sent";
}

TEST_F(ClientTest, AStuckRequestFailsAtItsDeadlineWithoutHoldingUpTheNextOnes) {
    // The first request gets its answer's head and then a byte now and then, never the whole body.
    testsupport::ScriptedHttpServer trickler([](int index, const std::string&) {
        if (index == 0)
            return testsupport::ScriptedReply{
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n", true};
        return testsupport::ScriptedReply{testsupport::json_reply(200, R"({"board":"main","scores":[]})"),
                                          false};
    });
    engine::HttpBoardTimeouts timeouts;
    // The limit covers the whole request. A limit on silence alone would not end this one, since a
    // byte arrives about every 100 ms, and 100000 of them would take hours.
    timeouts.total = 1.5;
    std::string error;
    auto board = engine::HttpBoard::create(trickler.url(), error, timeouts);
    ASSERT_TRUE(board) << error;
    board->configure(settings());
    Heard heard;
    listen(*board, heard);
    board->request_top("main", 10);
    // Waiting until the server has read the first request makes sure that it, and not the second,
    // gets the trickled reply.
    ASSERT_TRUE(run_until(*board, [&] { return trickler.requests().size() == 1; }));
    board->request_top("main", 10);
    ASSERT_TRUE(run_until(*board, [&] { return heard.lists.size() == 1; }));
    EXPECT_EQ(failures(), 0u) << "the second request was answered while the first was still stuck";
    ASSERT_TRUE(run_until(*board, [&] { return failures() == 1; }));
    EXPECT_NE(log.back().find("did not answer within 1.5 s"), std::string::npos) << log.back();
    // The one answer heard is the second request's list; the stuck one ends in the log without a
    // signal.
    EXPECT_EQ(heard.count(), 1u);
}

TEST_F(ClientTest, AnAnswerPastItsCapIsAFailureNotAList) {
    // A well-formed list, only far longer than any board sends: the client stops reading at its cap.
    std::string rows;
    // A comma goes before each row but the first, which keeps the JSON valid, so only its length
    // can make the client refuse it. With more than 60 characters a row, 2000 rows exceed 120000,
    // well over 64 KiB.
    for (int i = 0; i < 2000; ++i)
        rows += std::string(i ? "," : "") + R"({"player_name":"Ann12","score":)" + std::to_string(i) +
                R"(,"score_id":"5ea601b5b7de761a"})";
    const std::string huge = R"({"board":"main","scores":[)" + rows + "]}";
    ASSERT_GT(huge.size(), 64u * 1024u);
    // The script refers to `huge` without copying it, which works because `huge` is declared first
    // and so outlives the server.
    testsupport::ScriptedHttpServer server([&huge](int, const std::string&) {
        return testsupport::ScriptedReply{testsupport::json_reply(200, huge), false};
    });
    std::string error;
    auto board = engine::HttpBoard::create(server.url(), error);
    ASSERT_TRUE(board) << error;
    board->configure(settings());
    Heard heard;
    listen(*board, heard);
    board->request_top("main", 10);
    ASSERT_TRUE(run_until(*board, [&] { return failures() >= 1; }));
    EXPECT_TRUE(heard.lists.empty());
    EXPECT_NE(log.back().find("too long"), std::string::npos) << log.back();
}

// Skips the head and the four characters of the blank line, then parses the body with exceptions
// turned off. A body that is not a JSON object, or has no `post_id`, gives an empty string.
std::string post_id_of(const std::string& request) {
    const auto body = nlohmann::json::parse(request.substr(request.find("\r\n\r\n") + 4), nullptr, false);
    return body.is_object() ? body.value("post_id", "") : "";
}

TEST_F(ClientTest, APostIsRetriedUnderItsOneIdentifierAfterAServerFailure) {
    testsupport::ScriptedHttpServer flaky([](int index, const std::string&) {
        // Only the very first request meets the 503; the retry and the later post are both
        // accepted.
        if (index == 0)
            return testsupport::ScriptedReply{testsupport::json_reply(503, R"({"error":"busy"})"), false};
        return testsupport::ScriptedReply{testsupport::json_reply(201, R"({"score_id":"5ea601b5b7de761a"})"),
                                          false};
    });
    std::string error;
    auto board = engine::HttpBoard::create(flaky.url(), error);
    ASSERT_TRUE(board) << error;
    board->configure(settings());
    Heard heard;
    listen(*board, heard);
    board->post_score("main", "Ann12", 300);
    ASSERT_TRUE(run_until(*board, [&] { return heard.posted.size() == 1; }));
    EXPECT_EQ(heard.posted[0], "5ea601b5b7de761a");
    // A failure made good by a retry is not logged.
    EXPECT_EQ(failures(), 0u);
    board->post_score("main", "Ann12", 400);
    ASSERT_TRUE(run_until(*board, [&] { return heard.posted.size() == 2; }));
    const auto requests = flaky.requests();
    // Two posts make three requests: the refused one, its repeat and the second post.
    ASSERT_EQ(requests.size(), 3u);
    const std::string first = post_id_of(requests[0]);
    // The identifier must have 16 to 64 characters, all of them letters, digits, hyphens or
    // underscores.
    EXPECT_GE(first.size(), 16u);
    EXPECT_LE(first.size(), 64u);
    EXPECT_EQ(first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    // With a fresh identifier for each attempt, a board could not tell a repeat from a second
    // score.
    EXPECT_EQ(post_id_of(requests[1]), first) << "the retry repeats the post's identifier";
    EXPECT_NE(post_id_of(requests[2]), first) << "another post has an identifier of its own";
}

}  // namespace
