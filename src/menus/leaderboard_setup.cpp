/*
 * Turns one string into the game's leaderboard client: "local" opens a board kept in a user file,
 * any other string is handed to the HTTP board as an address. The client gets its settings first
 * and then joins the scene tree, which takes ownership, so callers hold only a plain pointer.
 */
#include "menus/leaderboard_setup.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/core/storage.hpp"
#include "engine/services/http_board.hpp"
#include "engine/services/local_board.hpp"

namespace quorvel {

namespace {

engine::LeaderboardSettings build_settings() {
    engine::LeaderboardSettings s;
    s.api_key = QUORVEL_LEADERBOARD_KEY;
    s.game_id = QUORVEL_LEADERBOARD_GAME;
    s.game_version = QUORVEL_VERSION_STRING;
    s.log_level = 1;
    s.closing_scene = "scenes/MainPage";
    return s;
}

}  // namespace

bool leaderboard_address_usable(const std::string& where, std::string& error) {
    // The word "local" short-circuits the URL check, so `error` keeps whatever it held before.
    return where == "local" || engine::HttpBoard::check_url(where, error);
}

engine::LeaderboardClient* install_leaderboard(engine::SceneTree& tree, const std::string& where,
                                               std::string& error) {
    std::unique_ptr<engine::LeaderboardClient> client;
    if (where == "local") {
        client = std::make_unique<engine::LocalBoard>(engine::Storage::get().user_path("leaderboard.sqlite"));
    } else {
        client = engine::HttpBoard::create(where, error);
        // Leaves before anything is added, so a failed create() puts no autoload in the tree.
        if (!client) return nullptr;
    }
    client->configure(build_settings());
    return static_cast<engine::LeaderboardClient*>(tree.add_autoload(std::move(client)));
}

}  // namespace quorvel
