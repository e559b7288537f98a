#pragma once
// The game's leaderboard client: the offline board by default, or a board server at a URL, configured with
// the build's settings before any request.

#include <string>

namespace engine {
class LeaderboardClient;
class SceneTree;
}  // namespace engine

namespace quorvel {

/// True when `where` is "local" or an address a board server can be reached at; else false with `error`.
bool leaderboard_address_usable(const std::string& where, std::string& error);
/// Adds the client as the autoload "Leaderboard": "local" keeps the board in the user data folder, an
/// http:// or https:// URL talks to a board server. Null with `error` filled when `where` is neither.
engine::LeaderboardClient* install_leaderboard(engine::SceneTree& tree, const std::string& where,
                                               std::string& error);

}  // namespace quorvel
