// The board server's HTTP layer against the real program: idle and slow connections beside a fresh request,
// deadlines, the connection cap, pipelining, strict parsing, CORS, metrics and a shutdown that waits for
// nobody.

#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/board_process.hpp"
#include "support/headless_test_support.hpp"

namespace {

using nlohmann::json;

// Runs the real board server as a child process and talks to it over loopback, partly through an
// HTTP library and partly with hand-written bytes on raw sockets. Each test starts its own server
// on a fresh scratch directory, sends requests built by the fixture's helpers, and judges the
// answers, often together with the server's log lines. A raw connection gathers all it receives in
// one growing buffer, so answers are counted and compared from the beginning of the connection.
// start() has to come first in a test, since the connections need the port of a running server.
const std::string k_key = "HttpKey0123456789abcdefghijklmnopqrstuvw";

// A plain TCP connection to the server, for what an HTTP library would not send.
class RawConnection {
  public:
    // A failed connect is only remembered, not reported, so a test can also expect the refusal, as
    // the shutdown test does with its late connection.
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    // A copy would close the same descriptor a second time. With no move either, tests that hold
    // many connections keep them behind unique_ptr.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    // Makes one send call and succeeds only if the kernel took every byte. MSG_NOSIGNAL turns a
    // write to a connection the server has closed into an error; without it SIGPIPE would end the
    // whole test program.
    bool send(const std::string& bytes) const {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Reads until the server closes or `seconds` pass; what arrived.
    std::string read_all(double seconds = 5.0) {
        // Waits in slices of 50 ms, so the deadline is overrun by about one slice at most.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end && !closed_) read_some(50);
        // Gives the whole buffer since the connection was opened, not just what this call added.
        return received_;
    }
    // Reads until `count` answers have arrived (or `seconds` pass).
    std::string read_answers(size_t count, double seconds = 5.0) {
        // The count is a total over the connection's life. After one answer has been read, the
        // next one is awaited with a count of 2. An answer counts as soon as its status line is in
        // the buffer.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end && !closed_ && answers() < count) read_some(50);
        return received_;
    }
    // True once the server has closed the connection (waiting up to `seconds`).
    bool closed_within(double seconds) {
        // Goes on reading while it waits, because the end of the stream shows up only after the
        // bytes sent before it have been taken. They stay in the buffer for later checks.
        read_all(seconds);
        return closed_;
    }
    size_t answers() const {
        size_t n = 0;
        // Steps over the 9 characters of the match before searching on: a match at 0 continues at
        // 9. An interim 100 Continue has the same beginning and counts as an answer too.
        for (size_t at = 0; (at = received_.find("HTTP/1.1 ", at)) != std::string::npos; at += 9) ++n;
        return n;
    }

  private:
    void read_some(int ms) {
        pollfd p{fd_, POLLIN, 0};
        // A wait without news leaves the state as it was; the loops in the callers decide when to
        // give up.
        if (::poll(&p, 1, ms) <= 0) return;
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        // Zero is an orderly close and a negative result a broken connection, such as a reset;
        // both count as closed by the server.
        if (n <= 0) {
            closed_ = true;
            return;
        }
        received_.append(buf, static_cast<size_t>(n));
    }

    int fd_ = -1;
    bool connected_ = false;
    // Never goes back to false, so later reads return at once with what has already arrived.
    bool closed_ = false;
    std::string received_;
};

// GoogleTest builds a new fixture object for each test, so no test sees the server, port or scores
// of another.
class BoardHttp : public ::testing::Test {
  protected:
    void TearDown() override {
        // The server has to end before its directory is removed, as its database lies in there.
        // The directory name is still empty if start() never ran.
        server.process().stop();
        if (!dir.empty()) testsupport::remove_scratch_dir(dir);
    }
    // Returns nothing because ASSERT_TRUE can only be used in a void function. The extra options
    // follow the common ones on the command line.
    void start(std::vector<std::string> extra = {}) {
        dir = testsupport::make_scratch_dir("quorvel-board-http");
        std::vector<std::string> args = {"--db", dir + "/scores.sqlite", "--posts-per-minute", "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(server.start(dir, args, {"QUORVEL_BOARD_API_KEY=" + k_key}));
    }
    std::string keyed_get(const std::string& path) const {
        return "GET " + path + " HTTP/1.1\r\nHost: board\r\nX-Api-Key: " + k_key + "\r\n\r\n";
    }
    // The extra fields go in between two others, so each must bring its own line end. The length
    // is counted in bytes from the body, which keeps the framing right for any text.
    std::string keyed_post(const std::string& body, const std::string& extra_fields = "") const {
        return "POST /v1/boards/main/scores HTTP/1.1\r\nHost: board\r\nX-Api-Key: " + k_key +
               "\r\nContent-Type: application/json\r\n" + extra_fields +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    bool log_has(const std::string& text) const {
        for (const auto& line : server.log_lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // The log comes from another process and may lag behind the answer on the socket, so it is
    // looked at every 20 ms. The last look after the loop catches a line that came during the
    // final sleep.
    bool wait_for_log(const std::string& text, double seconds = 5.0) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!log_has(text) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return log_has(text);
    }

    testsupport::BoardProcess server;
    std::string dir;
};

TEST_F(BoardHttp, IdleAndSlowConnectionsNeverKeepAFreshRequestWaiting) {
    start();
    // Far more connections than the server has worker threads, none of them finishing a request.
    std::vector<std::unique_ptr<RawConnection>> held;
    // Indexes 0 to 199 stay silent and 200 to 249 are the slow ones; the rounds below rely on that
    // order when they feed only the slow ones.
    for (int i = 0; i < 200; ++i) held.push_back(std::make_unique<RawConnection>(server.port));
    for (int i = 0; i < 50; ++i) {
        auto slow = std::make_unique<RawConnection>(server.port);
        // The blank line that ends a header is left out, so this request is never complete.
        slow->send("GET /v1/boards/main/top HTTP/1.1\r\nHost: board\r\n");
        held.push_back(std::move(slow));
    }
    for (const auto& c : held) ASSERT_TRUE(c->connected());
    httplib::Client fresh(server.url());
    // Turns a server whose threads are all held up into a failed check after 5 seconds instead of
    // a test that hangs.
    fresh.set_read_timeout(5, 0);
    for (int round = 0; round < 3; ++round) {
        // One more header field each round keeps the slow connections active without finishing
        // them, so the fresh requests compete with clients that are really sending.
        for (size_t i = 200; i < held.size(); ++i) held[i]->send("X-Slow: " + std::to_string(round) + "\r\n");
        auto health = fresh.Get("/v1/health");
        ASSERT_TRUE(health) << "round " << round;
        EXPECT_EQ(health->status, 200);
        auto top = fresh.Get("/v1/boards/main/top", {{"X-Api-Key", k_key}});
        ASSERT_TRUE(top);
        EXPECT_EQ(top->status, 200);
    }
}

TEST_F(BoardHttp, HeadersAndBodiesHaveDeadlinesAndIdleConnectionsTheirOwn) {
    start({"--header-timeout", "1", "--body-timeout", "1", "--idle-timeout", "3"});
    RawConnection slow_header(server.port);
    slow_header.send("GET /v1/health HTTP/1.1\r\nHost: board\r\n");
    RawConnection slow_body(server.port);
    const std::string post = keyed_post(R"({"player_name":"Ann12","score":5})");
    // The header announces the full length but the last 10 bytes are held back, so the server is
    // left waiting for the body.
    slow_body.send(post.substr(0, post.size() - 10));
    RawConnection idle(server.port);
    // Both deadlines have been running side by side since the connections were opened, so the
    // second check needs less time than the first.
    EXPECT_TRUE(slow_header.closed_within(4.0));
    EXPECT_TRUE(slow_body.closed_within(2.0));
    EXPECT_TRUE(wait_for_log("refused 408 GET /v1/health from 127.0.0.1: the request header took too long"));
    EXPECT_TRUE(
        wait_for_log("refused 408 POST /v1/boards/main/scores from 127.0.0.1: the request body took"));
    // The idle one is given its own, longer time, and still serves a request within it.
    ASSERT_TRUE(idle.send(keyed_get("/v1/boards/main/top")));
    // The one-second header deadline must not run against a connection that has sent nothing yet,
    // or this request would find it closed.
    EXPECT_EQ(idle.read_answers(1).rfind("HTTP/1.1 200", 0), 0u);
    // After its answer the connection is idle again, and the 3 seconds of the idle time-out fit
    // into the 5 allowed here.
    EXPECT_TRUE(idle.closed_within(5.0));
}

TEST_F(BoardHttp, PastTheCapTheLongestIdleConnectionMakesRoom) {
    start({"--max-connections", "10"});
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 10; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server.port));
        // Each serves one request first, so the server has surely seen them all, in this order.
        idle.back()->send(keyed_get("/v1/health"));
        ASSERT_EQ(idle.back()->read_answers(1).rfind("HTTP/1.1 200", 0), 0u) << i;
    }
    // The eleventh connection with a cap of ten: it can only be served if one of the idle ones
    // gives way.
    RawConnection newcomer(server.port);
    newcomer.send(keyed_get("/v1/boards/main/top"));
    EXPECT_EQ(newcomer.read_answers(1).rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_TRUE(idle.front()->closed_within(2.0)) << "the oldest idle connection was closed";
    // Expecting no close means waiting the full time, so it is kept short.
    EXPECT_FALSE(idle.back()->closed_within(0.2)) << "the newest idle connection stays";
}

TEST_F(BoardHttp, PipelinedRequestsAreAllAnsweredInOrder) {
    start();
    RawConnection c(server.port);
    // All four requests leave in one send, so the server finds the later ones already waiting
    // while it works on the first.
    c.send(keyed_post(R"({"player_name":"Ann12","score":300})") + keyed_get("/v1/boards/main/top") +
           "GET /v1/boards/main/nothing HTTP/1.1\r\nHost: board\r\nX-Api-Key: " + k_key + "\r\n\r\n" +
           "GET /v1/health HTTP/1.1\r\nHost: board\r\n\r\n");
    const std::string answers = c.read_answers(4);
    ASSERT_EQ(c.answers(), 4u) << answers;
    // Each marker stands for one answer: the stored post, the list that already holds it, the
    // unknown path and the health check. Finding Ann in the list also shows that the post was
    // finished before the next request was handled.
    const size_t posted = answers.find("HTTP/1.1 201");
    const size_t listed = answers.find("\"player_name\":\"Ann12\"");
    const size_t missing = answers.find("HTTP/1.1 404");
    const size_t healthy = answers.find("\"status\":\"ok\"");
    EXPECT_LT(posted, listed);
    EXPECT_LT(listed, missing);
    EXPECT_LT(missing, healthy);
    // A missing marker gives npos, the largest size_t. The chain above fails if one of the first
    // three is missing, but a missing last one would pass it, so it is checked by itself.
    EXPECT_NE(healthy, std::string::npos);
}

TEST_F(BoardHttp, AClientThatAsksBeforeSendingItsBodyIsToldToGoOnOrRefusedAtOnce) {
    start();
    const std::string body = R"({"player_name":"Ann12","score":300})";
    // Stops before the blank line so that each case below can add its own Content-Length.
    const std::string head = "POST /v1/boards/main/scores HTTP/1.1\r\nHost: board\r\nX-Api-Key: " + k_key +
                             "\r\nContent-Type: application/json\r\nExpect: 100-continue\r\n";
    {
        // Nothing of the body is sent until the server says so.
        RawConnection c(server.port);
        c.send(head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n");
        const std::string go_on = c.read_answers(1);
        EXPECT_EQ(go_on.rfind("HTTP/1.1 100 Continue\r\n\r\n", 0), 0u) << go_on;
        c.send(body);
        // Asks for two because the interim 100 is already in the buffer as the first.
        const std::string answers = c.read_answers(2);
        EXPECT_NE(answers.find("HTTP/1.1 201"), std::string::npos) << answers;
    }
    {
        // A body over the limit is refused before the client sends it.
        RawConnection c(server.port);
        // Announces a million bytes and sends none, so the refusal can rest only on the announced
        // length.
        c.send(head + "Content-Length: 1000000\r\n\r\n");
        const std::string answer = c.read_answers(1);
        EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
    }
}

TEST_F(BoardHttp, AmbiguousFramingIsRefusedAndEndsTheConnection) {
    start();
    const std::string body = R"({"player_name":"Ann12","score":5})";
    // Ends after the key field and leaves the framing to each case. The key is valid, so a refusal
    // cannot come from a missing one.
    const std::string start_line =
        "POST /v1/boards/main/scores HTTP/1.1\r\nHost: board\r\nX-Api-Key: " + k_key + "\r\n";
    const std::string length = std::to_string(body.size());
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    };
    // Two lengths could be read in two ways: the body here has 33 bytes, and a reader that
    // believed the 3 would take the other 30 for the start of a new request. The last cases are
    // refused for their size or because they are not HTTP at all.
    const std::vector<Case> cases = {
        {"two different lengths",
         start_line + "Content-Length: " + length + "\r\nContent-Length: 3\r\n\r\n" + body, "HTTP/1.1 400"},
        {"the same length twice",
         start_line + "Content-Length: " + length + "\r\nContent-Length: " + length + "\r\n\r\n" + body,
         "HTTP/1.1 400"},
        {"a signed length", start_line + "Content-Length: +" + length + "\r\n\r\n" + body, "HTTP/1.1 400"},
        {"a length in hex", start_line + "Content-Length: 0x22\r\n\r\n" + body, "HTTP/1.1 400"},
        {"length and chunked",
         start_line + "Content-Length: " + length + "\r\nTransfer-Encoding: chunked\r\n\r\n22\r\n" + body +
             "\r\n0\r\n\r\n",
         "HTTP/1.1 400"},
        {"chunked and length",
         start_line + "Transfer-Encoding: chunked\r\nContent-Length: " + length + "\r\n\r\n22\r\n" + body +
             "\r\n0\r\n\r\n",
         "HTTP/1.1 400"},
        {"a header of 20 KB", start_line + "X-Pad: " + std::string(20000, 'p') + "\r\n\r\n", "HTTP/1.1 431"},
        {"an address of 3 KB", "GET /v1/health?" + std::string(3000, 'q') + " HTTP/1.1\r\nHost: b\r\n\r\n",
         "HTTP/1.1 414"},
        {"not HTTP", "HELLO THERE\r\n\r\n", "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        RawConnection raw(server.port);
        // A request after the refused one must not be read as one.
        raw.send(c.request + "GET /v1/health HTTP/1.1\r\nHost: board\r\n\r\n");
        // Returns as soon as the server closes, so the full 3 seconds pass only if it keeps the
        // connection open.
        const std::string answer = raw.read_all(3.0);
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.what << ": " << answer.substr(0, 60);
        // Exactly one answer means that the health request sent behind the refused one was not
        // served.
        EXPECT_EQ(raw.answers(), 1u) << c.what;
        EXPECT_NE(answer.find("\"error\""), std::string::npos) << c.what;
    }
    httplib::Client client(server.url());
    auto top = client.Get("/v1/boards/main/top", {{"X-Api-Key", k_key}});
    ASSERT_TRUE(top);
    EXPECT_EQ(json::parse(top->body)["scores"], json::array()) << "no refused post was stored";
    EXPECT_TRUE(
        wait_for_log("refused 400 POST /v1/boards/main/scores from 127.0.0.1: more than one Content-Length"));
}

TEST_F(BoardHttp, ShutdownFinishesTheRequestInFlightAndWaitsForNoIdleClient) {
    start();
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 20; ++i) idle.push_back(std::make_unique<RawConnection>(server.port));
    RawConnection slow(server.port);
    slow.send("GET /v1/health HTTP/1.1\r\nHost: board\r\n");
    RawConnection in_flight(server.port);
    const std::string post = keyed_post(R"({"player_name":"Ann12","score":5})");
    // With 3 bytes of the body missing, the request has begun but cannot be answered before the
    // signal arrives.
    in_flight.send(post.substr(0, post.size() - 3));
    // Gives the server time to read the unfinished request, so that it counts as in flight and not
    // as one more idle connection.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.process().signal(SIGTERM);
    in_flight.send(post.substr(post.size() - 3));
    EXPECT_EQ(in_flight.read_answers(1).rfind("HTTP/1.1 201", 0), 0u) << "the request in flight was answered";
    // The server ends by itself, slow and idle clients or not; stop() below would otherwise wait for it.
    EXPECT_TRUE(server.process().exited_within(5.0)) << "the server was still running 5 s after SIGTERM";
    // The process is gone by now and the system has closed its sockets, so a short wait is enough.
    for (const auto& c : idle) EXPECT_TRUE(c->closed_within(0.1));
    RawConnection late(server.port);
    EXPECT_FALSE(late.connected()) << "a stopped server accepts nothing";
}

TEST_F(BoardHttp, ListedOriginsGetCorsAndTheirPreflightOthersNothing) {
    start({"--allow-origin", "https://play.quorvel.example", "--allow-origin", "http://localhost:8000"});
    httplib::Client client(server.url());
    for (const std::string origin : {"https://play.quorvel.example", "http://localhost:8000"}) {
        // Sent without a key, as a browser does not put the page's own fields into a preflight,
        // only their names.
        auto preflight = client.Options("/v1/boards/main/scores",
                                        {{"Origin", origin},
                                         {"Access-Control-Request-Method", "POST"},
                                         {"Access-Control-Request-Headers", "x-api-key, content-type"}});
        ASSERT_TRUE(preflight) << origin;
        EXPECT_EQ(preflight->status, 204) << origin;
        EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), origin);
        EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("X-Api-Key"),
                  std::string::npos);
        EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"),
                  std::string::npos);
        auto top = client.Get("/v1/boards/main/top", {{"Origin", origin}, {"X-Api-Key", k_key}});
        ASSERT_TRUE(top);
        EXPECT_EQ(top->status, 200);
        EXPECT_EQ(top->get_header_value("Access-Control-Allow-Origin"), origin);
        // A refusal is readable by the page too, so it can tell the player why.
        auto refused = client.Get("/v1/boards/main/top", {{"Origin", origin}});
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 401);
        EXPECT_EQ(refused->get_header_value("Access-Control-Allow-Origin"), origin);
    }
    // An origin that is not listed gets its preflight refused, and no field that would let the
    // page go on.
    auto stranger = client.Options("/v1/boards/main/scores", {{"Origin", "https://evil.example"},
                                                              {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->status, 403);
    EXPECT_FALSE(stranger->has_header("Access-Control-Allow-Origin"));
    // An ordinary request from an unlisted origin is checked only for the missing field: without
    // it the browser keeps the answer from the page.
    auto plain =
        client.Get("/v1/boards/main/top", {{"Origin", "https://evil.example"}, {"X-Api-Key", k_key}});
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->has_header("Access-Control-Allow-Origin"));
}

