#pragma once
// How the player tells what it touched, dodged or may pull in, by the other area's name alone.

#include <string_view>

namespace quorvel {

/// What a contact with the player's area means, after the name table and its conditions.
enum class Contact {
    Ignored,            ///< nothing to report
    Underpants,         ///< a standard underpants: `underpants_hit`
    ChargedUnderpants,  ///< a charged underpants: `charged_underpants_hit`
    VanUnderpants,      ///< a Van projectile hit an unshielded player: `van_underpants_hit`
    VanWheel,           ///< the Van's wheels: `van_wheel_hit`
    X2,                 ///< the score doubler: `X2_hit`
    Shield,             ///< the shield bonus: `shield_hit`
    Magnet,             ///< the magnet bonus: `magnet_hit`
    Bomb,               ///< a bomb or a rush rocket hit an unshielded player: `bomb_hit`
    Laser,              ///< the laser beam hit an unshielded player: `laser_hit`
};

/// Classifies an area entering the player's area; a row whose condition fails falls through to later rows.
Contact classify_contact(std::string_view area_name, bool shield_active);

/// The compliment type of a hazard that left the dodge area, or empty when it is no dodge.
std::string_view dodge_compliment_type(std::string_view area_name, float area_speed);

/// True when the area's name is exactly one the magnet may capture.
bool is_magnitable_area(std::string_view area_name);

/// The names the magnet may capture, in table order.
inline constexpr std::string_view MAGNITABLE_AREAS[] = {"StandardUnderpants", "ChargedUnderpants", "X2",
                                                        "Shield", "Magnet"};

}  // namespace quorvel
