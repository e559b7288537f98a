/*
 * Talks to a leaderboard server over HTTP. Each public call builds a job, which `enqueue` stamps
 * with the current round and the path prefix. On a desktop, workers take jobs from a shared queue
 * while a watchdog cuts connections past their deadline; in the browser a job becomes a fetch
 * whose callback carries it on. Both ways share `as_offered`, `judge` and `ended`, retry within
 * one total deadline, and hand the last answer to `deliver` with the job's round. What the server
 * said about taking runs is kept in `runs_offer_` for later posts.
 */
#include "engine/services/http_board.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#else
#include <httplib.h>
#endif

#include <nlohmann/json.hpp>
#include <random>
#include <regex>

namespace engine {

namespace {

// A service that answers with more than this is not a board server.
constexpr size_t k_answer_limit = 64 * 1024;
// A run log is larger (the board keeps logs of at most 512 KB).
constexpr size_t k_run_answer_limit = 600 * 1024;
// A list with more records than this is refused whole, not shortened.
constexpr size_t k_records_limit = 100;
// Counted in bytes; it bounds the names, identifiers and refusal reasons taken from an answer.
constexpr size_t k_text_limit = 256;
// Tries of one request (the first and its retries) while its deadline allows.
constexpr int k_tries = 3;
constexpr auto k_retry_pause = std::chrono::milliseconds(250);
// Characters of a post identifier: 24 of 64 give 144 random bits.
constexpr int k_post_id_length = 24;

// The %g format drops trailing zeros: 10.0 gives "10 s" and 2.5 gives "2.5 s".
std::string seconds_text(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

// A fresh identifier for one post, which the server uses to store it once however often it is retried.
std::string new_post_id() {
    static const char k_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device random;
    std::string id;
    // The alphabet has 64 characters, so masking to six bits stays inside it and favours none of
    // them.
    for (int i = 0; i < k_post_id_length; ++i) id += k_alphabet[random() & 63];
    return id;
}

// Percent-encodes each byte other than letters, digits and "-_.~", so a name stays a single path
// segment: "a/b c" becomes "a%2Fb%20c".
std::string escape_segment(const std::string& text) {
    static const char* const k_hex = "0123456789ABCDEF";
    std::string out;
    // Reading bytes as unsigned keeps `isalnum` defined and both hex indexes within 0 to 15 for
    // values above 127: 0xE9 becomes "%E9".
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += k_hex[c >> 4];
            out += k_hex[c & 15];
        }
    }
    return out;
}

bool short_text(const nlohmann::json& value) {
    // The type test must come first, because `get_ref` throws on a value that is not a string.
    return value.is_string() && value.get_ref<const std::string&>().size() <= k_text_limit;
}

size_t answer_limit_of(bool run) {
    return run ? k_run_answer_limit : k_answer_limit;
}

// The board's own reason for a refusal ("the post claims 900 points and its replay reaches 850"), when it
// gave a short one.
std::string refusal_reason(const std::string& body) {
    // With exceptions off, text that is not JSON becomes a discarded value. That fails the object
    // test, so the refusal is reported without a reason instead of throwing.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object() || !short_text(answer.value("error", nlohmann::json()))) return {};
    return ": " + answer["error"].get<std::string>();
}

// A boundary that the run's bytes do not hold, so the form cannot be cut anywhere but between its parts.
std::string boundary_for(const std::string& content) {
    for (;;) {
        std::string boundary = "quorvel-run-" + new_post_id();
        if (content.find(boundary) == std::string::npos) return boundary;
    }
}

// Writes one part of a multipart form: the delimiter line, the headers, a blank line and the
// value. A `file` name marks the value as binary. The caller adds the closing delimiter after the
// last part.
std::string form_part(const std::string& boundary, const std::string& name, const std::string& value,
                      const char* file = nullptr) {
    std::string part = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"";
    if (file) part += std::string("; filename=\"") + file + "\"\r\nContent-Type: application/octet-stream";
    return part + "\r\n\r\n" + value + "\r\n";
}

// Reads a whole ranking or none of it: one malformed entry rejects the list, so no partial ranking
// is shown. An empty array is a valid answer with no records.
std::optional<std::vector<ScoreRecord>> records_from(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.contains("scores") || !answer["scores"].is_array())
        return std::nullopt;
    const auto& list = answer["scores"];
    if (list.size() > k_records_limit) return std::nullopt;
    std::vector<ScoreRecord> records;
    for (const auto& entry : list) {
        // The object test comes first because `value` throws on other types. A missing key reads
        // as null and fails the string test; a score such as 12.5 is refused, since only integers
        // pass.
        if (!entry.is_object() || !short_text(entry.value("player_name", nlohmann::json())) ||
            !entry.contains("score") || !entry["score"].is_number_integer() ||
            !short_text(entry.value("score_id", nlohmann::json())))
            return std::nullopt;
        // Boards that never verified runs say nothing of it.
        const bool verified = entry.value("verified", nlohmann::json(false)) == true;
        records.push_back({entry["player_name"].get<std::string>(), entry["score"].get<std::int64_t>(),
                           entry["score_id"].get<std::string>(), verified});
    }
    return records;
}

