/*
 * Turns the name of another area into a meaning for the player: a contact kind, a dodge remark or
 * a yes for the magnet. Contacts go through an ordered table of substring tests and dodges through
 * a chain of them, while the magnet check needs the exact name. The functions keep no state, so
 * the caller passes in the shield flag and the area's speed.
 */
#include "player/contact_rules.hpp"

#include <algorithm>

namespace quorvel {

namespace {

bool has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

struct ContactRow {
    bool (*test)(std::string_view name);
    bool needs_no_shield;  // the row only holds while the shield is off; otherwise later rows are tried
    Contact result;
};

// Order matters: the first row whose test and condition both hold decides.
constexpr ContactRow k_contact_rows[] = {
    {[](std::string_view n) { return has(n, "Player") || has(n, "MagnetArea") || has(n, "DodgeArea"); },
     false, Contact::Ignored},
    {[](std::string_view n) { return has(n, "StandardUnderpants"); }, false, Contact::Underpants},
    {[](std::string_view n) { return has(n, "ChargedUnderpants"); }, false, Contact::ChargedUnderpants},
    {[](std::string_view n) { return has(n, "VanUnderpants"); }, true, Contact::VanUnderpants},
    {[](std::string_view n) { return has(n, "Wheel"); }, false, Contact::VanWheel},
    {[](std::string_view n) { return has(n, "X2"); }, false, Contact::X2},
    {[](std::string_view n) { return has(n, "Shield"); }, false, Contact::Shield},
    {[](std::string_view n) { return has(n, "Magnet"); }, false, Contact::Magnet},
    {[](std::string_view n) { return has(n, "Bomb") || n == "RushRocket"; }, true, Contact::Bomb},
    {[](std::string_view n) { return has(n, "LaserBeamArea"); }, true, Contact::Laser},
};

}  // namespace

Contact classify_contact(std::string_view area_name, bool shield_active) {
    for (const ContactRow& row : k_contact_rows) {
        if (!row.test(area_name)) continue;
        // Skips the row but not the search: "VanUnderpants" under a shield matches no later row
        // and ends as Ignored, while "Bomb" without a shield returns Bomb.
        if (row.needs_no_shield && shield_active) continue;
        return row.result;
    }
    return Contact::Ignored;
}

std::string_view dodge_compliment_type(std::string_view area_name, float area_speed) {
    if (has(area_name, "Bomb")) return "bomb_dodge";
    if (has(area_name, "Rocket")) return "rocket_dodge";
    if (has(area_name, "Laser")) return "laser_dodge";
    // A projectile lying still (spent, or not yet fired) was never dodged.
    if (has(area_name, "VanUnderpants") && area_speed > 0.0f) return "van_underpants_dodge";
    if (has(area_name, "Wheels")) return "van_dodge";
    return {};
}

bool is_magnitable_area(std::string_view area_name) {
    // Compares whole names, so "Magnet" is accepted and "MagnetArea" is not.
    return std::find(std::begin(MAGNITABLE_AREAS), std::end(MAGNITABLE_AREAS), area_name) !=
           std::end(MAGNITABLE_AREAS);
}

}  // namespace quorvel
