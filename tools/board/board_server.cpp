#include "board_server.hpp"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "request_rules.hpp"

namespace board {

namespace {

using nlohmann::json;

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void refuse(httplib::Response& res, int status, const std::string& why) {
    answer(res, status, {{"error", why}});
}

// Store failures stay in the server's log: the client learns only that the server failed.
constexpr const char* k_detail_header = "X-Board-Failure";

void store_failed(httplib::Response& res, const engine::ScoreStore& store) {
    refuse(res, 500, "the server failed");
    res.set_header(k_detail_header, store.last_error());
}

// Compares in time that depends on the length only, so the key cannot be guessed byte by byte.
bool same_key(const std::string& given, const std::string& expected) {
    if (given.size() != expected.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < given.size(); ++i) diff |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return diff == 0;
}

std::string default_reason(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 404:
            return "no such resource";
        case 405:
            return "method not allowed";
        case 413:
            return "the body is larger than " + std::to_string(k_max_body) + " bytes";
        case 414:
            return "the address is too long";
        default:
            return status >= 500 ? "the server failed" : "refused";
    }
}

}  // namespace

BoardServer::BoardServer(engine::ScoreStore& store, ServerSettings settings,
                         std::function<void(const std::string&)> log)
    : store_(store),
      settings_(std::move(settings)),
      log_(std::move(log)),
      limiter_(settings_.posts_per_minute, settings_.post_burst),
      http_(std::make_unique<httplib::Server>()) {
    const int threads = std::max(1, settings_.threads);
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_->set_payload_max_length(k_max_body);
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    http_->set_keep_alive_max_count(1000);
    // Answers go out in two writes (head, then body); without this each waits for the client's delayed ACK.
    http_->set_tcp_nodelay(true);
    install_routes();
}

BoardServer::~BoardServer() = default;

int BoardServer::bind(const std::string& host, int port) {
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool BoardServer::serve() {
    return http_->listen_after_bind();
}

void BoardServer::stop() {
    http_->stop();
}

void BoardServer::install_routes() {
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.path.rfind("/v1/boards/", 0) != 0) return httplib::Server::HandlerResponse::Unhandled;
        if (same_key(req.get_header_value("X-Api-Key"), settings_.api_key))
            return httplib::Server::HandlerResponse::Unhandled;
        refuse(res, 401, "missing or wrong API key");
        return httplib::Server::HandlerResponse::Handled;
    });

    // Every refusal, whether ours or the HTTP layer's, passes here: one JSON error and one log line.
    http_->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        std::string why;
        const json body = json::parse(res.body, nullptr, false);
        if (body.is_object() && body.contains("error") && body["error"].is_string()) {
            why = body["error"].get<std::string>();
        } else {
            why = default_reason(res.status);
            refuse(res, res.status, why);
        }
        if (res.has_header(k_detail_header)) {
            why += " (" + res.get_header_value(k_detail_header) + ")";
            res.headers.erase(k_detail_header);
        }
        log_("refused " + std::to_string(res.status) + " " + loggable(req.method, 10) + " " +
             loggable(req.path) + " from " + loggable(req.remote_addr, 64) + ": " + loggable(why, 160));
    });

    http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        refuse(res, 500, "the server failed");
    });

    http_->Get("/v1/health", [](const httplib::Request&, httplib::Response& res) {
        answer(res, 200, {{"status", "ok"}});
    });

    http_->Post(R"(/v1/boards/([^/]+)/scores)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string board = req.matches[1];
        if (!valid_board(board)) return refuse(res, 400, "unknown board name");
        std::string why;
        const auto post = parse_post(req.body, why);
        if (!post) return refuse(res, 400, why);
        if (!limiter_.allow(req.remote_addr)) return refuse(res, 429, "too many posts; try again later");
        const auto id = store_.post(board, post->player_name, post->score);
        if (!id) return store_failed(res, store_);
        answer(res, 201, {{"score_id", *id}});
    });

    http_->Get(R"(/v1/boards/([^/]+)/top)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string board = req.matches[1];
        if (!valid_board(board)) return refuse(res, 400, "unknown board name");
        std::int64_t n = 10;
        if (req.has_param("n")) {
            const auto asked = parse_bounded(req.get_param_value("n"), 1, 1'000'000'000);
            if (!asked) return refuse(res, 400, "n must be a whole number from 1");
            n = std::min<std::int64_t>(*asked, k_max_top);
        }
        const auto rows = store_.top(board, static_cast<int>(n));
        if (!rows) return store_failed(res, store_);
        json scores = json::array();
        for (const auto& r : *rows)
            scores.push_back({{"player_name", r.player_name}, {"score", r.score}, {"score_id", r.score_id}});
        answer(res, 200, {{"board", board}, {"scores", std::move(scores)}});
    });

    http_->Get(R"(/v1/boards/([^/]+)/scores/([^/]+)/position)",
               [this](const httplib::Request& req, httplib::Response& res) {
                   const std::string board = req.matches[1];
                   const std::string id = req.matches[2];
                   if (!valid_board(board)) return refuse(res, 400, "unknown board name");
                   if (!valid_score_id(id)) return refuse(res, 400, "not a score identifier");
                   const auto place = store_.position_of_post(board, id);
                   if (!place) return store_failed(res, store_);
                   answer(res, 200, {{"position", *place}});
               });

    http_->Get(R"(/v1/boards/([^/]+)/position)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string board = req.matches[1];
        if (!valid_board(board)) return refuse(res, 400, "unknown board name");
        const auto score = parse_bounded(req.get_param_value("score"), 0, k_max_score);
        if (!score)
            return refuse(res, 400, "score must be a whole number from 0 to " + std::to_string(k_max_score));
        const auto place = store_.position_of_score(board, *score);
        if (!place) return store_failed(res, store_);
        answer(res, 200, {{"position", *place}});
    });
}

}  // namespace board