// scheme://host[:port] (a name or a bracketed IPv6 address), then an optional path prefix.
const std::regex& board_url() {
    static const std::regex url(
        R"(^(https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?|https?://\[[0-9A-Fa-f:.]+\](:[0-9]{1,5})?)(/[^?#]*)?$)");
    return url;
}

}  // namespace

// Writes `error` only when the address is refused; on success it is left as it was.
bool HttpBoard::check_url(const std::string& url, std::string& error) {
    std::smatch parts;
    if (std::regex_match(url, parts, board_url())) return true;
    error = "not an http:// or https:// address: " + url;
    return false;
}

std::unique_ptr<HttpBoard> HttpBoard::create(const std::string& url, std::string& error,
                                             const HttpBoardTimeouts& timeouts) {
    std::smatch parts;
    // `check_url` keeps its match to itself, so the pattern runs again here to fill `parts`.
    if (!check_url(url, error) || !std::regex_match(url, parts, board_url())) return nullptr;
    // Group 1 is the origin and group 4 the path. Trailing slashes go because the paths added
    // later begin with one: "/api/" becomes "/api", and "/" becomes empty.
    std::string prefix = parts[4].str();
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    return std::unique_ptr<HttpBoard>(new HttpBoard(parts[1].str(), prefix, timeouts));
}

void HttpBoard::post_score(const std::string& board, const std::string& player_name, std::int64_t score) {
    // The post identifier is fixed before the job is queued, so each retry sends the same one.
    const nlohmann::json body = {{"player_name", player_name}, {"score", score}, {"post_id", new_post_id()}};
    Job job;
    job.kind = Kind::Post;
    job.board = board;
    job.path = "/v1/boards/" + escape_segment(board) + "/scores";
    job.body = body.dump();
    job.content_type = "application/json";
    enqueue(std::move(job));
}

void HttpBoard::post_run(const std::string& board, const std::string& player_name, std::int64_t score,
                         const std::string& run_log) {
    // With no log there is nothing to send as a run, so the score goes as a plain post.
    if (run_log.empty()) return post_score(board, player_name, score);
    // One post identifier for both forms, so that a retry of either stores the post once.
    const std::string post_id = new_post_id();
    const std::string boundary = boundary_for(run_log);
    Job job;
    job.kind = Kind::RunPost;
    job.board = board;
    job.path = "/v1/boards/" + escape_segment(board) + "/runs";
    job.body = form_part(boundary, "player_name", player_name) +
               form_part(boundary, "score", std::to_string(score)) + form_part(boundary, "post_id", post_id) +
               form_part(boundary, "run", run_log, "run.qrun") + "--" + boundary + "--\r\n";
    job.content_type = "multipart/form-data; boundary=" + boundary;
    // The plain form travels with the job so that `as_offered` can switch to it when the board
    // takes no runs.
    job.plain_path = "/v1/boards/" + escape_segment(board) + "/scores";
    job.plain_body =
        nlohmann::json{{"player_name", player_name}, {"score", score}, {"post_id", post_id}}.dump();
    enqueue(std::move(job));
}

