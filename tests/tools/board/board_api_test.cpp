// The board server's REST interface against the real program: keys, answers, hostile input, limits, logs.

#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/board_process.hpp"
#include "support/headless_test_support.hpp"

namespace {

using nlohmann::json;

// Runs the board server as a child process and judges it from outside: by HTTP status, by JSON
// body and by the lines it logs. The fixture gives a test its own scratch folder, database and
// client, and its helpers send keyed requests and add up logged refusals. The two tests that need
// other start-up options run a server of their own. Log checks come after the requests and wait
// for the lines, since these may appear later than the answers. The post allowance is small, so a
// fixture test can have only a few posts accepted in a row.
const std::string k_key = "TestKey0123456789abcdefghijklmnopqrstuvw";

class BoardApi : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testsupport::make_scratch_dir("quorvel-board-api");
        // The burst of 5 is what the 429 test uses up. If the server does not start, the fatal
        // assertion skips the test body, but TearDown still runs.
        ASSERT_TRUE(server.start(dir_,
                                 {"--db", dir_ + "/scores.sqlite", "--posts-per-minute", "60", "--post-burst",
                                  "5", "--board", "main", "--board", "other"},
                                 {"QUORVEL_BOARD_API_KEY=" + k_key}));
        client = std::make_unique<httplib::Client>(server.url());
        // A request left unanswered for five seconds yields an empty Result instead of blocking
        // the run, so callers test the Result before they read it.
        client->set_read_timeout(5, 0);
    }
    void TearDown() override {
        // The client goes first so that it holds no connection while the server stops. The folder
        // goes last because the running server has its database there.
        client.reset();
        server.process().stop();
        testsupport::remove_scratch_dir(dir_);
    }
    httplib::Headers keyed() const { return {{"X-Api-Key", k_key}}; }
    // Sends the body exactly as given, so a test can pass broken JSON or raw bytes.
    httplib::Result post(const std::string& body, const std::string& board = "main") {
        return client->Post(("/v1/boards/" + board + "/scores").c_str(), keyed(), body, "application/json");
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; when no answer
    // comes it returns an empty id and the test carries on.
    std::string post_ok(const std::string& name, long long score) {
        auto r = post(json{{"player_name", name}, {"score", score}}.dump());
        EXPECT_TRUE(r);
        if (!r) return {};
        EXPECT_EQ(r->status, 201) << r->body;
        return json::parse(r->body, nullptr, false).value("score_id", "");
    }
    json get_json(const std::string& path, int expected = 200) {
        auto r = client->Get(path.c_str(), keyed());
        EXPECT_TRUE(r);
        if (!r) return {};
        EXPECT_EQ(r->status, expected) << path << " " << r->body;
        // With exceptions off, a body that is not JSON becomes a discarded value, for which
        // is_object() is false.
        return json::parse(r->body, nullptr, false);
    }
    // The refusals the log accounts for: a line stands for one, or for the count it gives of its kind.
    size_t logged_refusals() const {
        size_t n = 0;
        for (const auto& line : server.log_lines()) {
            if (line.find("refused ") == std::string::npos) continue;
            const size_t like = line.rfind(" like it in the last second");
            // Searching backwards from the phrase finds the bracket nearest before the count,
            // whatever other brackets the line has. For "(3 like it in the last second" the text
            // between the two positions is "3", so the line adds 3; a line without the phrase adds
            // 1.
            const size_t open = line.rfind('(', like);
            n += like == std::string::npos ? 1 : std::stoul(line.substr(open + 1, like - open - 1));
        }
        return n;
    }
    // Waits (a few seconds at most) for the log to account for `expected` refusals; the count it reached.
    size_t refusals_logged(size_t expected) const {
        size_t n = 0;
        // Rereads the whole log up to 60 times, 50 ms apart, about 3 seconds. It stops at the
        // first count that is not below the expected one, so a count already too high is returned
        // as it is and fails the caller's equality check.
        for (int i = 0; i < 60 && (n = logged_refusals()) < expected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return n;
    }

    testsupport::BoardProcess server;
    std::unique_ptr<httplib::Client> client;

  private:
    std::string dir_;
};

TEST_F(BoardApi, PostsComeBackBestFirstWithTheirPlaces) {
    const std::string low = post_ok("Ann12", 300);
    const std::string high = post_ok("Bob37", 1200);
    const std::string tie = post_ok("Cyd55", 300);

    const json top = get_json("/v1/boards/main/top?n=10");
    EXPECT_EQ(top["board"], "main");
    ASSERT_EQ(top["scores"].size(), 3u);
    // Compares the whole object, so an added or missing field fails too.
    EXPECT_EQ(top["scores"][0],
              (json{{"player_name", "Bob37"}, {"score", 1200}, {"score_id", high}, {"verified", false}}));
    // Equal scores keep the order they were posted in.
    EXPECT_EQ(top["scores"][1]["score_id"], low);
    EXPECT_EQ(top["scores"][2]["score_id"], tie);

    EXPECT_EQ(get_json("/v1/boards/main/scores/" + high + "/position")["position"], 1);
    EXPECT_EQ(get_json("/v1/boards/main/scores/" + tie + "/position")["position"], 3);
    // An id of valid form that no score has is answered with 200 and position -1, not with an
    // error.
    EXPECT_EQ(get_json("/v1/boards/main/scores/0123456789abcdef/position")["position"], -1);
    // Only 1200 beats 500, which gives place 2. A score of 300 also gets 2, although the stored
    // 300s hold places 2 and 3: a bare score is placed after the strictly higher ones only.
    EXPECT_EQ(get_json("/v1/boards/main/position?score=500")["position"], 2);
    EXPECT_EQ(get_json("/v1/boards/main/position?score=300")["position"], 2);
    EXPECT_EQ(get_json("/v1/boards/other/top")["scores"], json::array());

    // Sent without the key on purpose: the health check is open to callers that have none.
    auto health = client->Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
}

TEST_F(BoardApi, EveryBoardRequestNeedsTheKeyAndTheKeyIsNeverLogged) {
    // No key, an empty one, the right key with one character more, and one of the right length
    // whose last character alone differs. The last two catch a comparison that stops early.
    const std::vector<httplib::Headers> wrong = {{},
                                                 {{"X-Api-Key", ""}},
                                                 {{"X-Api-Key", k_key + "x"}},
                                                 {{"X-Api-Key", k_key.substr(0, k_key.size() - 1) + "X"}}};
    for (const auto& headers : wrong) {
        auto top = client->Get("/v1/boards/main/top", headers);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->status, 401);
        EXPECT_EQ(json::parse(top->body)["error"], "missing or wrong API key");
        auto posted = client->Post("/v1/boards/main/scores", headers, R"({"player_name":"Ann12","score":5})",
                                   "application/json");
        ASSERT_TRUE(posted);
        EXPECT_EQ(posted->status, 401);
    }
    EXPECT_EQ(get_json("/v1/boards/main/top")["scores"], json::array()) << "a refused post stored nothing";
    // Four sets of headers with one read and one post each make 8 refusals. Waiting for them first
    // means the key search below sees the lines these requests caused.
    EXPECT_EQ(refusals_logged(2 * wrong.size()), 2 * wrong.size());
    // Looks for the first 12 characters only, so a shortened key is found as well. Two of the
    // wrong keys begin the same way, so logging a refused key would also fail.
    for (const auto& line : server.log_lines())
        EXPECT_EQ(line.find(k_key.substr(0, 12)), std::string::npos) << line;
}

