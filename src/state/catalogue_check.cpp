/*
 * Checks the skins, mods and hats of a save against the program's defaults. report_prices only
 * reads and logs, so it has to see the saved prices before they are replaced. settle_equipped
 * picks one entry per catalogue through pick_equipped, compares it with what the save says, and
 * rewrites the flags and the chosen key where they disagree. Both walk k_catalogues and step over
 * a catalogue that is absent from either side or is not an object in the save.
 */
#include "state/catalogue_check.hpp"

#include <array>
#include <string>

#include "engine/core/log.hpp"

namespace quorvel {

namespace {

struct CatalogueKeys {
    const char* catalogue;
    const char* chosen;
};

// Both checks loop over this table, so a further catalogue with the same item fields needs only a
// new row and a larger array size.
constexpr std::array<CatalogueKeys, 3> k_catalogues{{{"PLAYER_SKINS_DICT", "CHOOSEN_SKIN"},
                                                     {"PLAYER_MODS_DICT", "CHOOSEN_MOD"},
                                                     {"PLAYER_HATS_DICT", "CHOOSEN_HAT"}}};

// A missing key or a value that is not a boolean counts as false, so a damaged save cannot make
// get<bool>() throw.
bool flag(const nlohmann::ordered_json& item, const char* key) {
    auto it = item.find(key);
    return it != item.end() && it->is_boolean() && it->get<bool>();
}

// The entry a fresh save equips in this catalogue.
std::string default_equipped(const nlohmann::ordered_json& defaults) {
    for (const auto& entry : defaults.items())
        if (flag(entry.value(), "Is_Active")) return entry.key();
    // With no active default the first entry is taken; an empty catalogue gives an empty key.
    return defaults.empty() ? std::string() : defaults.begin().key();
}

// The entry to equip: the chosen one if it is equipped and owned, else the first such, else the chosen
// one if owned, else the program's default.
std::string pick_equipped(const nlohmann::ordered_json& catalogue, const nlohmann::ordered_json& defaults,
                          const std::string& chosen) {
    // The key must also exist in the defaults, so an entry the program does not know cannot be
    // equipped even if the save marks it as bought.
    auto owned = [&](const std::string& key) {
        auto it = catalogue.find(key);
        return defaults.contains(key) && it != catalogue.end() && it->is_object() && flag(*it, "Is_Bought");
    };
    std::string first_active;
    for (const auto& entry : catalogue.items()) {
        // If Shrik and Joker are both bought and active and the chosen key says Joker, Shrik is
        // remembered first and Joker is still returned. With an unknown chosen key, Shrik wins.
        if (!owned(entry.key()) || !flag(entry.value(), "Is_Active")) continue;
        if (entry.key() == chosen) return chosen;
        if (first_active.empty()) first_active = entry.key();
    }
    if (!first_active.empty()) return first_active;
    if (owned(chosen)) return chosen;
    return default_equipped(defaults);
}

}  // namespace

void CatalogueCheck::report_prices(const Json& save, const Json& defaults) {
    if (!save.is_object() || !defaults.is_object()) return;
    for (const auto& keys : k_catalogues) {
        auto saved = save.find(keys.catalogue);
        auto program = defaults.find(keys.catalogue);
        if (saved == save.end() || program == defaults.end() || !saved->is_object()) continue;
        for (const auto& entry : saved->items()) {
            auto own = program->find(entry.key());
            if (own == program->end() || !entry.value().is_object()) continue;
            auto price = entry.value().find("Price");
            // A saved entry without a price is passed over. JSON numbers compare by value, so 2000
            // and 2000.0 count as equal.
            if (price == entry.value().end() || *price == (*own)["Price"]) continue;
            engine::log_line(std::string(keys.catalogue) + ": the saved price of \"" + entry.key() + "\" (" +
                             price->dump() + ") is not the game's; " + (*own)["Price"].dump() + " is used");
        }
    }
}

bool CatalogueCheck::settle_equipped(Json& save, const Json& defaults) {
    if (!save.is_object() || !defaults.is_object()) return false;
    bool mended = false;
    for (const auto& keys : k_catalogues) {
        auto catalogue = save.find(keys.catalogue);
        auto program = defaults.find(keys.catalogue);
        if (catalogue == save.end() || program == defaults.end() || !catalogue->is_object()) continue;
        auto chosen_it = save.find(keys.chosen);
        const std::string chosen =
            chosen_it != save.end() && chosen_it->is_string() ? chosen_it->get<std::string>() : std::string();
        const std::string equip = pick_equipped(*catalogue, *program, chosen);

        std::string was;
        int active = 0;
        for (auto& entry : catalogue->items()) {
            if (!entry.value().is_object()) continue;
            // Counts every active entry, including unbought ones and ones unknown to the program,
            // so a stray flag is enough to trigger the mending below.
            if (flag(entry.value(), "Is_Active")) {
                ++active;
                was += (was.empty() ? "\"" : ", \"") + entry.key() + "\"";
            }
        }
        const bool consistent = active == 1 && chosen == equip && flag((*catalogue)[equip], "Is_Active") &&
                                flag((*catalogue)[equip], "Is_Bought");
        // A consistent catalogue is left untouched and unlogged, and does not affect the return
        // value.
        if (consistent) continue;

        // One pass sets the picked entry and clears all others, so two active entries cannot
        // remain.
        for (auto& entry : catalogue->items())
            if (entry.value().is_object()) entry.value()["Is_Active"] = entry.key() == equip;
        (*catalogue)[equip]["Is_Bought"] = true;
        save[keys.chosen] = equip;
        mended = true;
        engine::log_line(std::string(keys.catalogue) + ": equipped entries were " +
                         (was.empty() ? std::string("none") : was) + " with " + keys.chosen + " \"" + chosen +
                         "\"; \"" + equip + "\" is equipped");
    }
    return mended;
}

}  // namespace quorvel