void HttpBoard::request_run(const std::string& board, const std::string& score_id) {
    Job job;
    job.kind = Kind::Run;
    job.board = board;
    job.path = "/v1/boards/" + escape_segment(board) + "/scores/" + escape_segment(score_id) + "/run";
    // The log comes back as bare bytes, so the job has to remember which entry it belongs to.
    job.score_id = score_id;
    enqueue(std::move(job));
}

void HttpBoard::request_top(const std::string& board, int n) {
    Job job;
    job.kind = Kind::Top;
    job.board = board;
    job.path = "/v1/boards/" + escape_segment(board) + "/top?n=" + std::to_string(n);
    enqueue(std::move(job));
}

void HttpBoard::request_position(const std::string& board, const std::string& score_id) {
    Job job;
    job.kind = Kind::Position;
    job.board = board;
    job.path = "/v1/boards/" + escape_segment(board) + "/scores/" + escape_segment(score_id) + "/position";
    enqueue(std::move(job));
}

void HttpBoard::request_position_by_score(const std::string& board, std::int64_t score) {
    Job job;
    job.kind = Kind::Position;
    job.board = board;
    job.path = "/v1/boards/" + escape_segment(board) + "/position?score=" + std::to_string(score);
    enqueue(std::move(job));
}

// Chooses what goes out for a job. While it is unknown whether the board takes runs, a run post is
// replaced by a health question; once runs are known to be taken it goes unchanged, and otherwise
// it becomes a plain post. Other kinds pass through as they are. The given job is not altered, so
// the choice can be made afresh on each try.
HttpBoard::Job HttpBoard::as_offered(const Job& job) const {
    if (job.kind == Kind::RunPost && runs_offer_ == RunsOffer::Unknown) {
        Job probe;
        probe.round = job.round;
        probe.kind = Kind::Health;
        probe.board = job.board;
        // The probe does not pass through `enqueue`, so it needs the prefix here; the job's own
        // paths already have it.
        probe.path = prefix_ + "/v1/health";
        return probe;
    }
    if (job.kind != Kind::RunPost || runs_offer_ == RunsOffer::Taken) return job;
    Job plain = job;
    plain.kind = Kind::Post;
    plain.path = job.plain_path;
    plain.body = job.plain_body;
    plain.content_type = "application/json";
    return plain;
}

// A failed run request ends as a `Run` with an empty log and the reason, so the receiver still
// learns which entry it was about. Other kinds keep their plain `Failure`.
LeaderboardClient::Answer HttpBoard::ended(const Job& job, Answer answer) {
    if (job.kind != Kind::Run) return answer;
    if (auto* failure = std::get_if<Failure>(&answer)) return Run{job.score_id, "", failure->why};
    return answer;
}

// Turns a finished HTTP exchange into an answer and says whether another try is worthwhile.
// Statuses from 500 up are worth retrying; other unexpected ones are final. It also updates
// `runs_offer_`, which steers the next call of `as_offered`.
HttpBoard::Attempt HttpBoard::judge(const Job& job, int status, const std::string& body) {
    if (job.kind == Kind::Health) {
        // Any answer that says whether runs are taken will do, a failing store's included.
        const nlohmann::json health = nlohmann::json::parse(body, nullptr, false);
        // Without a JSON object `runs_offer_` stays as it was, and a retry is worthwhile only
        // after a server error.
        if (!health.is_object()) return {Failure{"the board's health answer is not JSON"}, status >= 500};
        // Only a literal true counts as taking runs; a missing key or another value means the
        // plain form is used.
        runs_offer_ =
            health.value("runs", nlohmann::json(false)) == true ? RunsOffer::Taken : RunsOffer::NotTaken;
        // This failure mostly serves as a signal to go on: when the answer is known in time, the
        // caller sends the post itself instead of reporting it.
        return {Failure{"the board was asked whether it takes runs"}, true};
    }
    // A board that began or stopped replaying runs since it was asked is asked again at the next post.
    if ((job.kind == Kind::Post && status == 403) || (job.kind == Kind::RunPost && status == 404))
        runs_offer_ = RunsOffer::Unknown;
    // A missing log is a final answer about that entry, so it is not retried.
    if (job.kind == Kind::Run && status == 404)
        return {Run{job.score_id, "", "the board keeps no run of this entry"}, false};
    const bool posting = job.kind == Kind::Post || job.kind == Kind::RunPost;
    const bool expected = posting ? (status == 201 || status == 200) : status == 200;
    if (!expected) {
        // A 503 reads "the board answered 503" and may be tried again; a 403 gets the board's own
        // reason added, if it gave a short one, and is final.
        std::string why = "the board answered " + std::to_string(status);
        if (status >= 400 && status < 500) why += refusal_reason(body);
        return {Failure{why}, status >= 500};
    }
    return {read_answer(job, body), false};
}

