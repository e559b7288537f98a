/*
 * Builds the attack table that the fight walks by index, so the order of the returned rows is the
 * order of play. The volley code compares the keys as literal text, so a renamed key loses its
 * special placement. Totals are whole volleys: 18 / 6 and 12 / 4 give three each, and 60 / 3 gives
 * twenty, each fired as one shot of three.
 */
#include "boss/van_attack.hpp"

namespace quorvel {

VanAttackList default_van_attacks() {
    VanAttack common;
    common.Speed = 1500;
    common.Time_Before_First_Shot = 1.0;
    common.Underpants_Per_Shot = 1;
    common.Underpants_Per_Spawn = 6;
    common.Total_Underpants_Q = 18;
    common.Accuracity = 0.7;
    common.Time_Between_Shots = 0.6;
    common.Time_For_Next_Spawn = 0.01;
    common.Time_For_Next_Attack_Type = 0.1;
    common.Spawn_Map = k_common_attack_map;

    VanAttack ricochet;
    ricochet.Speed = 1600;
    ricochet.Time_Before_First_Shot = 1.0;
    ricochet.Underpants_Per_Shot = 1;
    ricochet.Underpants_Per_Spawn = 4;
    ricochet.Total_Underpants_Q = 12;
    ricochet.Accuracity = 0.6;
    ricochet.Time_Between_Shots = 1.6;
    ricochet.Time_For_Next_Spawn = 0.25;
    ricochet.Time_For_Next_Attack_Type = 0.1;
    ricochet.Spawn_Map = k_ricochet_attack_map;

    VanAttack shotgun;
    shotgun.Speed = 300;
    shotgun.Time_Before_First_Shot = 1.25;
    shotgun.Underpants_Per_Shot = 3;
    shotgun.Underpants_Per_Spawn = 3;
    shotgun.Total_Underpants_Q = 60;
    shotgun.Accuracity = 0.66;
    shotgun.Time_Between_Shots = 0.01;
    shotgun.Time_For_Next_Spawn = 0.01;
    shotgun.Time_For_Next_Attack_Type = 0.1;
    shotgun.Spawn_Map = k_shotgun_attack_map;

    return {{"1.Common", common}, {"2.Ricochet", ricochet}, {"3.Shotgun", shotgun}};
}

}  // namespace quorvel
