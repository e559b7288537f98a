// Scores posted with their runs: a strict reader of the form, a server that stores only the scores its
// replay reaches (in SQLite and in Redis), marks them verified in its top lists and hands their logs out, and
// refuses forged logs with a reason without ever falling over.

#include <httplib.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "app/game_app.hpp"
#include "app/launch_options.hpp"
#include "engine/services/http_board.hpp"
#include "engine/services/sqlite_score_store.hpp"
#include "multipart_form.hpp"
#include "run/run_log.hpp"
#include "state/save_container.hpp"
#include "support/board_process.hpp"
#include "support/headless_test_support.hpp"

namespace {

using nlohmann::json;

// Kept as a std::string because it is joined to the environment assignment that hands it to the
// server. Each fixture copies it into args_key, so a test may swap its own copy without touching
// the next test's.
const std::string k_key = "RunsKey0123456789abcdefghijklmnopqrstuv";
// A value that held a line end, two dashes and this text would end its part early, so the tests'
// values come near it but do not contain it. It has no character that needs quoting, so it works
// bare and in quotes.
constexpr const char* k_boundary = "qv-Boundary-7f3a";

// Binary mode keeps the bytes of run logs as written. A file that is missing reads as an empty
// string, just like an empty one, so callers find out when they parse or decode the result.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- the form reader ----

std::string part(const std::string& name, const std::string& value, const std::string& extra = "") {
    // The extra text lands right after the quoted name, so it can add parameters (";
    // filename=...") and, after a line end, whole header lines. Nothing is escaped, which lets the
    // refusal tests build broken parts. part("a", "x") gives the boundary line, the disposition
    // line, an empty line, then x and a line end.
    return std::string("--") + k_boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"" +
           extra + "\r\n\r\n" + value + "\r\n";
}

// The line end that must stand before a boundary comes from the part ahead of it, so this begins
// with the dashes. On its own it would be a form with no fields.
std::string closing() {
    return std::string("--") + k_boundary + "--\r\n";
}

std::string form_type() {
    return std::string("multipart/form-data; boundary=") + k_boundary;
}

TEST(MultipartForm, ReadsEveryFieldOfAWellFormedForm) {
    // Binary bytes with a NUL, line ends and a near-boundary inside the run.
    const char raw[] = "QRUN\0\r\n--not-the-boundary\r\n\xff";
    // The explicit length keeps the NUL inside the run; built from the pointer alone the string
    // would stop after QRUN. The minus one drops the terminator that the compiler adds to the
    // literal.
    const std::string binary(raw, sizeof raw - 1);
    const std::string body =
        part("player_name", "Ann12") +
        part("run", binary, "; filename=\"run.qrun\"\r\nContent-Type: application/octet-stream") +
        part("score", "300") + closing();
    // One body must read the same under both headers. The second varies the letter case, puts
    // another parameter ahead of the boundary and quotes the boundary, all of which the media type
    // syntax allows.
    for (const std::string& type :
         {form_type(), std::string("Multipart/Form-Data; charset=utf-8; boundary=\"") + k_boundary + "\""}) {
        std::string why;
        // The empty braces take the default limits, the same ones that the refusal test below
        // meets with its ninth field.
        const auto form = board::MultipartForm::parse(type, body, why, {});
        ASSERT_TRUE(form) << type << ": " << why;
        // Names come back in the order the parts were sent, so this comparison checks the order as
        // well as the set.
        EXPECT_EQ(form->names(), (std::vector<std::string>{"player_name", "run", "score"}));
        EXPECT_EQ(*form->field("run"), binary);
        EXPECT_EQ(*form->field("score"), "300");
        // A field that was not sent gives a null pointer, which tells it apart from a field sent
        // with an empty value.
        EXPECT_EQ(form->field("post_id"), nullptr);
    }
    std::string why;
    EXPECT_TRUE(board::MultipartForm::parse(form_type(),
                                            part("a", "") + std::string("--") + k_boundary + "--", why, {}))
        << "a closing boundary without its line end";
}

// Each row breaks one rule of the form and names a fragment of the reason it must get. A parser
// that refuses the body for some other cause therefore fails the row too.
TEST(MultipartForm, RefusesWhatIsNotAStrictFormWithAReason) {
    const std::string good = part("score", "1") + closing();
    std::string many;
    // Builds f0 to f8, nine fields that are each well formed, so the count alone is what passes
    // the limit of 8.
    for (int i = 0; i < 9; ++i) many += part("f" + std::to_string(i), "x");
    struct Case {
        const char* what;
        std::string type;
        std::string body;
        std::string reason;
    };
    // Some rows sit just past a limit: 71 bytes of boundary where the multipart standard allows
    // 70, and 65 bytes of field name. The row with a quote in its name sends name="a"b", whose
    // third quote has no partner. The junk row cuts the part's last two bytes and puts the line
    // end back by hand, so that only the text after the boundary is wrong.
    const Case cases[] = {
        {"JSON", "application/json", good, "must be multipart/form-data"},
        {"no boundary", "multipart/form-data", good, "needs a boundary"},
        {"empty boundary", "multipart/form-data; boundary=", good, "needs a boundary"},
        {"boundary too long", "multipart/form-data; boundary=" + std::string(71, 'b'), good,
         "needs a boundary"},
        {"boundary with a control byte", "multipart/form-data; boundary=a\x01z", good, "needs a boundary"},
        {"open quote", "multipart/form-data; boundary=\"abc", good, "must be multipart/form-data"},
        {"empty body", form_type(), "", "does not start with its boundary"},
        {"a preamble", form_type(), "hello\r\n" + good, "does not start with its boundary"},
        {"another boundary", "multipart/form-data; boundary=other", good, "does not start with its boundary"},
        {"bare line feeds", form_type(),
         std::string("--") + k_boundary + "\nContent-Disposition: form-data; name=\"a\"\n\nx\n--" +
             k_boundary + "--\n",
         "does not start with its boundary"},
        {"a field twice", form_type(), part("score", "1") + part("score", "2") + closing(),
         "score is sent twice"},
        {"no disposition", form_type(),
         std::string("--") + k_boundary + "\r\nContent-Type: text/plain\r\n\r\nx\r\n" + closing(),
         "has no Content-Disposition"},
        {"two dispositions", form_type(),
         std::string("--") + k_boundary +
             "\r\nContent-Disposition: form-data; name=\"a\"\r\nContent-Disposition: form-data; "
             "name=\"b\"\r\n\r\n"
             "x\r\n" +
             closing(),
         "two Content-Disposition"},
        {"not form-data", form_type(),
         std::string("--") + k_boundary + "\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\nx\r\n" +
             closing(),
         "must be form-data"},
        {"a name twice in one part", form_type(), part("a", "x", "; name=\"b\"") + closing(),
         "names its field twice"},
        {"a name with a quote", form_type(), part("a\"b", "x") + closing(), "leaves a quote open"},
        {"a name with a space", form_type(), part("a b", "x") + closing(), "field name must be"},
        {"an empty name", form_type(), part("", "x") + closing(), "field name must be"},
        {"a long name", form_type(), part(std::string(65, 'n'), "x") + closing(), "field name must be"},
        {"a header line without a colon", form_type(),
         std::string("--") + k_boundary +
             "\r\nContent-Disposition: form-data; name=\"a\"\r\nnonsense\r\n\r\nx\r\n" + closing(),
         "malformed header line"},
        {"a header that never ends", form_type(),
         std::string("--") + k_boundary + "\r\nContent-Disposition: form-data; name=\"a\"\r\n",
         "header does not end"},
        {"a huge part header", form_type(),
         std::string("--") + k_boundary + "\r\nContent-Disposition: form-data; name=\"a\"\r\nX-Pad: " +
             std::string(2000, 'p') + "\r\n\r\nx\r\n" + closing(),
         "header is too large"},
        {"a value that never ends", form_type(),
         std::string("--") + k_boundary + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nxyz",
         "does not end with the boundary"},
        {"no closing boundary", form_type(), part("a", "x"), "does not end with the boundary"},
        {"bytes after the end", form_type(), good + "trailing", "bytes follow the closing boundary"},
        {"junk after a boundary", form_type(),
         part("a", "x").substr(0, part("a", "x").size() - 2) + "\r\n--" + k_boundary + "junk",
         "followed by neither a part nor the end"},
        {"too many fields", form_type(), many + closing(), "more than 8 fields"},
    };
    // EXPECT is used rather than ASSERT so that one failing row does not hide the rows after it;
    // the row's label goes into each message.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(board::MultipartForm::parse(c.type, c.body, why, {})) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

// Cut, flipped and spliced forms either read or are refused with a reason: never a crash, never a hang.
TEST(MultipartForm, SurvivesRandomDamage) {
    // The run is 300 equal bytes, so many of the random changes fall inside a value and others hit
    // headers and boundaries. Both kinds are wanted: the first tends to leave a readable form, the
    // second a broken one.
    const std::string good = part("player_name", "Ann12") + part("score", "300") +
                             part("run", std::string(300, '\x7f'), "; filename=\"r.qrun\"") + closing();
    // The seed is fixed, so a round number in a failure message leads back to the same damaged
    // body when the same build runs again.
    std::mt19937 random(27);
    for (int round = 0; round < 3000; ++round) {
        std::string body = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        // The positions below are taken modulo the body's size, so the loop has to stop if erasing
        // ever leaves nothing: a modulo by zero is undefined.
        for (int i = 0; i < changes && !body.empty(); ++i) {
            const size_t at = random() % body.size();
            switch (random() % 3) {
                case 0:
                    body[at] = static_cast<char>(random());
                    break;
                case 1:
                    // Removes 0 to 15 bytes. A count that reaches past the end is clamped by the
                    // string, so a position near the end needs no check.
                    body.erase(at, random() % 16);
                    break;
                default:
                    // Copies up to 23 bytes from elsewhere in the body, which can duplicate pieces
                    // of boundaries and headers in places where they do not belong.
                    body.insert(at, body.substr(random() % body.size(), random() % 24));
                    break;
            }
        }
        std::string why;
        // A damaged form may still be a valid one, for instance when only a byte of a value
        // changed, so acceptance is not judged. What is checked is that a refusal comes with a
        // reason.
        if (!board::MultipartForm::parse(form_type(), body, why, {})) {
            EXPECT_FALSE(why.empty()) << "round " << round;
        }
    }
}

// ---- the server ----

// One real run for the whole suite: the pilot plays STORY on a trained save until K ends it at frame 4000.
class RecordedRun {
  public:
    // The static local is built on the first call and shared from then on, so the game is played
    // once per test process, and not at all when only the form or SQLite tests are selected.
    static const RecordedRun& get() {
        static const RecordedRun run;
        return run;
    }
    // The log file exactly as the game wrote it. It stays empty if the child produced no file, and
    // the tests post these bytes unchanged, so that they can be compared with what the server
    // hands back.
    std::string bytes;
    // The decoded form of the bytes. It keeps its default values when decoding fails, which the
    // fixture's SetUp catches by asking for a death frame and a score above zero.
    quorvel::RunLog log;

  private:
    RecordedRun() {
        const std::string dir = testsupport::make_scratch_dir("quorvel-runs-record");
        std::filesystem::create_directories(dir + "/data");
        // The stream is a temporary, so it is closed and flushed at the end of the statement,
        // before the child that reads the file is forked.
        std::ofstream(dir + "/data/quorvel_saves.json")
            << R"({"WAS_TRAINING_SHOWED": true, "TOTAL_SCORE": 2600, "SHIELD_LEVEL": 2, "START_SHIELD_QUANTITY": 2})";
        std::ofstream(dir + "/end.txt") << "4000 key K down\n4001 key K up\n";
        // The game runs in a child so that its global state, its alarm and its redirected output
        // stay out of the test process. The child leaves through _exit, which skips the exit
        // handlers and buffered output it inherited from the test runner.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(240);
            // With both streams sent to /dev/null the game's output does not mix with the test
            // report. Exit code 3 marks a failed redirection, and 2 below marks launch options
            // that did not parse.
            if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
                ::_exit(3);
            // The seed, mode, pilot and input script are all fixed, so the recording does not
            // depend on the wall clock or a player. The frame limit of 4200 leaves 200 frames
            // after the K press at 4000 for the run to end and the log to be written.
            const std::vector<std::string> args{"quorvel",        "--headless",  "--ads",          "none",
                                                "--data-dir",     dir + "/data", "--scene",        "run",
                                                "--mode",         "STORY",       "--seed",         "12",
                                                "--frames",       "4200",        "--autoplay",     "--input",
                                                dir + "/end.txt", "--record",    dir + "/run.qrun"};
            // The array holds pointers into the strings of args, so args must stay alive and
            // unchanged while the options are parsed.
            std::vector<const char*> argv;
            for (const auto& a : args) argv.push_back(a.c_str());
            LaunchParse parsed = parse_launch_options(static_cast<int>(argv.size()), argv.data());
            ::_exit(parsed.options ? run_game(*parsed.options) : 2);
        }
        // The exit status is not examined. A child that failed shows up as a file that is missing
        // or cannot be decoded, and so as an empty log.
        int status = 0;
        ::waitpid(pid, &status, 0);
        bytes = read_all(dir + "/run.qrun");
        std::string why;
        if (auto decoded = quorvel::RunLog::decode(bytes, why)) log = *decoded;
        testsupport::remove_scratch_dir(dir);
    }
};

// What the tests keep of a reply. A status of 0 means that no HTTP response came at all, and body
// is then null. When the reply is not JSON, as with a downloaded log, raw is the field to compare.
struct Answer {
    int status = 0;
    json body;
    std::string raw;
    std::string content_type;
    std::string retry_after;
};

// Each test gets its own directory and server and runs once per store. SetUp does not start the
// server: a test calls start() itself, after choosing its arguments and, for the game's own tests,
// replacing args_key.
class BoardRuns : public ::testing::TestWithParam<const char*> {
  protected:
    // A failed ASSERT here skips the test body, so no test works with an empty recording. TearDown
    // still runs and removes the directory, which is why that is made first.
    void SetUp() override {
        dir = testsupport::make_scratch_dir("quorvel-board-runs");
        ASSERT_GT(run().log.death_frame, 0) << "the run was not recorded";
        ASSERT_GT(run().log.score, 0);
    }
    // The server goes down before the Redis it talks to, and both before the directory that holds
    // their files. A Redis port of zero means that the test did not start one.
    void TearDown() override {
        server.process().stop();
        if (redis.port) redis.process().stop();
        testsupport::remove_scratch_dir(dir);
    }
    static const RecordedRun& run() { return RecordedRun::get(); }
    bool on_redis() const { return std::string(GetParam()) == "redis"; }