LeaderboardClient::Answer HttpBoard::read_answer(const Job& job, const std::string& body) {
    // A log is raw bytes, so it is taken before the JSON parse that the other kinds go through.
    if (job.kind == Kind::Run) {
        if (body.empty()) return Failure{"the board sent an empty run"};
        return Run{job.score_id, body, ""};
    }
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded()) return Failure{"the board's answer is not JSON"};
    if (job.kind == Kind::Post || job.kind == Kind::RunPost) {
        if (answer.is_object() && short_text(answer.value("score_id", nlohmann::json())))
            return Posted{answer["score_id"].get<std::string>()};
    } else if (job.kind == Kind::Top) {
        if (auto records = records_from(answer)) return Scores{job.board, std::move(*records)};
    } else if (answer.is_object() && answer.contains("position") && answer["position"].is_number_integer()) {
        return Position{answer["position"].get<std::int64_t>()};
    }
    // Each JSON kind above falls through to here when its fields are missing or of the wrong type.
    return Failure{"the board's answer has an unexpected shape"};
}

#ifndef __EMSCRIPTEN__
namespace {

// Requests made at once: a stuck one holds only its own worker.
constexpr int k_workers = 4;
// How often the watchdog looks at the deadlines.
constexpr auto k_watch_step = std::chrono::milliseconds(50);

// Splits a time into the pair the client's setters take: 2.5 gives 2 seconds and 500000
// microseconds.
std::pair<time_t, time_t> seconds_and_micros(double seconds) {
    const auto whole = static_cast<time_t>(seconds);
    return {whole, static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6)};
}

}  // namespace

// A worker's own connection, with the deadline of the request it is making; the watchdog cuts it when that
// deadline passes.
struct HttpBoard::Connection {
    explicit Connection(const std::string& origin) : client(origin) {}
    httplib::Client client;
    // The worker and the watchdog share `active`, `cut` and `deadline`, and both touch them only
    // while holding `jobs_lock_`.
    bool active = false;
    bool cut = false;
    Clock::time_point deadline;
};

HttpBoard::HttpBoard(std::string origin, std::string prefix, const HttpBoardTimeouts& timeouts)
    : origin_(std::move(origin)), prefix_(std::move(prefix)), timeouts_(timeouts) {
    const auto [cs, cu] = seconds_and_micros(timeouts_.connect);
    const auto [rs, ru] = seconds_and_micros(timeouts_.read);
    const auto [ws, wu] = seconds_and_micros(timeouts_.write);
    for (int i = 0; i < k_workers; ++i) {
        auto connection = std::make_unique<Connection>(origin_);
        auto& client = connection->client;
        client.set_connection_timeout(cs, cu);
        client.set_read_timeout(rs, ru);
        client.set_write_timeout(ws, wu);
        client.set_keep_alive(true);
        // A request goes out in two writes (head, then body); without this the body waits for the server's
        // ACK.
        client.set_tcp_nodelay(true);
        connections_.push_back(std::move(connection));
    }
    // The list of connections is complete before any thread starts, because the watchdog walks it
    // and each worker keeps a reference to its own entry.
    for (auto& c : connections_) workers_.emplace_back([this, &c = *c] { run_worker(c); });
    watchdog_ = std::thread([this] { run_watchdog(); });
}

