#pragma once
// The board's REST interface: a table of routes, each a method, a path pattern and a handler, with the
// checks every route shares (the API key under /v1/boards/, a known board name, CORS) done once for all.

#include <functional>
#include <string>
#include <vector>

#include "board_metrics.hpp"
#include "cors_policy.hpp"
#include "engine/services/score_store.hpp"
#include "http_exchange.hpp"
#include "post_rate_limiter.hpp"
#include "refusal_log.hpp"

namespace board {

struct ServerSettings;

/// The routes of the board server and the rules they share; `answer` is safe from any thread.
class BoardRoutes {
  public:
    /// Where a route's handler runs: store calls on the worker threads, the health check on a thread of its
    /// own so that a busy store never keeps it waiting, cheap answers on the network thread.
    enum class Lane { Store, Health, Inline };
    /// The decoded values of a route's {placeholders}, in order.
    using Captures = std::vector<std::string>;
    /// A route's handler.
    using Handler = std::function<HttpAnswer(const HttpRequest&, const Captures&)>;
    /// One route.
    struct Route {
        std::string method;
        /// The pattern, also the route's name in the metrics ("/v1/boards/{board}/top").
        std::string pattern;
        Lane lane = Lane::Store;
        Handler handler;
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
    void add(std::string method, std::string pattern, Lane lane, Handler handler);
    /// The route a request goes to.
    Match match(const HttpRequest& request) const;
    /// The answer to a request once matched: the shared checks, then the route's handler.
    HttpAnswer answer(const HttpRequest& request, const Match& match) const;

  private:
    void add_board_routes();
    HttpAnswer checked(const HttpRequest& request, const Match& match) const;
    HttpAnswer store_failed() const;
    HttpAnswer post_score(const HttpRequest& request, const std::string& board) const;
    HttpAnswer top(const HttpRequest& request, const std::string& board) const;
    HttpAnswer health() const;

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

}  // namespace board