TEST_F(BoardHttp, MetricsCountRequestsRefusalsAndConnections) {
    start();
    httplib::Client client(server.url());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(client.Get("/v1/boards/main/top", {{"X-Api-Key", k_key}}));
    ASSERT_TRUE(client.Get("/v1/boards/main/top"));
    auto metrics = client.Get("/v1/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->status, 200);
    EXPECT_EQ(metrics->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
    const std::string& text = metrics->body;
    // The line end after the number makes the match exact, so 3 cannot match 30. The route is the
    // pattern with {board} in it, not the name of the board.
    EXPECT_NE(text.find("quorvel_board_requests_total{route=\"/v1/boards/{board}/top\",status=\"200\"} 3\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("quorvel_board_refusals_total{kind=\"401 missing or wrong API key\"} 1\n"),
              std::string::npos);
    // Four and not three: the refused request without a key is timed as well.
    EXPECT_NE(text.find("quorvel_board_request_seconds_count{route=\"/v1/boards/{board}/top\"} 4\n"),
              std::string::npos);
    // The one open connection is the one that carries this metrics request.
    EXPECT_NE(text.find("quorvel_board_open_connections 1\n"), std::string::npos);
    EXPECT_NE(text.find("# TYPE quorvel_board_store_errors_total counter\n"), std::string::npos);
}

TEST_F(BoardHttp, AFloodOfRefusalsLeavesAFewLinesThatCountThemAll) {
    start();
    httplib::Client client(server.url());
    constexpr int k_flood = 300;
    for (int i = 0; i < k_flood; ++i)
        ASSERT_TRUE(client.Get("/v1/boards/main/top", {{"X-Api-Key", "wrong"}}));
    size_t lines = 0, counted = 0;
    // Looks up to 60 times at 50 ms, about 3 seconds in all, and stops as soon as all the refusals
    // are accounted for.
    for (int wait = 0; wait < 60 && counted < k_flood; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The log is read from its beginning each time, so both sums start again or earlier lines
        // would be counted twice.
        lines = counted = 0;
        for (const auto& line : server.log_lines()) {
            if (line.find("refused 401 GET /v1/boards/main/top from 127.0.0.1") == std::string::npos)
                continue;
            ++lines;
            // A plain line stands for one refusal; a summary gives its number after the last
            // bracket before this phrase. One plain line and one with "(299 like it in the last
            // second" make 1 + 299 = 300.
            const size_t like = line.rfind(" like it in the last second");
            counted += like == std::string::npos ? 1 : std::stoul(line.substr(line.rfind('(', like) + 1));
        }
    }
    // Equality also catches a summary that counts a refusal already logged on a line of its own.
    EXPECT_EQ(counted, static_cast<size_t>(k_flood));
    EXPECT_LE(lines, 6u) << "at most one line a second, and the count";
}

}  // namespace