TEST_F(BoardApi, HostileInputIsRefusedWithAClearErrorAndOneLogLine) {
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // Cases sit just past a limit where there is one: 21 letters before the digits where 20 pass,
    // and 1000000001 where 1000000000 passes. The huge score is the largest unsigned 64-bit
    // number, too big for a signed one. In the UTF-8 case C3 opens a two-byte character that 28
    // cannot finish. The padded body is otherwise valid, so only its size can bring the 413.
    const std::vector<Case> cases = {
        {"not JSON", "{\"player_name\": ", 400},
        {"not an object", "[1, 2]", 400},
        {"no name", R"({"score": 5})", 400},
        {"name not a text", R"({"player_name": 7, "score": 5})", 400},
        {"no suffix", R"({"player_name": "Ann", "score": 5})", 400},
        {"one digit", R"({"player_name": "Ann7", "score": 5})", 400},
        {"suffix only", R"({"player_name": "37", "score": 5})", 400},
        {"nickname of 21", R"({"player_name": "ABCDEFGHIJKLMNOPQRSTU37", "score": 5})", 400},
        {"control character", "{\"player_name\": \"An\\u0007n37\", \"score\": 5}", 400},
        {"line break", "{\"player_name\": \"An\\nn37\", \"score\": 5}", 400},
        {"invalid UTF-8", std::string("{\"player_name\": \"An\xC3\x28n37\", \"score\": 5}"), 400},
        {"score a text", R"({"player_name": "Ann37", "score": "5"})", 400},
        {"score fractional", R"({"player_name": "Ann37", "score": 5.5})", 400},
        {"score negative", R"({"player_name": "Ann37", "score": -1})", 400},
        {"score too big", R"({"player_name": "Ann37", "score": 1000000001})", 400},
        {"score huge", R"({"player_name": "Ann37", "score": 18446744073709551615})", 400},
        {"body over 4 KB",
         R"({"player_name": "Ann37", "score": 5, "pad": ")" + std::string(5000, 'x') + "\"}", 413},
    };
    // These 17 posts far exceed the burst of 5, yet each must get its own status and not 429, so
    // refused bodies must not use up the allowance.
    for (const auto& c : cases) {
        auto r = post(c.body);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what;
        const json error = json::parse(r->body, nullptr, false);
        EXPECT_TRUE(error.is_object() && error["error"].is_string()) << c.what << ": " << r->body;
    }
    struct Query {
        std::string path;
        int status;
    };
    // The encoded id decodes to x' OR 1=1 and must fail as malformed, not be looked up. An unknown
    // path under a valid board is the one 404 here.
    const std::vector<Query> queries = {
        {"/v1/boards/main/top?n=0", 400},
        {"/v1/boards/main/top?n=-3", 400},
        {"/v1/boards/main/top?n=ten", 400},
        {"/v1/boards/main/position?score=", 400},
        {"/v1/boards/main/position?score=1e3", 400},
        {"/v1/boards/main/position?score=1000000001", 400},
        {"/v1/boards/main/scores/x%27%20OR%201=1/position", 400},
        {"/v1/boards/ma%20in/top", 400},
        {"/v1/boards/main/nothing", 404},
    };
    for (const auto& q : queries) {
        const json error = get_json(q.path, q.status);
        EXPECT_TRUE(error.is_object() && error.contains("error")) << q.path;
    }
    // 17 bodies and 9 queries must give exactly 26 refusals, so one logged twice fails like one
    // left out.
    EXPECT_EQ(refusals_logged(cases.size() + queries.size()), cases.size() + queries.size());
    // The names that passed the rules and the boundaries stay accepted.
    post_ok("ABCDEFGHIJKLMNOPQRST37", 1'000'000'000);
    // Letters outside ASCII, a space inside the name and the lowest score, 0, are all allowed.
    post_ok("Ёжик Вася42", 0);
    EXPECT_EQ(get_json("/v1/boards/main/top")["scores"].size(), 2u);
}

