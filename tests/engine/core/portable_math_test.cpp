/*
 * Checks the engine's own sine, cosine, arc tangent, exponential, logarithm and power functions
 * from four sides. Dense grids measure the distance to the C library in units of the last place,
 * and a table of special arguments is compared exactly, with the sign of zero. The combined sincos
 * must match the separate calls bit for bit, in double and in float. Finally two builds of a table
 * program are run and their output compared as text, which catches results that change with the
 * optimisation level.
 */
#include "engine/core/portable_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace P = engine::portable;

namespace {

// Units in the last place between a result and the C library's.
double ulps_apart(double ours, double theirs) {
    // Equal values leave early, which also covers two equal infinities, whose difference would be
    // NaN. Zeros of opposite sign count as equal here; their sign is checked with the special
    // arguments.
    if (ours == theirs) return 0.0;
    // The unit is the gap from the reference value to the next double above it. Near 1.0 that is
    // 2^-52, so a result of 1 + 2^-51 is two units off. The smallest positive double stands in
    // where no positive gap comes out, so the division is never by zero.
    const double step = std::fabs(std::nextafter(theirs, std::numeric_limits<double>::infinity()) - theirs);
    return std::fabs(ours - theirs) / (step > 0.0 ? step : std::numeric_limits<double>::denorm_min());
}

// Both functions take one argument, so atan2 and pow are wrapped with the other argument fixed.
// Both ends, lo and hi, are tested as well.
struct Range {
    const char* name;
    std::function<double(double)> ours;
    std::function<double(double)> theirs;
    double lo, hi;
    double max_ulps;
};

}  // namespace

// Each function over the range the game can give it, against the C library, which is accurate to about one
// unit in the last place on this platform.
TEST(PortableMath, StaysWithinAFewUnitsInTheLastPlaceOfTheCLibrary) {
    const double e30 = 30.0;
    // The wide sine row steps by 200000 / 200000 = 1 and so tests only whole numbers. The row near
    // 0 covers small arguments in steps of 1e-8. The limits are set row by row, from 1.5 units for
    // exp and log up to 64 for powers of two.
    const Range ranges[] = {
        {"sin", [](double x) { return P::sin(x); }, [](double x) { return std::sin(x); }, -1e5, 1e5, 2.5},
        {"sin near 0", [](double x) { return P::sin(x); }, [](double x) { return std::sin(x); }, -1e-3, 1e-3,
         1.5},
        {"cos", [](double x) { return P::cos(x); }, [](double x) { return std::cos(x); }, -1e5, 1e5, 2.5},
        {"atan2 (y, 1)", [](double y) { return P::atan2(y, 1.0); },
         [](double y) { return std::atan2(y, 1.0); }, -1e3, 1e3, 6.0},
        {"atan2 (1, x)", [](double x) { return P::atan2(1.0, x); },
         [](double x) { return std::atan2(1.0, x); }, -1e3, 1e3, 4.0},
        {"atan2 (-3, x)", [](double x) { return P::atan2(-3.0, x); },
         [](double x) { return std::atan2(-3.0, x); }, -50, 50, 6.0},
        {"exp", [](double x) { return P::exp(x); }, [](double x) { return std::exp(x); }, -700, 700, 1.5},
        {"log", [](double x) { return P::log(x); }, [](double x) { return std::log(x); }, 1e-6, 1e6, 1.5},
        {"pow (2, x)", [](double x) { return P::pow(2.0, x); }, [](double x) { return std::pow(2.0, x); },
         -e30, e30, 64.0},
        {"pow (x, 0.37)", [](double x) { return P::pow(x, 0.37); },
         [](double x) { return std::pow(x, 0.37); }, 1e-3, 1e3, 16.0},
    };
    constexpr int k_points = 200000;
    for (const Range& r : ranges) {
        double worst = 0.0, at = 0.0;
        for (int i = 0; i <= k_points; ++i) {
            const double x = r.lo + (r.hi - r.lo) * i / k_points;
            const double d = ulps_apart(r.ours(x), r.theirs(x));
            // The argument is kept with the worst distance, so a failure names the place to look
            // at.
            if (d > worst) worst = d, at = x;
        }
        EXPECT_LE(worst, r.max_ulps) << r.name << " is " << worst << " units off at " << at;
    }
}