HttpBoard::~HttpBoard() {
    {
        // Setting the flag under the lock keeps a thread from missing the wake-up between testing
        // it and going to sleep. Jobs still queued are dropped without an answer.
        std::lock_guard guard(jobs_lock_);
        stopping_ = true;
        jobs_.clear();
    }
    jobs_ready_.notify_all();
    watch_.notify_all();
    // Stopping the clients cuts open connections, so the joins below need not wait out a slow
    // answer.
    for (auto& c : connections_) c->client.stop();
    for (auto& w : workers_) w.join();
    watchdog_.join();
}

void HttpBoard::enqueue(Job job) {
    job.round = current_round();
    job.path = prefix_ + job.path;
    // Only run posts carry a plain path, so an empty one must stay empty.
    if (!job.plain_path.empty()) job.plain_path = prefix_ + job.plain_path;
    {
        std::lock_guard guard(jobs_lock_);
        jobs_.push_back(std::move(job));
    }
    jobs_ready_.notify_one();
}

void HttpBoard::run_worker(Connection& connection) {
    for (;;) {
        Job job;
        {
            std::unique_lock guard(jobs_lock_);
            jobs_ready_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            // The job is taken out under the lock but performed after it is released, so a slow
            // request does not keep other workers from the queue.
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // A round abandoned while the job waited needs no network at all.
        if (job.round != current_round()) continue;
        deliver(job.round, perform(connection, job));
    }
}

void HttpBoard::run_watchdog() {
    std::unique_lock guard(jobs_lock_);
    while (!stopping_) {
        const auto now = Clock::now();
        for (auto& c : connections_) {
            // Cut again until the worker notices: a cut during the connect only lands once the socket is
            // open.
            if (c->active && now >= c->deadline) {
                // The mark lets `attempt` tell a passed deadline from an ordinary network error.
                c->cut = true;
                c->client.stop();
            }
        }
        // The wait releases the lock, so workers can mark the start and end of their requests
        // meanwhile. The destructor's notification can end it early.
        watch_.wait_for(guard, k_watch_step);
    }
}

LeaderboardClient::Answer HttpBoard::perform(Connection& connection, const Job& job) {
    // One deadline covers all tries and the pauses between them, counted from when a worker takes
    // the job, not from when it was queued.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeouts_.total));
    for (int tries = 1;; ++tries) {
        Attempt a = attempt_as_offered(connection, job, deadline);
        // Another try needs a retryable failure, a try left, a pause that ends before the deadline
        // and a round still current. With a total of 1 s and tries that fail at once, they start
        // at about 0, 250 and 500 ms.
        if (!a.retry || tries == k_tries || Clock::now() + k_retry_pause >= deadline ||
            job.round != current_round())
            return ended(job, std::move(a.answer));
        std::this_thread::sleep_for(k_retry_pause);
    }
}

// Makes one try of a job. For a run post to a board not yet asked, that is two requests, the
// health question and then the post in the form the answer calls for, both under the same
// deadline.
HttpBoard::Attempt HttpBoard::attempt_as_offered(Connection& connection, const Job& job,
                                                 Clock::time_point deadline) {
    Job out = as_offered(job);
    if (out.kind == Kind::Health) {
        Attempt asked = attempt(connection, out, deadline);
        // A board that could not say is a failed try of the post.
        if (runs_offer_ == RunsOffer::Unknown) return asked;
        out = as_offered(job);
    }
    return attempt(connection, out, deadline);
}

HttpBoard::Attempt HttpBoard::attempt(Connection& connection, const Job& job, Clock::time_point deadline) {
    httplib::Request request;
    // The body decides the method: both kinds of post fill it, and the requests that only read
    // leave it empty.
    request.method = job.body.empty() ? "GET" : "POST";
    request.path = job.path;
    request.headers = {{"X-Api-Key", settings().api_key},
                       {"X-Game-Id", settings().game_id},
                       {"X-Game-Version", settings().game_version},
                       {"Accept", job.kind == Kind::Run ? "application/octet-stream" : "application/json"}};
    if (!job.body.empty()) {
        request.body = job.body;
        request.headers.emplace("Content-Type", job.content_type);
    }
    std::string body;
    bool too_long = false;
    const size_t limit = answer_limit_of(job.kind == Kind::Run);
    request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
        // The size is tested before appending, so `body` never exceeds the limit: with 65000 bytes
        // held and a limit of 65536, a piece of 1000 is refused. Returning false makes the client
        // abort, and `too_long` records why.
        too_long = body.size() + length > limit;
        if (!too_long) body.append(data, length);
        return !too_long;
    };
    {
        std::lock_guard guard(jobs_lock_);
        // The watchdog acts on this connection only while `active` is set. `cut` is cleared
        // because the connection is reused and may carry the mark of an earlier request.
        connection.active = true;
        connection.cut = false;
        connection.deadline = deadline;
    }
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    const bool sent = connection.client.send(request, response, error);
    bool cut = false;
    {
        std::lock_guard guard(jobs_lock_);
        connection.active = false;
        cut = connection.cut;
    }
    // The cut is looked at first because it also makes `send` fail, and the time-out is the truer
    // reason. No retry follows, as the deadline has passed.
    if (cut) return {Failure{"the board did not answer within " + seconds_text(timeouts_.total)}, false};
    if (!sent) {
        if (too_long) return {Failure{"the board's answer is too long"}, false};
        return {Failure{"cannot reach the board (" + httplib::to_string(error) + ")"}, true};
    }
    return judge(job, response.status, body);
}
#endif

