#pragma once
// D: the per-level and per-mode tuning tables, and the copy of one row of each into G.

#include <nlohmann/json.hpp>

#include "engine/core/node.hpp"

namespace quorvel {

/// The tuning tables; an autoload node named "D" ("/root/D").
class Difficulty : public engine::Node {
  public:
    using Json = nlohmann::ordered_json;

    /// Builds both tables.
    Difficulty();
    ~Difficulty() override;
    Difficulty(const Difficulty&) = delete;

    /// Level ("0" to "7") to its thirteen values; row "0" fixes the keys and their order.
    const Json DIFFICULTY_LIST;
    /// Mode name to its row: STORY holds the 31 mode keys, the others the 13 level keys as well.
    const Json GAME_MODES;

    /// Copies the row of G.CURRENT_LEVEL and then the row of G.GAME_MODE into G.
    void set_difficulty();

    /// The level table as the game ships it.
    static Json make_difficulty_list();
    /// The mode table as the game ships it.
    static Json make_game_modes();
};

/// The game's tables: the autoload "D" (a detached stand-in, logged once, if none exists yet).
Difficulty& D();

}  // namespace quorvel