    void start(std::vector<std::string> args) {
        // Tests send many posts in a row from one address, so the per-minute limit is set to zero;
        // otherwise replies about the rate could take the place of the ones under test.
        args.insert(args.end(), {"--posts-per-minute", "0"});
        if (on_redis()) {
            ASSERT_TRUE(redis.start(dir, true));
            args.insert(args.end(), {"--redis", redis.address()});
        } else {
            args.insert(args.end(), {"--db", dir + "/board.sqlite"});
        }
        // The key travels in the environment and is read from args_key at this moment, so changing
        // args_key later would only make the requests disagree with the server.
        ASSERT_TRUE(server.start(dir, args, {"QUORVEL_BOARD_API_KEY=" + args_key}));
    }

    Answer answer_of(const httplib::Result& r) const {
        Answer a;
        if (!r) return a;
        a.status = r->status;
        a.raw = r->body;
        // Passing false turns parse exceptions off: a body that is not JSON gives a discarded
        // value and the test goes on to its own checks.
        a.body = json::parse(r->body, nullptr, false);
        a.content_type = r->get_header_value("Content-Type");
        a.retry_after = r->get_header_value("Retry-After");
        return a;
    }
    // The score is text, not a number, so that a test can send values such as "12.5" or "-5". An
    // empty post_id leaves the field out of the form instead of sending it empty.
    Answer post_run(const std::string& name, const std::string& score, const std::string& bytes,
                    const std::string& post_id = "") const {
        httplib::MultipartFormDataItems items = {{"player_name", name, "", ""},
                                                 {"score", score, "", ""},
                                                 {"run", bytes, "run.qrun", "application/octet-stream"}};
        if (!post_id.empty()) items.push_back({"post_id", post_id, "", ""});
        return post_form(items);
    }
    Answer post_form(const httplib::MultipartFormDataItems& items) const {
        httplib::Client c(server.url());
        // The reply to a run comes after its replay, and posts may wait behind others, so the
        // client is given 20 seconds.
        c.set_read_timeout(20, 0);
        return answer_of(c.Post("/v1/boards/main/runs", {{"X-Api-Key", args_key}}, items));
    }
    // Sends a body and content type exactly as given, for requests that the library's form builder
    // would not produce.
    Answer post_raw(const std::string& type, const std::string& body) const {
        httplib::Client c(server.url());
        c.set_read_timeout(20, 0);
        return answer_of(c.Post("/v1/boards/main/runs", {{"X-Api-Key", args_key}}, body, type.c_str()));
    }
    Answer get(const std::string& path) const {
        httplib::Client c(server.url());
        c.set_read_timeout(10, 0);
        return answer_of(c.Get(path.c_str(), {{"X-Api-Key", args_key}}));
    }
    Answer post_score(const std::string& name, long long score) const {
        httplib::Client c(server.url());
        return answer_of(c.Post("/v1/boards/main/scores", {{"X-Api-Key", args_key}},
                                json{{"player_name", name}, {"score", score}}.dump(), "application/json"));
    }
    // Counts the log lines that contain the text. Tests compare the count with an exact number or
    // with one taken earlier, which also shows a message that was logged twice.
    int lines_with(const std::string& text) const {
        const auto lines = server.log_lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }

