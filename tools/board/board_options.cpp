#include "board_options.hpp"

#include <functional>
#include <map>

#include "request_rules.hpp"

namespace board {

std::string usage() {
    return "usage: quorvel-board [--port P] [--host ADDRESS] [--db FILE] [--redis HOST:PORT] [--api-key "
           "KEY]\n"
           "                     [--posts-per-minute N] [--post-burst N] [--threads N]\n"
           "  --port P              port to listen on (default 8080; 0 picks a free one)\n"
           "  --host ADDRESS        address to listen on (default 0.0.0.0)\n"
           "  --db FILE             SQLite file of the scores (default quorvel-board.sqlite)\n"
           "  --redis HOST:PORT     keep the scores in Redis instead, shared by several servers\n"
           "  --api-key KEY         the key clients must send; also QUORVEL_BOARD_API_KEY, else the build's "
           "key\n"
           "  --posts-per-minute N  posts one client address may make a minute after its burst (default 30, "
           "0: no limit)\n"
           "  --post-burst N        posts one client address may make at once (default 10)\n"
           "  --threads N           threads answering requests (default 8)\n";
}

bool split_host_port(const std::string& text, std::string& host, int& port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    const auto number = parse_bounded(std::string_view(text).substr(colon + 1), 1, 65535);
    if (!number) return false;
    host = text.substr(0, colon);
    port = static_cast<int>(*number);
    return true;
}

std::optional<BoardOptions> parse_options(const std::vector<std::string>& args, const char* environment_key,
                                          const std::string& build_key, std::string& error) {
    BoardOptions o;
    std::string key = environment_key && *environment_key ? environment_key : build_key;
    const auto number = [&](const std::string& name, int lo, int hi, int& out) {
        return [&, name, lo, hi](const std::string& v) {
            const auto n = parse_bounded(v, lo, hi);
            if (!n)
                error =
                    name + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
            if (n) out = static_cast<int>(*n);
        };
    };
    const std::map<std::string, std::function<void(const std::string&)>> valued = {
        {"--port", number("--port", 0, 65535, o.port)},
        {"--host", [&](const std::string& v) { o.host = v; }},
        {"--db", [&](const std::string& v) { o.db = v; }},
        {"--redis",
         [&](const std::string& v) {
             std::string h;
             int p = 0;
             if (!split_host_port(v, h, p)) error = "--redis needs HOST:PORT";
             o.redis = v;
         }},
        {"--api-key", [&](const std::string& v) { key = v; }},
        {"--posts-per-minute", number("--posts-per-minute", 0, 1'000'000, o.server.posts_per_minute)},
        {"--post-burst", number("--post-burst", 1, 1'000'000, o.server.post_burst)},
        {"--threads", number("--threads", 1, 256, o.server.threads)},
    };
    for (size_t i = 0; i < args.size() && error.empty(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            o.help = true;
            return o;
        }
        const auto found = valued.find(args[i]);
        if (found == valued.end()) {
            error = "unknown option " + loggable(args[i]);
        } else if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
        } else {
            found->second(args[++i]);
        }
    }
    if (error.empty() && key.empty())
        error = "no API key: give --api-key or set QUORVEL_BOARD_API_KEY (this build has no key of its own)";
    if (!error.empty()) return std::nullopt;
    o.server.api_key = key;
    return o;
}

}  // namespace board
