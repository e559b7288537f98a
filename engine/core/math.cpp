/*
 * Parses hex colour text into a Color, checking its length before reading any digit pair.
 */
#include "engine/core/math.hpp"

#include <cstdlib>
#include <cstring>

namespace engine {

Color Color::from_hex(const char* hex) {
    if (!hex) return {};
    if (*hex == '#') ++hex;
    size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return {};
    auto byte = [&](int i) {
        // strtol reads until a non-digit, so each pair is cut out and terminated: "80" gives 128.
        char buf[3] = {hex[i], hex[i + 1], 0};
        return static_cast<int>(std::strtol(buf, nullptr, 16));
    };
    return from_rgba8(byte(0), byte(2), byte(4), n == 8 ? byte(6) : 255);
}

}  // namespace engine