// The values the C standard fixes (signed zeros, infinities, NaN, exact powers) come out the same.
TEST(PortableMath, SpecialArgumentsGiveTheCLibrarysValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double ours, theirs;
    };
    // The expected value is a literal where it can be written exactly, and otherwise a call to the
    // C library, as for atan2(0, -1), which is pi.
    const Case cases[] = {
        {"sin(0)", P::sin(0.0), 0.0},
        {"sin(-0)", P::sin(-0.0), -0.0},
        {"cos(0)", P::cos(0.0), 1.0},
        {"atan2(0, -1)", P::atan2(0.0, -1.0), std::atan2(0.0, -1.0)},
        {"atan2(-0, -1)", P::atan2(-0.0, -1.0), std::atan2(-0.0, -1.0)},
        {"atan2(-0, 1)", P::atan2(-0.0, 1.0), -0.0},
        {"atan2(1, 0)", P::atan2(1.0, 0.0), std::atan2(1.0, 0.0)},
        {"atan2(inf, -inf)", P::atan2(inf, -inf), std::atan2(inf, -inf)},
        {"atan2(-1, inf)", P::atan2(-1.0, inf), -0.0},
        {"atan2(1, -inf)", P::atan2(1.0, -inf), std::atan2(1.0, -inf)},
        {"exp(0)", P::exp(0.0), 1.0},
        {"exp(1000)", P::exp(1000.0), inf},
        {"exp(-1000)", P::exp(-1000.0), 0.0},
        {"log(1)", P::log(1.0), 0.0},
        {"log(0)", P::log(0.0), -inf},
        {"log(inf)", P::log(inf), inf},
        {"pow(2, 10)", P::pow(2.0, 10.0), 1024.0},
        {"pow(-2, 3)", P::pow(-2.0, 3.0), -8.0},
        {"pow(3, -2)", P::pow(3.0, -2.0), 1.0 / 9.0},
        {"pow(nan, 0)", P::pow(nan, 0.0), 1.0},
        {"pow(1, nan)", P::pow(1.0, nan), 1.0},
        {"pow(0, -1)", P::pow(0.0, -1.0), inf},
        {"pow(-0, -3)", P::pow(-0.0, -3.0), -inf},
        {"pow(-0, 3)", P::pow(-0.0, 3.0), -0.0},
        {"pow(-inf, 3)", P::pow(-inf, 3.0), -inf},
        {"pow(-inf, -2)", P::pow(-inf, -2.0), 0.0},
        {"pow(0.5, inf)", P::pow(0.5, inf), 0.0},
        {"pow(-1, inf)", P::pow(-1.0, inf), 1.0},
        {"pow(4, 0.5)", P::pow(4.0, 0.5), 2.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ours, c.theirs) << c.what;
        // -0.0 == 0.0 holds, so the comparison above cannot tell the two apart; the sign bit can.
        EXPECT_EQ(std::signbit(c.ours), std::signbit(c.theirs)) << c.what << " has the wrong sign";
    }
    // NaN is unequal even to itself, so these results cannot stand in the table and are tested
    // with isnan.
    for (double v : {P::sin(inf), P::cos(-inf), P::sin(nan), P::atan2(nan, 1.0), P::exp(nan), P::log(-1.0),
                     P::pow(-2.0, 0.5)})
        EXPECT_TRUE(std::isnan(v));
}

// Transforms take both at once; a turned node must land where separate calls put it, to the bit.
TEST(PortableMath, SineAndCosineAtOnceGiveTheBitsOfEach) {
    const double inf = std::numeric_limits<double>::infinity();
    // Hand-picked arguments: both zeros, tiny values, a value just below 2^-26 next to 2^-26
    // itself, infinities, NaN, and magnitudes from 2^52 up, where doubles have no fractional part
    // left.
    std::vector<double> xs = {0.0,      -0.0,          1e-300,
                              -0x1p-26, 0x1p-26,       0x1.fffffp-27,
                              inf,      -inf,          std::numeric_limits<double>::quiet_NaN(),
                              0x1p52,   -0x1p53 * 3.0, 1e300};
    // t runs from -1 to 1 in 40001 steps, and each one is used at four scales. The small addition
    // of 0 to 0.006 moves the arguments off the even grid; at the largest scale it mostly vanishes
    // in rounding.
    for (int i = 0; i <= 40000; ++i) {
        const double t = (i - 20000) / 20000.0;
        for (double scale : {4.0, 1e3, 1e6, 1e16}) xs.push_back(t * scale + (i % 7) * 1e-3);
    }
    // Comparing the bits makes -0.0 differ from 0.0 and lets a NaN equal an identical NaN. Floats
    // are widened to double on the way in, which keeps different values different.
    auto bits_of = [](double v) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    for (double x : xs) {
        double s, c;
        P::sincos(x, s, c);
        ASSERT_EQ(bits_of(s), bits_of(P::sin(x))) << "sine of " << x;
        ASSERT_EQ(bits_of(c), bits_of(P::cos(x))) << "cosine of " << x;
        float sf, cf;
        // The float versions are compared with each other, not with the rounded double results.
        P::sincos(static_cast<float>(x), sf, cf);
        ASSERT_EQ(bits_of(sf), bits_of(P::sin(static_cast<float>(x)))) << "float sine of " << x;
        ASSERT_EQ(bits_of(cf), bits_of(P::cos(static_cast<float>(x)))) << "float cosine of " << x;
    }
}

namespace {

// Runs a program through the shell and collects its standard output until the end. If the pipe
// cannot be opened the result is empty, which the caller's size check turns into a failure.
std::string run_table(const char* program) {
    std::string out;
    FILE* pipe = ::popen(program, "r");
    if (!pipe) return out;
    char buf[1 << 16];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    ::pclose(pipe);
    return out;
}

}  // namespace

// The same source built without and with optimisation prints the same bits for every argument of the grid.
TEST(PortableMath, GivesTheSameBitsWithoutAndWithOptimisation) {
    const std::string plain = run_table(QUORVEL_MATH_TABLE_O0);
    const std::string optimised = run_table(QUORVEL_MATH_TABLE_O2);
    // Without this, two programs that failed to start would both give empty text and pass as
    // equal.
    ASSERT_GT(plain.size(), 100000u) << QUORVEL_MATH_TABLE_O0 << " printed too little";
    if (plain == optimised) return;
    std::size_t at = 0;
    while (at < plain.size() && at < optimised.size() && plain[at] == optimised[at]) ++at;
    // Steps back from the first difference to the start of its line, or to 0 when it is on the
    // first line. The texts agree up to that point, so one offset serves both.
    const std::size_t line = plain.rfind('\n', at) == std::string::npos ? 0 : plain.rfind('\n', at) + 1;
    ADD_FAILURE() << "first difference: -O0 \"" << plain.substr(line, 42) << "\" against -O2 \""
                  << optimised.substr(line, 42) << "\"";
}
