/*
 * Each read checks the container, the key and the value's type before converting, and otherwise
 * falls back to zero, false, an empty text or an empty object.
 */
#include "menus/shop_item.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvel {

long long ShopItem::price(const Json& record, const char* key) {
    if (!record.is_object()) return 0;
    auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return 0;
    if (it->is_number_float()) {
        const double v = it->get<double>();
        // Casting a double outside the target's range is undefined, so the value is limited first:
        // 19.9 reads as 19, 1e12 as 2147483647, and infinity or NaN as 0.
        constexpr double k_limit = static_cast<double>(std::numeric_limits<int>::max());
        return std::isfinite(v) ? static_cast<long long>(std::clamp(v, -k_limit, k_limit)) : 0;
    }
    if (it->is_number_unsigned()) {
        const auto v = it->get<unsigned long long>();
        return v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                   ? std::numeric_limits<long long>::max()
                   : static_cast<long long>(v);
    }
    return it->get<long long>();
}

bool ShopItem::flag(const Json& record, const char* key) {
    if (!record.is_object()) return false;
    auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

std::string ShopItem::text(const Json& record, const char* key) {
    if (!record.is_object()) return {};
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const ShopItem::Json& ShopItem::entry(const Json& dict, const std::string& key) {
    // Static because it is returned by reference and must outlive the call. A found record refers
    // into dict instead, so it is good only while dict lives unchanged.
    static const Json k_none = Json::object();
    if (!dict.is_object()) return k_none;
    auto it = dict.find(key);
    return it != dict.end() && it->is_object() ? *it : k_none;
}

}  // namespace quorvel