#ifdef __EMSCRIPTEN__
// In the browser each request goes out through the Fetch API and ends between two frames on the page's
// own thread. It owns what the browser reads while it lives, and outlives a board closed before it ends
// (the browser's time-out always ends it).
struct HttpBoard::Request {
    // The board's `self_` is the owner, so this expires with the board and a late callback can
    // tell that it is gone.
    std::weak_ptr<HttpBoard*> board;
    Job job;
    Job sent;  // the job as it went out: a run post may go as the question whether runs are taken first
    std::string url;
    // `headers` points into these texts, so they must not change while the browser may read them.
    std::vector<std::string> header_texts;
    std::vector<const char*> headers;
    double try_ms = 0.0;    // one try's limit: the connection's wait and the answer's together
    double deadline = 0.0;  // the whole request's end, on the page's clock in ms
    double total = 0.0;     // the whole request's limit in seconds, for the message
    int tries = 0;
};

HttpBoard::HttpBoard(std::string origin, std::string prefix, const HttpBoardTimeouts& timeouts)
    : origin_(std::move(origin)),
      prefix_(std::move(prefix)),
      timeouts_(timeouts),
      self_(std::make_shared<HttpBoard*>(this)) {}

HttpBoard::~HttpBoard() = default;

void HttpBoard::enqueue(Job job) {
    job.round = current_round();
    job.path = prefix_ + job.path;
    if (!job.plain_path.empty()) job.plain_path = prefix_ + job.plain_path;
    auto request = std::make_unique<Request>();
    request->board = self_;
    request->job = std::move(job);
    request->try_ms = (timeouts_.connect + timeouts_.read) * 1000.0;
    // The deadline is set once, at the call; retries share it and do not extend it.
    request->deadline = emscripten_get_now() + timeouts_.total * 1000.0;
    request->total = timeouts_.total;
    send(std::move(request));
}

