#pragma once
// The save's schema: every key the file holds, in file order, with its default value.

#include <nlohmann/json.hpp>

namespace quorvel {

/// The defaults a fresh save starts from.
class SaveSchema {
  public:
    /// Number of keys in the schema.
    static constexpr int k_key_count = 85;
    /// The schema as an object whose key order is the file's order.
    static nlohmann::ordered_json defaults();
};

}  // namespace quorvel
