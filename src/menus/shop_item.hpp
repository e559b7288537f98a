#pragma once
// Safe reads of catalogue records: a field of the wrong type reads as its harmless default.

#include <string>

#include <nlohmann/json.hpp>

namespace quorvel {

/// Reads the fields of a cosmetic or mission record without trusting their types.
class ShopItem {
  public:
    using Json = nlohmann::ordered_json;

    /// The record's "Price" (or any whole-number field); 0 when absent or not a number.
    static long long price(const Json& record, const char* key = "Price");
    /// A flag of the record; false when absent or not a flag.
    static bool flag(const Json& record, const char* key);
    /// A text of the record; empty when absent or not a text.
    static std::string text(const Json& record, const char* key);
    /// The record of `key` in a catalogue, or an empty object.
    static const Json& entry(const Json& dict, const std::string& key);
};

}  // namespace quorvel
