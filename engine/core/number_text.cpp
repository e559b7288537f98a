#include "engine/core/number_text.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// The standard library of the web build has no floating-point to_chars, so the digits grow until the text
// reads back exactly.
template <typename T>
std::string shortest(T v, int max_digits, T (*read)(const char*, char**)) {
    char buf[48];
    for (int digits = 1; digits < max_digits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (read(buf, nullptr) == v) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.*g", max_digits, static_cast<double>(v));
    return buf;
}

}  // namespace

std::string shortest_text(float v) {
    return shortest<float>(v, 9, std::strtof);
}

std::string shortest_text(double v) {
    return shortest<double>(v, 17, std::strtod);
}

}  // namespace engine
