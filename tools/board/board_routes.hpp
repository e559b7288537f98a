#pragma once
// The board's REST interface: a table of routes, each a method, a path pattern and a handler, with the
// checks every route shares (the API key under /v1/boards/, a known board name, CORS) done once for all.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board_metrics.hpp"
#include "cors_policy.hpp"
#include "engine/services/score_store.hpp"
#include "http_exchange.hpp"
#include "post_rate_limiter.hpp"
#include "refusal_log.hpp"
#include "request_rules.hpp"

namespace board {

struct ServerSettings;

/// The routes of the board server and the rules they share; `answer` is safe from any thread.
class BoardRoutes {
  public:
    /// Where a route's handler runs: store calls on the worker threads, the health check on a thread of its
    /// own so that a busy store never keeps it waiting, cheap answers on the network thread, and replays of
    /// posted runs one at a time on the verifier's thread behind a bounded queue (the game's state is the
    /// process's).
    enum class Lane { Store, Health, Inline, Verify };
    /// The decoded values of a route's {placeholders}, in order.
    using Captures = std::vector<std::string>;
    /// A route's handler.
    using Handler = std::function<HttpAnswer(const HttpRequest&, const Captures&)>;
    /// Takes the answer of a request, once, from any thread.
    using Reply = std::function<void(HttpAnswer)>;
    /// A route's handler that may answer later, from another thread (a post waits for the store's commit
    /// without holding a worker).
    using DeferredHandler = std::function<void(const HttpRequest&, const Captures&, Reply)>;
    /// A route's answer on the network thread when it needs no wait (a list the store keeps); nothing sends
    /// the request on to its lane.
    using QuickHandler = std::function<std::optional<HttpAnswer>(const HttpRequest&, const Captures&)>;
    /// One route.
    struct Route {
        std::string method;
        /// The pattern, also the route's name in the metrics ("/v1/boards/{board}/top").
        std::string pattern;
        Lane lane = Lane::Store;
        DeferredHandler handler;
        /// Largest body the route takes.
        size_t body_limit = k_max_body;
        /// Tried first, on the network thread, when set.
        QuickHandler quick;
    };
    /// What a request leads to: its route (null when none matched) and the captured values.
    struct Match {
        const Route* route = nullptr;
        Captures captures;
    };

    /// The board's routes over `store`; the settings, metrics and refusal log must outlive them.
    BoardRoutes(engine::ScoreStore& store, const ServerSettings& settings, BoardMetrics& metrics,
                RefusalLog& refusals);
    /// Adds a route; a {name} segment in `pattern` matches one path segment, {board} one of the served
    /// boards.
    Route& add(std::string method, std::string pattern, Lane lane, Handler handler,
               size_t body_limit = k_max_body);
    /// Adds a route whose handler answers through its `Reply`; as `add` otherwise. Inline routes answer at
    /// once.
    Route& add_deferred(std::string method, std::string pattern, Lane lane, DeferredHandler handler,
                        size_t body_limit = k_max_body);
    /// The route a request goes to.
    Match match(const HttpRequest& request) const;
    /// The largest body a request to this method and path may carry (a route's own limit, else the
    /// server's).
    size_t body_limit(std::string_view method, std::string_view path) const;
    /// The largest body any route takes.
    size_t largest_body_limit() const;
    /// An answer made outside the routes with the header fields every answer carries (CORS).
    HttpAnswer decorated(const HttpRequest& request, HttpAnswer answer) const;
    /// The score store the routes serve.
    engine::ScoreStore& store() const { return store_; }
    /// The server's settings.
    const ServerSettings& settings() const { return settings_; }
    /// Allows a post from this address now, within the posts a client may make.
    bool allow_post(const std::string& address) const { return limiter_.allow(address); }
    /// The answer of a store call that failed, with the store's reason for the log.
    HttpAnswer store_failed() const;
    /// The same with the reason given (a call that failed on the store's own thread).
    HttpAnswer store_failed(const std::string& reason) const;
    /// The answer to a request once matched (the shared checks, then the route's handler), handed to
    /// `reply`; `request` must stay alive until `reply` has run.
    void answer(const HttpRequest& request, const Match& match, Reply reply) const;
    /// The answer when the route has a quick handler and it answers (or the shared checks refuse); nothing
    /// otherwise.
    std::optional<HttpAnswer> answer_quickly(const HttpRequest& request, const Match& match) const;

  private:
    void add_board_routes();
    std::optional<HttpAnswer> refused(const HttpRequest& request, const Match& match, Captures& values) const;
    HttpAnswer out_of_space(const std::string& reason) const;
    void post_score(const HttpRequest& request, const std::string& board, Reply reply) const;
    HttpAnswer top(const HttpRequest& request, const std::string& board) const;
    std::optional<HttpAnswer> kept_top(const HttpRequest& request, const std::string& board) const;
    HttpAnswer health() const;
    nlohmann::json with_runs(nlohmann::json health) const;

    engine::ScoreStore& store_;
    const ServerSettings& settings_;
    BoardMetrics& metrics_;
    RefusalLog& refusals_;
    CorsPolicy cors_;
    mutable PostRateLimiter limiter_;
    std::vector<Route> routes_;
};

/// A JSON answer `{"error": why}` that the log records as a refusal.
HttpAnswer refusal(int status, const std::string& why);
/// A JSON answer.
HttpAnswer json_answer(int status, const nlohmann::json& body);

}  // namespace board
