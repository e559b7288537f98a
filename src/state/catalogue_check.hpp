#pragma once
// Keeps the cosmetic catalogues of a loaded save consistent: program prices, one equipped entry each.

#include <nlohmann/json.hpp>

namespace quorvel {

/// Checks the three cosmetic catalogues of a save against the program's own and mends what a file got wrong.
class CatalogueCheck {
  public:
    using Json = nlohmann::ordered_json;

    /// Logs every saved price that is not the program's; the merge then puts the program's price in.
    static void report_prices(const Json& save, const Json& defaults);
    /// Leaves each cosmetic catalogue with exactly one bought, equipped entry, named by its CHOOSEN_ key;
    /// every change is logged. Returns true when something was mended.
    static bool settle_equipped(Json& save, const Json& defaults);
};

}  // namespace quorvel