TEST_F(BoardApi, NamesThatHideOrReorderTheirCharactersAreRefusedAndOthersComposed) {
    struct Case {
        const char* what;
        std::string name;
        const char* reason;
    };
    // Names as JSON escapes, the way a client may send them.
    const std::vector<Case> refused = {
        {"right-to-left override", "Ann\\u202Eevil12", "invisible or reordering character (U+202E)"},
        {"left-to-right isolate", "Ann\\u2066x12", "invisible or reordering character (U+2066)"},
        {"zero-width space", "An\\u200Bn12", "invisible or reordering character (U+200B)"},
        {"byte order mark", "\\uFEFFAnn12", "invisible or reordering character (U+FEFF)"},
        {"tag character", "Ann\\uDB40\\uDC4112", "invisible or reordering character (U+E0041)"},
        {"private use", "Ann\\uE00012", "private-use character (U+E000)"},
        {"next line", "Ann\\u008512", "control character"},
    };
    for (const auto& c : refused) {
        // The body is joined by hand because dump() would escape the backslashes again. The tag
        // character needs a surrogate pair: DB40 and DC41 together make U+E0041.
        auto r = post("{\"player_name\": \"" + c.name + "\", \"score\": 5}");
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, 400) << c.what;
        EXPECT_NE(json::parse(r->body)["error"].get<std::string>().find(c.reason), std::string::npos)
            << c.what << ": " << r->body;
    }
    // "e" and a combining acute accent is stored as the one character "é", so both spellings are one name.
    post_ok(
        "Jose\xCC\x81"
        "12",
        40);
    // The literal is split before 12 because 1 and 2 are hex digits and would otherwise be read as
    // part of the \xA9 escape.
    post_ok(
        "Jos\xC3\xA9"
        "12",
        30);
    const json top = get_json("/v1/boards/main/top");
    ASSERT_EQ(top["scores"].size(), 2u);
    EXPECT_EQ(top["scores"][0]["player_name"],
              "Jos\xC3\xA9"
              "12");
    EXPECT_EQ(top["scores"][1]["player_name"], top["scores"][0]["player_name"]);
    // A well-formed name of a board that does not exist gives 404, while a malformed board name
    // gives 400.
    EXPECT_EQ(get_json("/v1/boards/nowhere/top", 404)["error"], "no such board");
}

