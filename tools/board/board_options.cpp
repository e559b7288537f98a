/*
 * Turns the command line, an API key from the environment and one from the build into a
 * BoardOptions, or into one error message. parse_options looks each argument up in two tables, one
 * of plain flags and one of options that take a value, whose functions write straight into the
 * options being built. A function that dislikes its value only fills the shared error text, and
 * the argument loop stops there. The key is settled last, since an option may still replace it.
 */
#include "board_options.hpp"

#include <cctype>
#include <chrono>
#include <functional>
#include <map>

#include "request_rules.hpp"

namespace board {

std::string usage() {
    return "usage: quorvel-board [--port P] [--host ADDRESS] [--db FILE] [--sqlite-sync full|normal]\n"
           "                     [--redis HOST:PORT] [--redis-allow-volatile] [--api-key KEY]\n"
           "                     [--board NAME]... [--allow-origin URL]... [--posts-per-minute N] "
           "[--post-burst N]\n"
           "                     [--threads N] [--max-connections N] [--idle-timeout S] [--header-timeout "
           "S]\n"
           "                     [--body-timeout S] [--verify] [--verify-queue N]\n"
           "  --port P              port to listen on (default 8080; 0 picks a free one)\n"
           "  --host ADDRESS        address to listen on (default 0.0.0.0)\n"
           "  --db FILE             SQLite file of the scores (default quorvel-board.sqlite)\n"
           "  --sqlite-sync MODE    full (default): every acknowledged post survives a power cut; normal: "
           "the\n"
           "                        last second's posts may be lost\n"
           "  --redis HOST:PORT     keep the scores in Redis instead, shared by several servers\n"
           "  --redis-allow-volatile  run on a Redis without its append-only file (posts may be lost)\n"
           "  --board NAME          a board to serve (repeatable; default: the game's board, main)\n"
           "  --allow-origin URL    a web origin whose pages may call the board (repeatable)\n"
           "  --api-key KEY         the key clients must send; also QUORVEL_BOARD_API_KEY, else the build's "
           "key\n"
           "  --posts-per-minute N  posts one client address may make a minute after its burst (default 30, "
           "0: no limit)\n"
           "  --post-burst N        posts one client address may make at once (default 10)\n"
           "  --threads N           threads making the store calls (default 8)\n"
           "  --max-connections N   open connections at most; the longest idle goes first (default 16384)\n"
           "  --idle-timeout S      seconds a connection may wait between requests (default 60)\n"
           "  --header-timeout S    seconds a request's header may take (default 10)\n"
           "  --body-timeout S      seconds a request's body may take (default 10)\n"
           "  --verify              replay every posted run and store its score only when the replay reaches "
           "it;\n"
           "                        scores posted without a run are refused\n"
           "  --verify-queue N      runs waiting for the verifier at most; past it posts get 503 (default "
           "8)\n"
           "  --version             print the version and exit\n";
}

bool valid_origin(const std::string& text) {
    const size_t scheme = text.find("://");
    if (scheme == std::string::npos) return false;
    const std::string name = text.substr(0, scheme);
    if (name != "http" && name != "https") return false;
    const std::string rest = text.substr(scheme + 3);
    if (rest.empty()) return false;
    for (const char c : rest)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' ||
              c == ']'))
            return false;
    return true;
}