// Starts one try. `enqueue` calls it first, and the fetch callback calls it again after a pause or
// after the runs question, so the form, URL and headers are rebuilt each time. A request whose
// board is gone is dropped without an answer.
void HttpBoard::send(std::unique_ptr<Request> request) {
    auto owner = request->board.lock();
    if (!owner) return;
    HttpBoard& self = **owner;
    ++request->tries;
    request->sent = self.as_offered(request->job);
    const Job& sent = request->sent;
    request->url = self.origin_ + sent.path;
    request->header_texts = {
        "X-Api-Key",      self.settings().api_key,
        "X-Game-Id",      self.settings().game_id,
        "X-Game-Version", self.settings().game_version,
        "Accept",         sent.kind == Kind::Run ? "application/octet-stream" : "application/json"};
    if (!sent.body.empty())
        request->header_texts.insert(request->header_texts.end(), {"Content-Type", sent.content_type});
    request->headers.clear();
    for (const auto& text : request->header_texts) request->headers.push_back(text.c_str());
    // The list alternates names and values, and the null pointer marks its end.
    request->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, sent.body.empty() ? "GET" : "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = request->headers.data();
    if (!sent.body.empty()) {
        attr.requestData = sent.body.data();
        attr.requestDataSize = sent.body.size();
    }
    const double left = request->deadline - emscripten_get_now();
    // A try gets its own limit or the time left, whichever is shorter: 8000 ms with 3000 left
    // gives 3000. The floor of 1 matters because the time left can be negative, and zero would
    // mean no time-out.
    attr.timeoutMSecs = static_cast<unsigned>(std::max(1.0, std::min(request->try_ms, left)));
    // Success and error share one callback because HTTP error statuses arrive as errors, yet still
    // need `judge`. It captures nothing, as a C function pointer requires, so the request travels
    // in `userData`.
    attr.onsuccess = attr.onerror = [](emscripten_fetch_t* fetch) {
        // Ownership comes back from the browser here, so a return frees the request unless it was
        // passed on.
        std::unique_ptr<Request> done(static_cast<Request*>(fetch->userData));
        const int status = fetch->status;
        const bool too_long = fetch->numBytes > answer_limit_of(done->sent.kind == Kind::Run);
        std::string body;
        if (!too_long && fetch->data) body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        // Closing frees the fetch and its data, so the status, size and body are copied out before
        // this.
        emscripten_fetch_close(fetch);
        auto owner = done->board.lock();
        if (!owner) return;
        HttpBoard& self = **owner;
        const double now = emscripten_get_now();
        Attempt a;
        // Status 0 means no HTTP answer came. Past the deadline it is a final time-out; before it,
        // an unreachable board that may be tried again.
        if (too_long)
            a = {Failure{"the board's answer is too long"}, false};
        else if (status == 0 && now >= done->deadline)
            a = {Failure{"the board did not answer within " + seconds_text(done->total)}, false};
        else if (status == 0)
            a = {Failure{"cannot reach the board"}, true};
        else
            a = self.judge(done->sent, status, body);
        // The board said whether it takes runs: the post itself goes now, as the same try.
        if (done->sent.kind == Kind::Health && self.runs_offer_ != RunsOffer::Unknown &&
            now < done->deadline) {
            // Offsets the increment in `send`: a count of 1 drops to 0 and returns to 1, so the
            // question uses up no try.
            --done->tries;
            return send(std::move(done));
        }
        const double pause_ms = std::chrono::duration<double, std::milli>(k_retry_pause).count();
        if (a.retry && done->tries < k_tries && now + pause_ms < done->deadline &&
            done->job.round == self.current_round()) {
            // The pause is a timer because sleeping would block the page's thread. The released
            // pointer is owned by the timer until its function wraps it again.
            emscripten_async_call(
                [](void* again) { send(std::unique_ptr<Request>(static_cast<Request*>(again))); },
                done.release(), static_cast<int>(pause_ms));
            return;
        }
        self.deliver(done->job.round, ended(done->job, std::move(a.answer)));
    };
    // Ownership is given up before the fetch starts, since the callback takes it over through
    // `userData`.
    Request* sent_request = request.release();
    attr.userData = sent_request;
    if (emscripten_fetch(&attr, sent_request->url.c_str())) return;
    // A null handle is treated as a request that never started, so it is taken back and freed
    // here, and the board, if it still exists, gets a failure without a retry.
    std::unique_ptr<Request> refused(sent_request);
    if (auto board = refused->board.lock())
        (*board)->deliver(refused->job.round,
                          ended(refused->job, Failure{"the browser refused the request"}));
}
#endif

}  // namespace engine