TEST(BoardLimits, TopListsAreCappedAtAHundred) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-board-cap");
    testsupport::BoardProcess server;
    // A rate of 0 has to lift the post limit, or the 120 quick posts below would be refused. No
    // board is named either, so "main" must exist by default.
    ASSERT_TRUE(server.start(dir, {"--db", dir + "/s.sqlite", "--posts-per-minute", "0"},
                             {"QUORVEL_BOARD_API_KEY=" + k_key}));
    httplib::Client c(server.url());
    const httplib::Headers keyed = {{"X-Api-Key", k_key}};
    for (int i = 0; i < 120; ++i) {
        auto r = c.Post("/v1/boards/main/scores", keyed, json{{"player_name", "P10"}, {"score", i}}.dump(),
                        "application/json");
        ASSERT_TRUE(r && r->status == 201);
    }
    // Without n the list has 10 entries. Leading zeros are read as decimal, so 007 is 7, and
    // anything above 100 is cut to 100 and not refused, even a number too big for 32 bits.
    for (const auto& [query, expected] :
         std::vector<std::pair<std::string, size_t>>{{"", 10},
                                                     {"?n=1", 1},
                                                     {"?n=007", 7},
                                                     {"?n=100", 100},
                                                     {"?n=101", 100},
                                                     {"?n=999999999", 100},
                                                     {"?n=1000000000000", 100}}) {
        auto r = c.Get(("/v1/boards/main/top" + query).c_str(), keyed);
        ASSERT_TRUE(r && r->status == 200) << query;
        const json top = json::parse(r->body);
        EXPECT_EQ(top["scores"].size(), expected) << query;
        // Scores run from 0 to 119, so 119 must lead however short the list is cut.
        EXPECT_EQ(top["scores"][0]["score"], 119) << query;
    }
    server.process().stop();
    testsupport::remove_scratch_dir(dir);
}

TEST_F(BoardApi, TooManyPostsFromOneClientAreAnsweredWith429) {
    // Takes the whole burst. The rate is 60 a minute, one a second, so the sixth post has to
    // follow at once to be refused.
    for (int i = 0; i < 5; ++i) post_ok("Ann12", 10 + i);
    auto r = post(R"({"player_name": "Ann12", "score": 99})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 429);
    EXPECT_EQ(get_json("/v1/boards/main/top")["scores"].size(), 5u);
    // Reads are never limited.
    for (int i = 0; i < 20; ++i) get_json("/v1/boards/main/top");
    // Only the sixth post was refused; the 20 reads after it add nothing to the count.
    EXPECT_EQ(refusals_logged(1), 1u);
}

TEST(BoardCommandLine, RefusesBadOptionsAndTakesTheKeyFromTheEnvironment) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-board-cli");
    // A port above 65535, an address without a colon, an unknown option and an option without its
    // value. The first list spells out its type so that the loop can deduce the others.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--port", "70000"}, {"--redis", "nocolon"}, {"--bogus"}, {"--db"}}) {
        testsupport::ChildProcess p;
        std::vector<std::string> argv = {testsupport::board_binary()};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_TRUE(p.start(argv, dir + "/cli.log"));
        const int status = p.wait();
        // The exit code means something only after a normal exit, so WIFEXITED is tested first and
        // a crash does not pass as a refusal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args[0];
    }
    testsupport::BoardProcess server;
    ASSERT_TRUE(
        server.start(dir, {"--db", dir + "/s.sqlite"}, {"QUORVEL_BOARD_API_KEY=from-the-environment"}));
    httplib::Client c(server.url());
    auto ok = c.Get("/v1/boards/main/top", {{"X-Api-Key", "from-the-environment"}});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    server.process().stop();
    testsupport::remove_scratch_dir(dir);
}

}  // namespace