// Splits at the last colon, so that a bracketed IPv6 address keeps its own: "[::1]:6379" gives
// "[::1]" and 6379. The port must be from 1 to 65535, and host and port are left untouched when
// the result is false.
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
    // The key in order of preference: --api-key, which overwrites this later, then the
    // environment's, then the build's. A variable that is set but empty counts as unset.
    std::string key = environment_key && *environment_key ? environment_key : build_key;
    // Makes the function that stores one bounded number. The name and limits are copied because
    // the returned function runs after this call has ended; out still refers to the field of o,
    // which lives as long as the tables. A bad value fills error and leaves the default in place.
    const auto number = [&](const std::string& name, int lo, int hi, int& out) {
        return [&, name, lo, hi](const std::string& v) {
            const auto n = parse_bounded(v, lo, hi);
            if (!n)
                error =
                    name + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
            if (n) out = static_cast<int>(*n);
        };
    };
    // The same for the timeouts: whole seconds on the command line, kept as milliseconds, so "10"
    // is stored as 10000 ms.
    const auto seconds = [&](const std::string& name, std::chrono::milliseconds& out) {
        return [&, name](const std::string& v) {
            const auto n = parse_bounded(v, 1, 3600);
            if (!n) error = name + " needs a whole number of seconds from 1 to 3600";
            if (n) out = std::chrono::seconds(*n);
        };
    };
    bool default_boards = true;
    const std::map<std::string, std::function<void()>> flags = {
        {"--redis-allow-volatile", [&] { o.redis_allow_volatile = true; }},
        {"--verify", [&] { o.verify = true; }},
    };
    const std::map<std::string, std::function<void(const std::string&)>> valued = {
        {"--port", number("--port", 0, 65535, o.port)},
        {"--host", [&](const std::string& v) { o.host = v; }},
        {"--db", [&](const std::string& v) { o.db = v; }},
        {"--redis",
         [&](const std::string& v) {
             // The parts serve only to check the form; the option keeps the whole text, and
             // whoever connects has to split it again.
             std::string h;
             int p = 0;
             if (!split_host_port(v, h, p)) error = "--redis needs HOST:PORT";
             o.redis = v;
         }},
        {"--api-key", [&](const std::string& v) { key = v; }},
        {"--posts-per-minute", number("--posts-per-minute", 0, 1'000'000, o.server.posts_per_minute)},
        {"--post-burst", number("--post-burst", 1, 1'000'000, o.server.post_burst)},
        {"--verify-queue", number("--verify-queue", 1, 1024, o.server.verify_queue)},
        {"--threads", number("--threads", 1, 256, o.server.threads)},
        {"--max-connections", number("--max-connections", 1, 1'000'000, o.server.max_connections)},
        {"--idle-timeout", seconds("--idle-timeout", o.server.limits.idle)},
        {"--header-timeout", seconds("--header-timeout", o.server.limits.header)},
        {"--body-timeout", seconds("--body-timeout", o.server.limits.body)},
        {"--sqlite-sync",
         [&](const std::string& v) {
             if (v != "full" && v != "normal") error = "--sqlite-sync needs full or normal";
             o.sqlite_sync_full = v == "full";
         }},
        {"--board",
         [&](const std::string& v) {
             if (!valid_board(v)) error = "--board needs 1 to 32 letters, digits, '-' or '_'";
             // The first --board replaces the default list and later ones add to it: "--board a
             // --board b" serves a and b, without the default board.
             if (default_boards) o.server.boards.clear();
             default_boards = false;
             o.server.boards.push_back(v);
         }},
        {"--allow-origin",
         [&](const std::string& v) {
             if (!valid_origin(v)) error = "--allow-origin needs an origin such as https://game.example.org";
             o.server.allowed_origins.push_back(v);
         }},
    };
    // The first mistake ends the loop, so its message is not overwritten by a later one. The
    // caller must pass error in empty, or no argument is read and the result is empty.
    for (size_t i = 0; i < args.size() && error.empty(); ++i) {
        // Help and version return at once, before the key is checked, so they work without any
        // key. Arguments after them are not looked at, but a mistake before them is still
        // reported.
        if (args[i] == "--help" || args[i] == "-h") {
            o.help = true;
            return o;
        }
        if (args[i] == "--version") {
            o.version = true;
            return o;
        }
        if (const auto flag = flags.find(args[i]); flag != flags.end()) {
            flag->second();
            continue;
        }
        const auto found = valued.find(args[i]);
        if (found == valued.end()) {
            error = "unknown option " + loggable(args[i]);
        } else if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
        } else {
            // Steps past the value as well, so it is not read as an option, even when it begins
            // with dashes.
            found->second(args[++i]);
        }
    }
    // Checked only after all arguments, because --api-key may supply the key, or empty it, at any
    // position.
    if (error.empty() && key.empty())
        error = "no API key: give --api-key or set QUORVEL_BOARD_API_KEY (this build has no key of its own)";
    if (!error.empty()) return std::nullopt;
    o.server.api_key = key;
    return o;
}

}  // namespace board
