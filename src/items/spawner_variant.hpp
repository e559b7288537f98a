#pragma once
// Which of the three spawner behaviours flies a request.

#include <string_view>

namespace quorvel {

/// The behaviour attached to a spawner copy.
enum class SpawnerVariant {
    Plain,       ///< `ItemSpawner`: bonuses, chasing bombs, random bombs, rush rockets
    Underpants,  ///< `UnderpantsSpawner`: every underpants
    Bomb,        ///< `BombSpawner`: standard and invasion bombs asked for by name
};

/// The variant the run uses for a request (type, name).
constexpr SpawnerVariant spawner_variant_for(std::string_view item_type, std::string_view item_name) {
    if (item_type == "Underpants") return SpawnerVariant::Underpants;
    if (item_type == "Bombs" && (item_name == "Standard_Bomb" || item_name == "Invasion_Bomb"))
        return SpawnerVariant::Bomb;
    return SpawnerVariant::Plain;
}

}  // namespace quorvel
