// Prints every engine math function over a fixed grid of arguments, one result per line in hexadecimal.

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/portable_math.hpp"

namespace {

namespace P = engine::portable;

// The bits of a double, so that -0 and each NaN print as what they are.
unsigned long long bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return static_cast<unsigned long long>(b);
}

// Arguments spread over [lo, hi] with an irregular step, so no pattern of the grid hides a difference.
template <class F>
void sweep(const char* name, double lo, double hi, int count, F f) {
    for (int i = 0; i < count; ++i) {
        const double t = (i + 0.5 * (i % 7) / 7.0) / count;
        const double x = lo + (hi - lo) * t;
        std::printf("%s %016llx %016llx\n", name, bits(x), bits(f(x)));
    }
}

}  // namespace

int main() {
    constexpr int k_points = 20000;
    sweep("sin", -1e5, 1e5, k_points, [](double x) { return P::sin(x); });
    sweep("cos", -1e5, 1e5, k_points, [](double x) { return P::cos(x); });
    sweep("atan2", -50.0, 50.0, k_points, [](double x) { return P::atan2(x, 3.0 - x * 0.25); });
    sweep("exp", -745.0, 709.0, k_points, [](double x) { return P::exp(x); });
    sweep("log", 1e-300, 1e300, k_points, [](double x) { return P::log(x * 1e-150); });
    sweep("pow", 0.0, 30.0, k_points, [](double x) { return P::pow(x, 7.3 - x * 0.5); });
    sweep("sinf", -1000.0, 1000.0, k_points, [](double x) { return P::sin(static_cast<float>(x)); });
    sweep("atan2f", -1000.0, 1000.0, k_points,
          [](double x) { return P::atan2(static_cast<float>(x), static_cast<float>(x * 0.5 - 17.0)); });
    return 0;
}
