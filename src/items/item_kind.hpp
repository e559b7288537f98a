#pragma once
// The nine kinds of flying items, told apart by their catalogue names.

#include <string_view>

namespace quorvel {

/// One kind of flying item; `None` stands for a name the catalogue does not know.
enum class ItemKind {
    None,
    StandardUnderpants,
    ChargedUnderpants,
    X2,
    Shield,
    Magnet,
    StandardBomb,
    ChasingBomb,
    InvasionBomb,
    RushRocket,
};

/// The kind a catalogue name ("Standard_Underpants", "Rush_Rocket" ...) stands for.
ItemKind item_kind_from_name(std::string_view name);
/// The catalogue name of a kind ("" for `None`).
const char* item_kind_name(ItemKind kind);
/// True for both kinds of underpants.
constexpr bool is_underpants(ItemKind k) {
    return k == ItemKind::StandardUnderpants || k == ItemKind::ChargedUnderpants;
}
/// True for the three bonuses.
constexpr bool is_bonus(ItemKind k) {
    return k == ItemKind::X2 || k == ItemKind::Shield || k == ItemKind::Magnet;
}
/// True for the three bombs (the rush rocket is not one).
constexpr bool is_bomb(ItemKind k) {
    return k == ItemKind::StandardBomb || k == ItemKind::ChasingBomb || k == ItemKind::InvasionBomb;
}
/// True for every kind of the "Bombs" type: the bombs and the rush rocket.
constexpr bool is_enemy(ItemKind k) {
    return is_bomb(k) || k == ItemKind::RushRocket;
}
/// True for the bombs that carry blinking lights.
constexpr bool has_bomb_lights(ItemKind k) {
    return k == ItemKind::StandardBomb || k == ItemKind::InvasionBomb;
}
/// True for the kinds that fly nose first with an exhaust behind.
constexpr bool is_rocket_like(ItemKind k) {
    return k == ItemKind::ChasingBomb || k == ItemKind::RushRocket;
}

}  // namespace quorvel