    std::string dir;
    // The key the server is started with: the tests' own, or the game's build key for the game itself.
    std::string args_key = k_key;
    // Declared ahead of the server because members are destroyed in reverse order: the server then
    // goes away before the store it uses.
    testsupport::RedisProcess redis;
    testsupport::BoardProcess server;
};

TEST_P(BoardRuns, AReplayedRunEntersTheBoardVerifiedAndItsLogCanBeWatched) {
    start({"--verify"});
    const Answer health = get("/v1/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body.value("runs", false), true) << health.raw;
    EXPECT_EQ(health.body.value("run_version", ""), run().log.version);

    const std::string score = std::to_string(run().log.score);
    // The post_id makes the post repeatable. The second call below sends the same one and must get
    // the first score_id back.
    const Answer posted = post_run("Ann12", score, run().bytes, "run-post-0123456789abcdef");
    ASSERT_EQ(posted.status, 201) << posted.raw;
    const std::string id = posted.body.value("score_id", "");
    ASSERT_FALSE(id.empty());
    // The same post again (a retry) is stored once.
    const Answer again = post_run("Ann12", score, run().bytes, "run-post-0123456789abcdef");
    EXPECT_EQ(again.status, 201);
    EXPECT_EQ(again.body.value("score_id", ""), id);

    // Here the run is genuine and only the claim is wrong, by one point. The reply must carry the
    // replayed score as a number and in its text, and the default of -1 makes a missing number
    // fail.
    const Answer raised = post_run("Bob37", std::to_string(run().log.score + 1), run().bytes);
    EXPECT_EQ(raised.status, 422) << raised.raw;
    EXPECT_EQ(raised.body.value("replayed_score", -1), run().log.score);
    EXPECT_NE(raised.body.value("error", "").find("reaches " + score), std::string::npos) << raised.raw;
    // Exactly one line is expected, so neither the good post nor its retry may have logged a
    // mismatch.
    EXPECT_EQ(lines_with("the run's replay does not match its post"), 1);
    EXPECT_EQ(lines_with("refused 422 POST /v1/boards/main/runs"), 1);

    // A plain score cannot enter a board of replayed runs.
    const Answer plain = post_score("Cyd55", 1'000'000);
    EXPECT_EQ(plain.status, 403);
    EXPECT_NE(plain.body.value("error", "").find("/v1/boards/main/runs"), std::string::npos);

    const Answer top = get("/v1/boards/main/top?n=10");
    ASSERT_EQ(top.status, 200);
    // One entry after four posts shows that the retry was not stored again and that the raised
    // claim and the plain score left nothing behind.
    ASSERT_EQ(top.body["scores"].size(), 1u) << top.raw;
    // The whole object is compared, so an additional field in the public list would fail the test
    // just as a wrong value would.
    EXPECT_EQ(
        top.body["scores"][0],
        (json{{"player_name", "Ann12"}, {"score", run().log.score}, {"score_id", id}, {"verified", true}}));

    const Answer log = get("/v1/boards/main/scores/" + id + "/run");
    EXPECT_EQ(log.status, 200);
    EXPECT_EQ(log.content_type, "application/octet-stream");
    // Compared with == inside EXPECT_TRUE so that a failure prints the message and not the binary
    // bytes of two logs.
    EXPECT_TRUE(log.raw == run().bytes) << "the log handed out differs from the log posted";
    // An id that is well formed but unknown gets 404, while one with characters that an id cannot
    // have gets 400.
    EXPECT_EQ(get("/v1/boards/main/scores/0123456789abcdef/run").status, 404);
    EXPECT_EQ(get("/v1/boards/main/scores/not-an-id!/run").status, 400);
}

TEST_P(BoardRuns, WithoutVerifyingTheServerTakesScoresAsBeforeAndOffersNoRuns) {
    start({});
    // The default is the opposite of the expected value, so a health reply without the field fails
    // instead of passing by accident. The verified check below does the same.
    EXPECT_EQ(get("/v1/health").body.value("runs", true), false);
    EXPECT_EQ(post_run("Ann12", std::to_string(run().log.score), run().bytes).status, 404);
    const Answer plain = post_score("Cyd55", 500);
    ASSERT_EQ(plain.status, 201);
    const Answer top = get("/v1/boards/main/top");
    ASSERT_EQ(top.body["scores"].size(), 1u);
    EXPECT_EQ(top.body["scores"][0].value("verified", true), false);
    // The entry exists, but it came without a run, and that too is answered with 404.
    EXPECT_EQ(get("/v1/boards/main/scores/" + plain.body.value("score_id", "") + "/run").status, 404);
}

TEST_P(BoardRuns, ForgedRunsAreRefusedWithAReasonAndTheServerGoesOn) {
    start({"--verify"});
    const quorvel::RunLog& log = run().log;
    // The log and the claim are raised together, so they agree with each other. Only replaying the
    // inputs can show that the score was not reached.
    quorvel::RunLog raised = log;
    raised.score += 1;
    quorvel::RunLog other_version = log;
    other_version.version = "0.9.1";
    quorvel::RunLog aided = log;
    aided.invulnerable = true;
    // A drag that turns, a frame later: the replay strays from the log's checkpoints.
    quorvel::RunLog moved = log;
    {
        // These pointers lead into moved.inputs, so they hold only until the sort below moves its
        // elements. The frame is changed first, and the pointers are not used afterwards.
        std::vector<quorvel::RunInput*> drags;
        for (auto& in : moved.inputs)
            if (in.event && in.event->kind == engine::InputKind::ScreenDrag) drags.push_back(&in);
        // More than ten drags guarantee that the middle one has a predecessor to compare with: 11
        // drags start the search at index 5 and look back at index 4.
        ASSERT_GT(drags.size(), 10u);
        const auto where = [](const quorvel::RunInput* in) {
            return static_cast<const engine::InputEventScreenDrag&>(*in->event).position;
        };
        // Shifting a drag that repeats the position before it might change nothing in the replay.
        // The search therefore begins in the middle of the run and walks on to a drag whose
        // position differs from the previous one.
        std::size_t turn = drags.size() / 2;
        while (turn + 1 < drags.size() && where(drags[turn]) == where(drags[turn - 1])) ++turn;
        ++drags[turn]->frame;
        // The shifted input may now stand ahead of others with a smaller frame, so frame order is
        // restored. The stable sort keeps inputs of one frame in their recorded order, leaving the
        // shift as the one real difference.
        std::stable_sort(
            moved.inputs.begin(), moved.inputs.end(),
            [](const quorvel::RunInput& a, const quorvel::RunInput& b) { return a.frame < b.frame; });
    }
    std::mt19937 random(5);
    // The same 20,000 bytes are sent twice, bare and behind the letters QRUN. Both must be refused
    // as unreadable, and the fixed seed makes each test run send the same bytes.
    std::string noise(20'000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string hostile = "QRUN" + noise;
    // The score that the genuine run reaches. Rows that claim it are honest in the form, so their
    // refusal has to come from the log.
    const std::string score = std::to_string(log.score);
    struct Case {
        const char* what;
        std::string claimed;
        std::string bytes;
        int status;
        std::string reason;
    };
    // The rows separate two kinds of refusal: 422 when the form was read but its run does not hold
    // up, 400 when a field itself is missing, empty or out of range. The empty run belongs to the
    // second kind, as nothing was sent to decode.
    const Case cases[] = {
        {"the log's own score raised", std::to_string(log.score + 1), raised.encode(), 422,
         "the post claims"},
        {"an input moved by a frame", score, moved.encode(), 422, "frame"},
        {"another version", score, other_version.encode(), 422, "recorded by version 0.9.1"},
        {"played invulnerable", score, aided.encode(), 422, "hazards that cannot kill"},
        {"truncated", score, run().bytes.substr(0, run().bytes.size() / 2), 422, "unreadable"},
        {"hostile bytes", score, hostile, 422, "unreadable"},
        {"not a log at all", score, noise, 422, "unreadable"},
        {"an empty run", score, "", 400, "the form needs the field run"},
        {"a negative score", "-5", run().bytes, 400, "score must be a whole number"},
        {"a score past the cap", "1000000001", run().bytes, 400, "score must be a whole number"},
        {"a fractional score", "12.5", run().bytes, 400, "score must be a whole number"},
    };
    for (const Case& c : cases) {
        const Answer a = post_run("Ann12", c.claimed, c.bytes);
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.raw;
        EXPECT_NE(a.body.value("error", "").find(c.reason), std::string::npos) << c.what << ": " << a.raw;
    }
    // The reply must name the score that the replay reached, not the raised one that both the log
    // and the post carry.
    EXPECT_EQ(
        post_run("Ann12", std::to_string(log.score + 1), raised.encode()).body.value("replayed_score", -1),
        log.score);

    // The fields as the route takes them.
    const std::string bytes = run().bytes;
    struct FormCase {
        const char* what;
        httplib::MultipartFormDataItems items;
        std::string reason;
    };
    // Each row omits or spoils one field and leaves the others good, so the reason can be tied to
    // that field. The reordering row puts U+202E, the right-to-left override, inside the name, and
    // the long name has 302 bytes against a limit of 256.
    const FormCase forms[] = {
        {"no name", {{"score", score, "", ""}, {"run", bytes, "r.qrun", ""}}, "needs the field player_name"},
        {"no score",
         {{"player_name", "Ann12", "", ""}, {"run", bytes, "r.qrun", ""}},
         "needs the field score"},
        {"no run", {{"player_name", "Ann12", "", ""}, {"score", score, "", ""}}, "needs the field run"},
        {"a name without its digits",
         {{"player_name", "Ann", "", ""}, {"score", score, "", ""}, {"run", bytes, "r.qrun", ""}},
         "two digits"},
        {"a name that reorders text",
         {{"player_name", "A\u202Enn12", "", ""}, {"score", score, "", ""}, {"run", bytes, "r.qrun", ""}},
         "reordering"},
        {"a bad post_id",
         {{"player_name", "Ann12", "", ""},
          {"score", score, "", ""},
          {"run", bytes, "r.qrun", ""},
          {"post_id", "short", "", ""}},
         "post_id must be"},
        {"an unknown field",
         {{"player_name", "Ann12", "", ""},
          {"score", score, "", ""},
          {"run", bytes, "r.qrun", ""},
          {"admin", "1", "", ""}},
         "unknown field admin"},
        {"a long text field",
         {{"player_name", std::string(300, 'a') + "12", "", ""},
          {"score", score, "", ""},
          {"run", bytes, "r.qrun", ""}},
         "longer than 256 bytes"},
    };
    for (const FormCase& f : forms) {
        const Answer a = post_form(f.items);
        EXPECT_EQ(a.status, 400) << f.what << ": " << a.raw;
        EXPECT_NE(a.body.value("error", "").find(f.reason), std::string::npos) << f.what << ": " << a.raw;
    }
    const Answer json_body = post_raw("application/json", R"({"player_name":"Ann12","score":5})");
    EXPECT_EQ(json_body.status, 400);
    EXPECT_NE(json_body.body.value("error", "").find("multipart/form-data"), std::string::npos);
    // The form also lacks a name and a score, yet the answer must be 413 and not 400: the size of
    // 600 KiB is judged before the fields are.
    const Answer huge = post_raw(form_type(), part("run", std::string(600 * 1024, 'x')) + closing());
    EXPECT_EQ(huge.status, 413) << huge.raw;

    // None of it stored anything, and the server still replays a good run.
    EXPECT_TRUE(get("/v1/boards/main/top").body["scores"].empty());
    EXPECT_EQ(post_run("Ann12", score, bytes).status, 201);
    EXPECT_EQ(get("/v1/health").status, 200);
}

// Replays wait in a bounded queue for the one verifier: past it a post is told to come back.
TEST_P(BoardRuns, AFullVerifierQueueAnswersBusyWithWhenToComeBack) {
    // With one place in the queue and twelve posts sent together, some must find it taken.
    start({"--verify", "--verify-queue", "1"});
    constexpr int k_posts = 12;
    // The vector has its full size before the threads start, so each thread writes to its own
    // element and no lock is needed. Growing it while they run would move the elements under them.
    std::vector<Answer> answers(k_posts);
    std::vector<std::thread> posters;
    for (int i = 0; i < k_posts; ++i)
        posters.emplace_back(
            [&, i] { answers[i] = post_run("Ann12", std::to_string(run().log.score), run().bytes); });
    for (auto& t : posters) t.join();
    int stored = 0, busy = 0;
    for (const Answer& a : answers) {
        if (a.status == 201) ++stored;
        if (a.status == 503) {
            ++busy;
            EXPECT_EQ(a.retry_after, "2");
        }
    }
    // How the twelve divide depends on timing, so only the sum is exact: it shows that no post got
    // another status or no answer. The two checks below ask for at least one of each kind.
    EXPECT_EQ(stored + busy, k_posts);
    EXPECT_GE(stored, 1);
    EXPECT_GE(busy, 1);
    // The posts share a name and a score but carry no post_id, so each accepted one is an entry of
    // its own. Asking for 100 keeps the list from being cut below twelve.
    EXPECT_EQ(get("/v1/boards/main/top?n=100").body["scores"].size(), static_cast<size_t>(stored));
}

// Runs the game headless in a child process; its exit status.
int run_game_process(const std::vector<std::string>& args, const std::string& err_path) {
    // Forked for the same reasons as the recording above, but here errors go to a file that the
    // tests print when the game fails.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(240);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen(err_path.c_str(), "w", stderr))
            ::_exit(3);
        // The shared options come first and the caller's follow. The strings must all be in place
        // before the pointer array is built, since growing the vector later could leave those
        // pointers dangling.
        std::vector<std::string> all{"quorvel", "--headless", "--ads", "none"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<const char*> argv;
        for (const auto& a : all) argv.push_back(a.c_str());
        LaunchParse parsed = parse_launch_options(static_cast<int>(argv.size()), argv.data());
        ::_exit(parsed.options ? run_game(*parsed.options) : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A death by signal is reported as 128 plus the signal's number, as shells do. On Linux a game
    // stopped by the 240-second alarm gives 142, which cannot be mistaken for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What a replay must reproduce of a session's report up to a frame: every milestone with its frame (the
// death, the banked score, events) but the scene changes and the quit, which belong to the session.
json milestones_until(const std::string& report_path, long long last_frame) {
    // A report that is missing or malformed gives an empty list instead of an exception. Two empty
    // lists compare equal, so a caller also has to check that a milestone it expects is there.
    const json r = json::parse(read_all(report_path), nullptr, false);
    json out = json::array();
    if (!r.is_object()) return out;
    for (const auto& m : r["milestones"]) {
        const std::string name = m.value("name", "");
        if (name != "quit" && name != "scene_changed" && m.value("frame", 0LL) <= last_frame)
            out.push_back(m);
    }
    return out;
}

// The game itself: the pilot plays, dies, and the end panel's Publish posts the run through the game's
// client; the board replays it, lists it verified, and the log the game downloads back replays headless to
// the same milestones.
TEST_P(BoardRuns, TheGamePublishesItsRunVerifiedAndDownloadsItToWatch) {
    // Set before start() so that the server accepts the key built into the game, which this test
    // cannot change from outside.
    args_key = QUORVEL_LEADERBOARD_KEY;
    start({"--verify"});
    std::filesystem::create_directories(dir + "/data");
    // The stored name and number together make the posted name: Velantro and 37 are listed as
    // Velantro37, which satisfies the board's rule of two digits at the end.
    std::ofstream(dir + "/data/quorvel_saves.json")
        << R"({"WAS_TRAINING_SHOWED": true, "TOTAL_SCORE": 2600, "PLAYER_NAME": "Velantro", "UNIQ_ID": 37})";
    // Publish is pressed 200 frames after the key that ends the run, once the end panel has had
    // time to appear.
    std::ofstream(dir + "/script.txt") << "4000 key K down\n4001 key K up\n4200 press Publish\n";
    // Frames enough for the post to be replayed and answered while the game runs on (headless frames
    // take microseconds, the replay a few milliseconds).
    ASSERT_EQ(run_game_process({"--data-dir", dir + "/data", "--scene", "run", "--mode", "STORY", "--seed",
                                "12", "--frames", "120000", "--autoplay", "--input", dir + "/script.txt",
                                "--leaderboard", server.url(), "--report", dir + "/session.json"},
                               dir + "/game.err"),
              0)
        << read_all(dir + "/game.err");

    httplib::Client c(server.url());
    const auto listed = c.Get("/v1/boards/main/top", {{"X-Api-Key", args_key}});
    ASSERT_TRUE(listed);
    const json top = json::parse(listed->body, nullptr, false);
    ASSERT_EQ(top["scores"].size(), 1u) << listed->body << "\n" << read_all(dir + "/game.err");
    const json entry = top["scores"][0];
    EXPECT_EQ(entry.value("player_name", ""), "Velantro37");
    EXPECT_EQ(entry.value("verified", false), true);

    // Downloaded through the game's client, as the panel's Watch does.
    std::string error;
    auto board = engine::HttpBoard::create(server.url(), error);
    ASSERT_TRUE(board) << error;
    board->configure({args_key, QUORVEL_LEADERBOARD_GAME, QUORVEL_VERSION_STRING, 1, ""});
    std::string downloaded, failed;
    // Received bytes and failures are kept in locals that the loop below watches, so that either
    // outcome ends the wait.
    board->run_received.connect([&](const std::string& id, const std::string& bytes) {
        EXPECT_EQ(id, entry.value("score_id", ""));
        downloaded = bytes;
    });
    board->run_failed.connect([&](const std::string&, const std::string& why) { failed = why; });
    board->request_run("main", entry.value("score_id", ""));
    // The client makes progress when process() is called, so the test pumps it as the game loop
    // would. 2000 rounds of 5 ms bound the wait to roughly ten seconds, and the ASSERT after it
    // reports a timeout.
    for (int i = 0; i < 2000 && downloaded.empty() && failed.empty(); ++i) {
        board->process(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(downloaded.empty()) << failed;
    std::string why;
    const auto log = quorvel::RunLog::decode(downloaded, why);
    ASSERT_TRUE(log) << why;
    EXPECT_EQ(log->score, entry.value("score", -1LL));

    std::ofstream(dir + "/watched.qrun", std::ios::binary) << downloaded;
    // The replay gets a data directory of its own, so the save and settings left by the first
    // session cannot influence it.
    ASSERT_EQ(run_game_process({"--data-dir", dir + "/watch-data", "--replay", dir + "/watched.qrun",
                                "--report", dir + "/watched.json"},
                               dir + "/watch.err"),
              0)
        << read_all(dir + "/watch.err");
    // The session ran on for many frames after the run, so both reports are cut at the log's last
    // frame before they are compared.
    const json recorded = milestones_until(dir + "/session.json", log->end_frame);
    EXPECT_EQ(milestones_until(dir + "/watched.json", log->end_frame), recorded);
    // Guards against a hollow match of two empty lists: the banked score must be among the
    // milestones, and it must equal the log's.
    EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(), [&](const json& m) {
        return m.value("name", "") == "score_banked" && m.value("detail", "") == std::to_string(log->score);
    })) << recorded.dump();

    // The same client's run post with the score raised by one is refused with the replayed score.
    std::string refusal;
    // The count is taken before the post and the loop waits for it to grow, so the server's own
    // log shows the refusal. The handler sets the text only if the score was stored, which ends
    // the wait early and fails the check.
    const int lines_before = lines_with("the run's replay does not match its post");
    board->score_posted.connect([&](const std::string&) { refusal = "stored"; });
    board->post_run("main", "Velantro37", log->score + 1, downloaded);
    for (int i = 0; i < 2000 && lines_with("the run's replay does not match its post") == lines_before &&
                    refusal.empty();
         ++i) {
        board->process(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(lines_with("the run's replay does not match its post"), lines_before + 1);
}

// Watch on a verified row of the end panel's leaderboard plays the entry's run in the session, marked as a
// replay, and comes back to the menu with the player's own save as it was.
TEST_P(BoardRuns, WatchPlaysTheEntrysRunAndGivesThePlayerTheirOwnGameBack) {
    args_key = QUORVEL_LEADERBOARD_KEY;
    start({"--verify"});
    // Puts the recorded STORY run on the board under another player's name, so that the session
    // has a verified row to watch.
    ASSERT_EQ(post_run("Bob37", std::to_string(run().log.score), run().bytes).status, 201);
    const std::string data = dir + "/data";
    std::filesystem::create_directories(data);
    std::ofstream(data + "/quorvel_saves.json")
        << R"({"WAS_TRAINING_SHOWED": true, "TOTAL_SCORE": 2600, )"
           R"("PLAYER_NAME": "Ann", "UNIQ_ID": 12, "HIGH_SCORE": 5000, )"
           R"("LAST_SCORE": 5000, "LANGUAGE": "en"})";
    // The player's own CHILL run ends, the board is opened and refreshed, and the row's Watch pressed. The
    // headless frames outrun the board: a round that takes longer than the panel's limit of frame time ends
    // with the saved list, so refresh and Watch are pressed again now and then until the list is there (once
    // a run plays, or is on its way, further presses change nothing).
    std::string script = "1000 key K down\n1001 key K up\n1300 press ToLeaderBoard\n";
    // Fifteen rounds: refresh at 10000 and Watch at 15000, up to refresh at 150000 and Watch at
    // 155000. The session's 170000 frames leave 15000 after the last press, well over the 4200 at
    // most that the recording took.
    for (int frame = 10000; frame <= 150000; frame += 10000)
        script += std::to_string(frame) + " press PublishButton\n" + std::to_string(frame + 5000) +
                  " press Watch\n";
    std::ofstream(dir + "/script.txt") << script;
    // The player's run uses another mode and seed than the watched one, so scores, cash and best
    // runs can be traced to the one they came from.
    ASSERT_EQ(run_game_process({"--data-dir", data, "--scene", "run", "--mode", "CHILL", "--seed", "3",
                                "--frames", "170000", "--autoplay", "--input", dir + "/script.txt",
                                "--leaderboard", server.url(), "--report", dir + "/session.json"},
                               dir + "/game.err"),
              0)
        << read_all(dir + "/game.err");
    const json report = json::parse(read_all(dir + "/session.json"), nullptr, false);
    ASSERT_TRUE(report.is_object());
    std::vector<std::pair<std::string, std::string>> seen;
    // Milestones count frames of the session, while the log counts frames of its run. The
    // difference between the watched scene's start and its banking turns one into the other.
    long long watch_start = 0, banked_at = 0;
    for (const auto& m : report["milestones"]) {
        const std::string name = m.value("name", "");
        // Other milestones are dropped so that the exact sequence can be compared. In what
        // remains, the third entry is the scene opened by Watch and the fourth is the score banked
        // there.
        if (name != "scene_changed" && name != "score_banked") continue;
        seen.emplace_back(name, m.value("detail", ""));
        if (name == "scene_changed" && seen.size() == 3) watch_start = m.value("frame", 0LL);
        if (name == "score_banked" && seen.size() == 4) banked_at = m.value("frame", 0LL);
    }
    // Read in order: the player's run begins and banks 18, the watched run begins and banks its
    // own score, then the menu returns. A second watch or a missing return would change the list.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"scene_changed", "Scenes&Scripts/Main"},
        {"score_banked", "18"},
        {"scene_changed", "Scenes&Scripts/Main"},
        {"score_banked", std::to_string(run().log.score)},
        {"scene_changed", "Scenes&Scripts/StartScene"}};
    ASSERT_EQ(seen, expected) << report["milestones"].dump() << "\n" << read_all(data + "/logs/log.txt");
    // The watched run dies on the frame of its log.
    EXPECT_EQ(banked_at - watch_start, run().log.death_frame);

    // The save is the player's own: their run's cash, not the watched one's; no best run from it.
    quorvel::SaveContainer container(QUORVEL_SAVE_PASS);
    // The test laid the save down as plain JSON, but it is read back through the container, whose
    // plain part holds the JSON text.
    const json save =
        json::parse(container.open(read_all(data + "/quorvel_saves.json")).plain, nullptr, false);
    ASSERT_TRUE(save.is_object());
    // The same 18 that the player's run banked above. Had the watched run paid out as well, its
    // score would show up here.
    EXPECT_EQ(save.value("CASH", -1), 18);
    EXPECT_EQ(save.value("TOTAL_SCORE", -1), 2600)
        << "CHILL adds nothing to the total, and the watched STORY run is not the player's";
    EXPECT_EQ(save.value("HIGH_SCORE", -1), 5000);
    EXPECT_EQ(save.value("PLAYER_NAME", ""), "Ann");
    EXPECT_EQ(save.value("LANGUAGE", ""), "en");
    // The player's own run was CHILL, so a best run kept for STORY could only have come from the
    // watched log.
    EXPECT_FALSE(std::filesystem::exists(data + "/best_runs/STORY.qrun")) << "the watched run was kept";
    const std::string log_text = read_all(data + "/logs/log.txt");
    // The first line proves that a run was really watched; without it, the absence of a straying
    // message below would say little.
    EXPECT_NE(log_text.find("Watching a run of STORY"), std::string::npos);
    EXPECT_EQ(log_text.find("The watched run strays"), std::string::npos);
}

// A board that takes no runs gets the score alone from the same client call, unverified.
TEST_P(BoardRuns, TheClientPostsTheScoreAloneToABoardThatTakesNoRuns) {
    start({});
    std::string error;
    auto board = engine::HttpBoard::create(server.url(), error);
    ASSERT_TRUE(board) << error;
    board->configure({k_key, QUORVEL_LEADERBOARD_GAME, QUORVEL_VERSION_STRING, 1, ""});
    std::string id, failed;
    board->score_posted.connect([&](const std::string& posted) { id = posted; });
    // The run is handed over exactly as for a verifying board. The client finds out what the board
    // takes, and the caller does not have to know.
    board->post_run("main", "Ann12", run().log.score, run().bytes);
    for (int i = 0; i < 2000 && id.empty(); ++i) {
        board->process(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(id.empty());
    const Answer top = get("/v1/boards/main/top");
    ASSERT_EQ(top.body["scores"].size(), 1u);
    EXPECT_EQ(top.body["scores"][0].value("verified", true), false);
    board->run_failed.connect([&](const std::string&, const std::string& why) { failed = why; });
    board->request_run("main", id);
    for (int i = 0; i < 2000 && failed.empty(); ++i) {
        board->process(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The exact text is compared, so a timeout, which leaves failed empty, and an unrelated error
    // both fail here.
    EXPECT_EQ(failed, "the board keeps no run of this entry");
}

// A board that begins to replay runs after the client asked: the plain post it then gets refused makes the
// client ask again, and its next post goes with its run.
TEST_P(BoardRuns, TheClientAsksAgainWhenTheBoardBeginsToVerify) {
    start({});
    std::string error;
    auto board = engine::HttpBoard::create(server.url(), error);
    ASSERT_TRUE(board) << error;
    board->configure({k_key, QUORVEL_LEADERBOARD_GAME, QUORVEL_VERSION_STRING, 1, ""});
    int posted = 0;
    board->score_posted.connect([&](const std::string&) { ++posted; });
    // Pumps the client until the wanted number of posts is stored, or for about ten seconds. It
    // gives up silently, so each call is followed by a check of posted.
    const auto settle = [&](int wanted) {
        for (int i = 0; i < 2000 && posted < wanted; ++i) {
            board->process(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    // This first post makes the client learn that the board takes no runs, the answer that is out
    // of date after the restart below.
    board->post_run("main", "Ann12", run().log.score, run().bytes);
    settle(1);
    ASSERT_EQ(posted, 1);

    // The same store and address, now verifying: the client still holds the first server's answer.
    const int port = server.port;
    server.process().stop();
    // The flag and its value are kept apart, as the child process takes them as two arguments.
    // They name the same store as start() did, so the first entry is still there after the
    // restart.
    const std::vector<std::string> store = on_redis()
                                               ? std::vector<std::string>{"--redis", redis.address()}
                                               : std::vector<std::string>{"--db", dir + "/board.sqlite"};
    testsupport::ChildProcess verifying;
    ASSERT_TRUE(
        verifying.start({testsupport::board_binary(), "--host", "127.0.0.1", "--port", std::to_string(port),
                         "--verify", "--posts-per-minute", "0", store[0], store[1]},
                        dir + "/verifying.log", {"QUORVEL_BOARD_API_KEY=" + k_key}));
    // Posts must not begin before the new server listens: a refused connection would look like a
    // refused post and hide what is being tested.
    ASSERT_FALSE(verifying.wait_for_line("listening on").empty()) << read_all(dir + "/verifying.log");

    board->post_run("main", "Bob37", run().log.score, run().bytes);
    // The expected outcome is that no score is stored, so there is no event to wait for. About a
    // second of pumping lets the refusal arrive and the client ask the board again.
    for (int i = 0; i < 200; ++i) {
        board->process(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(posted, 1) << "the plain post reached a board that takes only runs";
    board->post_run("main", "Cyd55", run().log.score, run().bytes);
    settle(2);
    EXPECT_EQ(posted, 2);
    httplib::Client c("http://127.0.0.1:" + std::to_string(port));
    const auto r = c.Get("/v1/boards/main/top", {{"X-Api-Key", k_key}});
    ASSERT_TRUE(r);
    const json top = json::parse(r->body, nullptr, false);
    // Bob37's post is missing for good: after the refusal the client did not send it again with
    // its run.
    ASSERT_EQ(top["scores"].size(), 2u) << r->body;
    // All scores here are equal, so the order also shows that of two equal scores the earlier one
    // is listed first.
    EXPECT_EQ(top["scores"][0].value("player_name", ""), "Ann12");
    EXPECT_EQ(top["scores"][0].value("verified", true), false);
    EXPECT_EQ(top["scores"][1].value("player_name", ""), "Cyd55");
    EXPECT_EQ(top["scores"][1].value("verified", false), true);
    verifying.stop();
}

// Runs each BoardRuns test against both stores and puts the store's name into the test's name. The
// fixture compares the value with "redis" and takes anything else as SQLite.
INSTANTIATE_TEST_SUITE_P(Stores, BoardRuns, ::testing::Values("sqlite", "redis"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// A file made before runs were verified keeps its posts, unverified, and takes verified ones beside them.
TEST(SqliteRuns, AnOlderFileKeepsItsPostsAndGainsVerifiedRuns) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-runs-sqlite");
    const std::string path = dir + "/old.sqlite";
    std::string error;
    {
        // The inner block closes the store before the file is opened directly with SQLite, so no
        // second connection holds it while its table is dropped.
        auto store = engine::SqliteScoreStore::open(path, error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->post("main", "Ann12", 300));
        ASSERT_TRUE(store->post("main", "Bob37", 900));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Dropping the table gives the file the shape it had before runs were kept, with its two posts
    // untouched. The next open has to bring the table back.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE verified_runs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    auto store = engine::SqliteScoreStore::open(path, error);
    ASSERT_TRUE(store) << error;
    // The length is given because of the NUL: four letters, the NUL and two more bytes make 7. A
    // store that treated the log as text would lose what follows the NUL.
    const std::string run("QRUN\0\x01\x02", 7);
    const auto id = store->post_verified("main", "", "Cyd55", 600, run);
    ASSERT_TRUE(id) << store->last_error();
    const auto top = store->top("main", 10);
    ASSERT_TRUE(top);
    // The scores rank 900, 600, 300, so the verified entry lies between two plain ones. That shows
    // the flag belongs to each row and does not spill over to its neighbours.
    ASSERT_EQ(top->size(), 3u);
    EXPECT_EQ((*top)[0].player_name, "Bob37");
    EXPECT_FALSE((*top)[0].verified);
    EXPECT_EQ((*top)[1].score_id, *id);
    EXPECT_TRUE((*top)[1].verified);
    EXPECT_FALSE((*top)[2].verified);
    EXPECT_EQ(store->run_of("main", *id), run);
    EXPECT_EQ(store->run_of("main", (*top)[0].score_id), "");
    EXPECT_EQ(store->run_of("other", *id), "") << "a run belongs to its board";
    EXPECT_FALSE(store->post_verified("main", "", "Dan10", 5, "")) << "a verified post needs its log";
    // Closes the database before its directory is removed.
    store.reset();
    testsupport::remove_scratch_dir(dir);
}

}  // namespace
