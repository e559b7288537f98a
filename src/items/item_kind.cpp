/*
 * Maps item kinds to their catalogue names and back by a linear search of one table; a name not
 * found gives None and a kind not found gives an empty string.
 */
#include "items/item_kind.hpp"

#include <array>
#include <utility>

namespace quorvel {

namespace {

// Each kind and each name stands here once, so both lookups are unambiguous.
constexpr std::array<std::pair<ItemKind, const char*>, 9> k_names{{
    {ItemKind::StandardUnderpants, "Standard_Underpants"},
    {ItemKind::ChargedUnderpants, "Charged_Underpants"},
    {ItemKind::X2, "X2"},
    {ItemKind::Shield, "Shield"},
    {ItemKind::Magnet, "Magnet"},
    {ItemKind::StandardBomb, "Standard_Bomb"},
    {ItemKind::ChasingBomb, "Chasing_Bomb"},
    {ItemKind::InvasionBomb, "Invasion_Bomb"},
    {ItemKind::RushRocket, "Rush_Rocket"},
}};

}  // namespace

ItemKind item_kind_from_name(std::string_view name) {
    for (const auto& [kind, text] : k_names)
        if (name == text) return kind;
    return ItemKind::None;
}

const char* item_kind_name(ItemKind kind) {
    for (const auto& [k, text] : k_names)
        if (k == kind) return text;
    return "";
}

}  // namespace quorvel
