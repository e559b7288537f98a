#pragma once
// The default records of the cosmetic shop and of the missions, in catalogue order.

#include <nlohmann/json.hpp>

namespace quorvel {

/// Builds the four catalogues exactly as a fresh save holds them.
class Catalogues {
  public:
    /// The skins, keyed by skin key.
    static nlohmann::ordered_json player_skins();
    /// The face accessories, keyed by accessory key.
    static nlohmann::ordered_json player_mods();
    /// The hats, keyed by hat key.
    static nlohmann::ordered_json player_hats();
    /// The missions, keyed by mission key.
    static nlohmann::ordered_json missions();
};

}  // namespace quorvel
