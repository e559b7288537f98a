#pragma once
// The board server's command line.

#include <optional>
#include <string>
#include <vector>

#include "board_server.hpp"

namespace board {

/// Everything the command line and the environment decide.
struct BoardOptions {
    /// Address to listen on.
    std::string host = "0.0.0.0";
    /// Port to listen on; 0 picks a free one and prints it.
    int port = 8080;
    /// The SQLite file, when no Redis server is given.
    std::string db = "quorvel-board.sqlite";
    /// "HOST:PORT" of a Redis server to keep the scores in instead.
    std::string redis;
    /// Runs on a Redis that keeps no append-only file (the operator accepts losing posts).
    bool redis_allow_volatile = false;
    /// SQLite's durability: true syncs every commit (every acknowledged post survives a power cut), false
    /// only at checkpoints (the last second's posts may be lost).
    bool sqlite_sync_full = true;
    /// Replay every posted run and take no score without one.
    bool verify = false;
    /// The server's own settings (the API key among them).
    ServerSettings server;
    /// Print the usage and stop.
    bool help = false;
    /// Print the version and stop.
    bool version = false;
};

/// The usage text.
std::string usage();
/// Reads the arguments (without the program name); `environment_key` is QUORVEL_BOARD_API_KEY when set and
/// `build_key` the build's key. Empty with `error` filled on a mistake.
std::optional<BoardOptions> parse_options(const std::vector<std::string>& args, const char* environment_key,
                                          const std::string& build_key, std::string& error);
/// True for a web origin as browsers send it: "http://" or "https://", a host and an optional port, no path.
bool valid_origin(const std::string& text);
/// Splits "HOST:PORT"; false when it is not one.
bool split_host_port(const std::string& text, std::string& host, int& port);

}  // namespace board
