/*
 * Answers the board's HTTP requests from a table of routes that the constructor fills. A request
 * is first matched to a route; answer_quickly() may then answer it without waiting, and otherwise
 * answer() runs the route's handler, which replies at once or later from a store callback. Both
 * run refused() first, which makes the shared checks and decodes the captured path values for the
 * handler, and both pass their answers through decorated(). Handlers capture this object and
 * matches point into the table, so neither may move while requests are served.
 */
#include "board_routes.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board_server.hpp"
#include "request_rules.hpp"

namespace board {

namespace {

using nlohmann::json;

constexpr const char* k_board_placeholder = "{board}";
constexpr const char* k_keyed_prefix = "/v1/boards/";

// Compares in time that depends on neither the key's content nor its length, so the key cannot be guessed
// byte by byte or measured.
bool same_key(const std::string& given, const std::string& expected) {
    // A length difference is noted up front because the loop covers only the expected key: for
    // "abc", a given "abcd" shows no differing byte there and is refused by this alone.
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (size_t i = 0; i < expected.size(); ++i)
        diff |= static_cast<unsigned char>((i < given.size() ? given[i] : 0) ^ expected[i]);
    return diff == 0;
}

// Splits a path at its slashes: "/v1/boards/main/top" gives v1, boards, main and top, and "/v1/"
// gives v1 and an empty segment, so it does not match "/v1". A path that does not start with a
// slash gives no segments. The views point into the argument, which must outlive them.
std::vector<std::string_view> segments_of(std::string_view path) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < path.size()) {
        if (path[at] != '/') return {};
        const size_t next = path.find('/', at + 1);
        out.push_back(path.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
        at = next == std::string_view::npos ? path.size() : next;
    }
    return out;
}

// Compares segment by segment and copies what stands at each placeholder, still percent-encoded;
// refused() decodes it later, so an escaped slash cannot split a segment. A placeholder takes no
// empty segment. On false, captures may hold values from the segments that did match.
bool matches(const std::vector<std::string_view>& pattern, const std::vector<std::string_view>& path,
             BoardRoutes::Captures& captures) {
    if (pattern.size() != path.size()) return false;
    captures.clear();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i].size() > 1 && pattern[i].front() == '{') {
            if (path[i].empty()) return false;
            captures.emplace_back(path[i]);
        } else if (pattern[i] != path[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

HttpAnswer json_answer(int status, const json& body) {
    return {status, body.dump(), "application/json", {}, "", ""};
}

// The reason goes both to the client and into the answer's refusal field; callers that want the
// log to say something else overwrite that field afterwards.
HttpAnswer refusal(int status, const std::string& why) {
    HttpAnswer answer = json_answer(status, {{"error", why}});
    answer.refusal = why;
    return answer;
}

BoardRoutes::BoardRoutes(engine::ScoreStore& store, const ServerSettings& settings, BoardMetrics& metrics,
                         RefusalLog& refusals)
    : store_(store),
      settings_(settings),
      metrics_(metrics),
      refusals_(refusals),
      cors_(settings.allowed_origins),
      limiter_(settings.posts_per_minute, settings.post_burst) {
    // Runs last, when all members exist, since the handlers it stores capture this.
    add_board_routes();
}

// Wraps a handler that returns its answer into one that replies before it returns, so the table
// holds a single kind of handler.
BoardRoutes::Route& BoardRoutes::add(std::string method, std::string pattern, Lane lane, Handler handler,
                                     size_t body_limit) {
    return add_deferred(
        std::move(method), std::move(pattern), lane,
        [handler = std::move(handler)](const HttpRequest& r, const Captures& c, const Reply& reply) {
            reply(handler(r, c));
        },
        body_limit);
}

// The returned reference is good only until the next route is added, which may move the table; set
// quick on it right away.
BoardRoutes::Route& BoardRoutes::add_deferred(std::string method, std::string pattern, Lane lane,
                                              DeferredHandler handler, size_t body_limit) {
    return routes_.emplace_back(
        Route{std::move(method), std::move(pattern), lane, std::move(handler), body_limit, {}});
}

// Searches in table order, as match() does, but needs only the method and path, so it can be asked
// before there is a whole request.
size_t BoardRoutes::body_limit(std::string_view method, std::string_view path) const {
    const auto segments = segments_of(path);
    Captures ignored;
    for (const Route& route : routes_)
        if (route.method == method && matches(segments_of(route.pattern), segments, ignored))
            return route.body_limit;
    return k_max_body;
}

size_t BoardRoutes::largest_body_limit() const {
    size_t largest = k_max_body;
    for (const Route& route : routes_) largest = std::max(largest, route.body_limit);
    return largest;
}

BoardRoutes::Match BoardRoutes::match(const HttpRequest& request) const {
    const auto path = segments_of(request.path);
    Match found;
    for (const Route& route : routes_) {
        if (route.method != request.method) continue;
        if (matches(segments_of(route.pattern), path, found.captures)) {
            found.route = &route;
            return found;
        }
    }
    // A failed comparison can leave values behind: "/v1/boards/main/nope" captures "main" from the
    // top list's pattern before its last segment differs.
    found.captures.clear();
    return found;
}

void BoardRoutes::answer(const HttpRequest& request, const Match& match, Reply reply) const {
    // Holds request by reference, which is why the request must live until the reply has run. The
    // handler gets a copy of this function, because the catch below may still need it.
    auto decorate = [this, &request, reply = std::move(reply)](HttpAnswer answer) {
        reply(decorated(request, std::move(answer)));
    };
    try {
        Captures values;
        // Also covers a match without a route: refused() always answers that one, so the handler
        // is never reached through a null pointer.
        if (auto refusal = refused(request, match, values)) return decorate(std::move(*refusal));
        match.route->handler(request, values, decorate);
    } catch (const std::exception&) {
        decorate(refusal(500, "the server failed"));
    }
}

// An empty result means that answer() must take the request, which then repeats the shared checks.
// That includes requests without a route and those whose quick handler threw.
std::optional<HttpAnswer> BoardRoutes::answer_quickly(const HttpRequest& request, const Match& match) const {
    if (!match.route || !match.route->quick) return std::nullopt;
    try {
        Captures values;
        if (auto refusal = refused(request, match, values)) return decorated(request, std::move(*refusal));
        if (auto quick = match.route->quick(request, values)) return decorated(request, std::move(*quick));
    } catch (const std::exception&) {
        // The route's own lane answers, and reports the failure if it happens again there.
    }
    return std::nullopt;
}

HttpAnswer BoardRoutes::decorated(const HttpRequest& request, HttpAnswer answer) const {
    // A preflight's answer comes complete from cors_.preflight().
    if (!CorsPolicy::is_preflight(request)) cors_.decorate(request, answer);
    return answer;
}

std::optional<HttpAnswer> BoardRoutes::refused(const HttpRequest& request, const Match& match,
                                               Captures& values) const {
    // Must come before the key check: a browser's preflight names the custom header it wants to
    // send but does not carry the key itself.
    if (CorsPolicy::is_preflight(request)) return cors_.preflight(request);
    // Searching backwards from position 0 tests for the prefix alone. The key comes before the
    // route, so without it a path under the prefix gets 401 whether it exists or not.
    if (request.path.rfind(k_keyed_prefix, 0) == 0 &&
        !same_key(request.header("X-Api-Key"), settings_.api_key))
        return refusal(401, "missing or wrong API key");
    if (!match.route) {
        // Tells a known path asked with the wrong method (405) from an unknown one (404).
        const bool other_method = std::any_of(routes_.begin(), routes_.end(), [&](const Route& r) {
            Captures ignored;
            return matches(segments_of(r.pattern), segments_of(request.path), ignored);
        });
        return other_method ? refusal(405, "method not allowed") : refusal(404, "no such resource");
    }
    const auto pattern = segments_of(match.route->pattern);
    size_t capture = 0;
    for (const auto& segment : pattern) {
        // Must pick out the same segments as matches() does, or capture would run out of step with
        // the stored values.
        if (segment.size() < 2 || segment.front() != '{') continue;
        const auto decoded = percent_decoded(match.captures[capture++]);
        if (!decoded) return refusal(400, "the path holds a malformed escape");
        if (segment == k_board_placeholder) {
            // A name of the wrong form gets 400, a well-formed one that is not served 404.
            // Handlers can thus take their board as one of the served ones.
            if (!valid_board(*decoded)) return refusal(400, "unknown board name");
            if (std::find(settings_.boards.begin(), settings_.boards.end(), *decoded) ==
                settings_.boards.end())
                return refusal(404, "no such board");
        }
        values.push_back(*decoded);
    }
    return std::nullopt;
}

// For calls that fail on the calling thread; it must follow the failed call directly, before
// another one can change last_error().
HttpAnswer BoardRoutes::store_failed() const {
    return store_failed(store_.last_error());
}

HttpAnswer BoardRoutes::out_of_space(const std::string& reason) const {
    metrics_.store_failed();
    // The post was not stored, and will be once there is room: the client tries again later.
    HttpAnswer answer = refusal(503, "the server cannot store posts now; try again later");
    answer.headers.emplace_back("Retry-After", "30");
    // Replaces the text refusal() set, so the log gets the real cause while the client sees only
    // the general message.
    answer.refusal = "the store's disk is full";
    answer.refusal_detail = reason;
    return answer;
}

HttpAnswer BoardRoutes::store_failed(const std::string& reason) const {
    metrics_.store_failed();
    HttpAnswer answer = refusal(500, "the server failed");
    answer.refusal_detail = reason;
    return answer;
}

void BoardRoutes::add_board_routes() {
    add("GET", "/v1/health", Lane::Health, [this](const HttpRequest&, const Captures&) { return health(); });
    // Outside k_keyed_prefix, like the health check, so neither asks for a key.
    add("GET", "/v1/metrics", Lane::Inline, [this](const HttpRequest&, const Captures&) {
        return HttpAnswer{200, metrics_.text(refusals_.totals()), "text/plain; version=0.0.4", {}, "", ""};
    });
    add_deferred("POST", "/v1/boards/{board}/scores", Lane::Store,
                 [this](const HttpRequest& r, const Captures& c, Reply reply) {
                     post_score(r, c[0], std::move(reply));
                 });
    add("GET", "/v1/boards/{board}/top", Lane::Store, [this](const HttpRequest& r, const Captures& c) {
        return top(r, c[0]);
    }).quick = [this](const HttpRequest& r, const Captures& c) { return kept_top(r, c[0]); };
    add("GET", "/v1/boards/{board}/scores/{score_id}/position", Lane::Store,
        [this](const HttpRequest&, const Captures& c) {
            if (!valid_score_id(c[1])) return refusal(400, "not a score identifier");
            const auto place = store_.position_of_post(c[0], c[1]);
            if (!place) return store_failed();
            return json_answer(200, {{"position", *place}});
        });
    add("GET", "/v1/boards/{board}/position", Lane::Store, [this](const HttpRequest& r, const Captures& c) {
        // A missing score becomes empty text and goes through the same parse as a malformed one.
        const auto score = parse_bounded(r.param("score").value_or(""), 0, k_max_score);
        if (!score)
            return refusal(400, "score must be a whole number from 0 to " + std::to_string(k_max_score));
        const auto place = store_.position_of_score(c[0], *score);
        if (!place) return store_failed();
        return json_answer(200, {{"position", *place}});
    });
}

void BoardRoutes::post_score(const HttpRequest& request, const std::string& board, Reply reply) const {
    // A board of replayed runs takes no score without its run.
    if (!settings_.verified_version.empty())
        return reply(refusal(
            403, "this server takes only verified runs: post the run to /v1/boards/" + board + "/runs"));
    std::string why;
    const auto post = parse_post(request.body, why);
    if (!post) return reply(refusal(400, why));
    // Asked only once the body has parsed, so a malformed post does not count against the client's
    // allowance.
    if (!limiter_.allow(request.remote_address))
        return reply(refusal(429, "too many posts; try again later"));
    // The worker is free again at once: the answer goes out when the store's commit is done.
    store_.post_once_async(
        board, post->post_id, post->player_name, post->score,
        [this, reply = std::move(reply)](std::optional<std::string> id, const std::string& error) {
            if (!id) return reply(store_.out_of_space() ? out_of_space(error) : store_failed(error));
            reply(json_answer(201, {{"score_id", *id}}));
        });
}

namespace {

// The number of rows a top list request asks for, cut to the longest list; nothing when malformed.
std::optional<int> rows_asked(const HttpRequest& request) {
    const auto asked = request.param("n");
    if (!asked) return 10;
    // Any whole number from 1 is accepted and cut to the longest list.
    if (asked->empty() || asked->size() > 30 || !std::all_of(asked->begin(), asked->end(), ::isdigit) ||
        asked->find_first_not_of('0') == std::string::npos)
        return std::nullopt;
    // Longer texts take k_max_top unconverted, so thirty digits never reach std::stoll, which
    // would throw on them.
    return static_cast<int>(asked->size() > 3 ? k_max_top
                                              : std::min<std::int64_t>(std::stoll(*asked), k_max_top));
}

HttpAnswer top_answer(const std::string& board, const std::vector<engine::ScoreRecord>& rows) {
    // Made an array explicitly, so a board without scores gives [] and not null.
    json scores = json::array();
    for (const auto& r : rows)
        scores.push_back({{"player_name", r.player_name},
                          {"score", r.score},
                          {"score_id", r.score_id},
                          {"verified", r.verified}});
    return json_answer(200, {{"board", board}, {"scores", std::move(scores)}});
}

}  // namespace

HttpAnswer BoardRoutes::top(const HttpRequest& request, const std::string& board) const {
    const auto n = rows_asked(request);
    if (!n) return refusal(400, "n must be a whole number from 1");
    const auto rows = store_.top(board, *n);
    // No value means the call failed; an empty list is a normal answer.
    if (!rows) return store_failed();
    return top_answer(board, *rows);
}

std::optional<HttpAnswer> BoardRoutes::kept_top(const HttpRequest& request, const std::string& board) const {
    const auto n = rows_asked(request);
    // Left to top(), which runs in the route's own lane and makes the 400. A list that is not kept
    // goes there too.
    if (!n) return std::nullopt;
    const auto rows = store_.top_if_kept(board, *n);
    if (!rows) return std::nullopt;
    return top_answer(board, *rows);
}

// Whether posted runs are taken (and replayed by which version of the game), so that a client knows where
// to post.
json BoardRoutes::with_runs(json health) const {
    health["runs"] = !settings_.verified_version.empty();
    if (!settings_.verified_version.empty()) health["run_version"] = settings_.verified_version;
    return health;
}

HttpAnswer BoardRoutes::health() const {
    std::string state;
    if (store_.check(state)) return json_answer(200, with_runs({{"status", "ok"}, {"store", state}}));
    metrics_.store_failed();
    // Keeps the health fields in the body instead of an error text, so the refusal for the log is
    // set by hand.
    HttpAnswer answer = json_answer(503, with_runs({{"status", "failing"}, {"reason", state}}));
    answer.refusal = "the store is failing";
    answer.refusal_detail = state;
    return answer;
}

}  // namespace board
