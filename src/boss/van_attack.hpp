#pragma once
// One row of the Van's attack table, and the table the fight plays in order.

#include <string>
#include <utility>
#include <vector>

namespace quorvel {

/// The fields of one attack pattern, under the table's own keys.
struct VanAttack {
    double Speed = 0.0;                      ///< projectile speed, pixels per second on a 1920-wide screen
    double Time_Before_First_Shot = 0.0;     ///< seconds from a volley's forming to its first shot
    int Underpants_Per_Shot = 0;             ///< projectiles fired per shot
    int Underpants_Per_Spawn = 0;            ///< projectiles per volley
    int Total_Underpants_Q = 0;              ///< projectiles per attack
    double Accuracity = 0.0;                 ///< aim accuracy; the spread limit is one minus this
    double Time_Between_Shots = 0.0;         ///< seconds between the shots of one volley
    double Time_For_Next_Spawn = 0.0;        ///< seconds from a spent volley to the next one
    double Time_For_Next_Attack_Type = 0.0;  ///< seconds from a spent attack to the next one
    std::string Spawn_Map;                   ///< name of the curve the volleys form on
};

/// Attacks by key, in the order they are played.
using VanAttackList = std::vector<std::pair<std::string, VanAttack>>;

/// The Van's three attacks: "1.Common", "2.Ricochet", "3.Shotgun".
VanAttackList default_van_attacks();

/// Name of the curve the common attack's volleys form on.
inline constexpr const char* k_common_attack_map = "Custom/Curves/Van/common_attack";
/// Name of the curve the ricochet attack's volleys form on.
inline constexpr const char* k_ricochet_attack_map = "Custom/Curves/Van/ricochet_attack";
/// Name of the curve the shotgun attack's volleys are counted along.
inline constexpr const char* k_shotgun_attack_map = "Custom/Curves/Van/shotgun_attack";

}  // namespace quorvel
