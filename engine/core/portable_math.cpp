#include "engine/core/portable_math.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::portable {

namespace {

// pi/2 in three pieces of 33 significant bits or fewer: a whole number of quarter turns up to 2^20 times the
// first two is exact, which keeps the reduced angle accurate for |x| up to about 1.6e6.
constexpr double k_pio2_1 = 0x1.921fb544p+0;
constexpr double k_pio2_2 = 0x1.0b4611a6p-34;
constexpr double k_pio2_3 = 0x1.3198a2e037073p-69;
constexpr double k_2_over_pi = 0x1.45f306dc9c883p-1;
constexpr double k_pi_hi = 0x1.921fb54442d18p+1;
constexpr double k_pi_lo = 0x1.1a62633145c07p-53;
constexpr double k_pi_2 = 0x1.921fb54442d18p+0;
constexpr double k_pi_4 = 0x1.921fb54442d18p-1;
// ln 2 split so that a whole power of two up to 2^11 times the high part is exact.
constexpr double k_ln2_hi = 0x1.62e42feep-1;
constexpr double k_ln2_lo = 0x1.a39ef35793c76p-33;
constexpr double k_log2e = 0x1.71547652b82fep+0;
constexpr double k_sqrt_half = 0x1.6a09e667f3bcdp-1;
constexpr double k_exp_overflow = 709.782712893383973096;
constexpr double k_exp_underflow = -745.13321910194110842;
constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();
constexpr double k_inf = std::numeric_limits<double>::infinity();

// Taylor series on |r| <= pi/4 (a little beyond is fine): the first left-out term is below 1e-19.
double sin_kernel(double r) {
    const double z = r * r;
    double p = 1.0 / 355687428096000.0;  // 1/17!
    p = p * z - 1.0 / 1307674368000.0;   // 1/15!
    p = p * z + 1.0 / 6227020800.0;      // 1/13!
    p = p * z - 1.0 / 39916800.0;        // 1/11!
    p = p * z + 1.0 / 362880.0;          // 1/9!
    p = p * z - 1.0 / 5040.0;            // 1/7!
    p = p * z + 1.0 / 120.0;             // 1/5!
    p = p * z - 1.0 / 6.0;               // 1/3!
    return r + r * z * p;
}

double cos_kernel(double r) {
    const double z = r * r;
    double p = -1.0 / 6402373705728000.0;  // 1/18!
    p = p * z + 1.0 / 20922789888000.0;    // 1/16!
    p = p * z - 1.0 / 87178291200.0;       // 1/14!
    p = p * z + 1.0 / 479001600.0;         // 1/12!
    p = p * z - 1.0 / 3628800.0;           // 1/10!
    p = p * z + 1.0 / 40320.0;             // 1/8!
    p = p * z - 1.0 / 720.0;               // 1/6!
    p = p * z + 1.0 / 24.0;                // 1/4!
    return 1.0 - (0.5 * z - z * z * p);
}

// The angle brought into [-pi/4, pi/4] (about) and its quarter turn, 0 to 3.
double reduce(double x, int& quadrant) {
    const double turns = x * k_2_over_pi + 0.5;
    double n;
    if (std::fabs(turns) < 0x1p52) {
        // The whole number of quarter turns fits an integer: its floor and its last two bits come from it
        // exactly, without the library's floor and fmod (a large share of a sine's time).
        auto whole = static_cast<std::int64_t>(turns);
        if (static_cast<double>(whole) > turns) --whole;
        n = static_cast<double>(whole);
        quadrant = static_cast<int>(whole & 3);
    } else {
        n = std::floor(turns);
        quadrant = static_cast<int>(static_cast<std::int64_t>(std::fmod(n, 4.0) + 4.0) & 3);
    }
    return ((x - n * k_pio2_1) - n * k_pio2_2) - n * k_pio2_3;
}

// 1/(2k + 1) for k = 0..12, the atan series' coefficients. Worked out once by the compiler: the same
// correctly rounded divisions the series would otherwise repeat on every call, so the results keep their
// bits.
constexpr std::array<double, 13> k_odd_reciprocals = [] {
    std::array<double, 13> r{};
    for (int k = 0; k < 13; ++k) r[k] = 1.0 / (2.0 * k + 1.0);
    return r;
}();

// atan on [0, 1], after two half-angle steps bring the argument below tan(pi/16).
double atan_unit(double t) {
    for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double z = t * t;
    // Alternating series t - t^3/3 + t^5/5 - ..., summed from the smallest term.
    double s = 0.0;
    for (int k = 12; k >= 1; --k) s = k_odd_reciprocals[k] - z * s;
    return 4.0 * (t - t * z * s);
}

double atan_positive(double t) {
    if (t > 1.0) return k_pi_2 - atan_unit(1.0 / t);
    return atan_unit(t);
}

// Whole exponents up to this size are multiplied out: exact where the result fits (2^10, 3^4) and within a
// few units in the last place otherwise.
constexpr double k_max_squared_exponent = 64.0;

double power_by_squaring(double x, double y) {
    auto n = static_cast<std::int64_t>(std::fabs(y));
    double result = 1.0;
    for (double base = x; n > 0; n >>= 1, base *= base)
        if (n & 1) result *= base;
    return y < 0.0 ? 1.0 / result : result;
}

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) return k_nan;
    // Below 2^-26 the sine is x itself in double precision (and -0 stays -0).
    if (std::fabs(x) < 0x1p-26) return x;
    int q;
    const double r = reduce(x, q);
    switch (q) {
        case 0:
            return sin_kernel(r);
        case 1:
            return cos_kernel(r);
        case 2:
            return -sin_kernel(r);
        default:
            return -cos_kernel(r);
    }
}

double cos(double x) {
    if (!std::isfinite(x)) return k_nan;
    int q;
    const double r = reduce(x, q);
    switch (q) {
        case 0:
            return cos_kernel(r);
        case 1:
            return -sin_kernel(r);
        case 2:
            return -cos_kernel(r);
        default:
            return sin_kernel(r);
    }
}

void sincos(double x, double& s, double& c) {
    if (!std::isfinite(x)) {
        s = c = k_nan;
        return;
    }
    int q;
    const double r = reduce(x, q);
    const double sr = sin_kernel(r), cr = cos_kernel(r);
    switch (q) {
        case 0:
            s = sr, c = cr;
            break;
        case 1:
            s = cr, c = -sr;
            break;
        case 2:
            s = -sr, c = -cr;
            break;
        default:
            s = -cr, c = sr;
            break;
    }
    // As in sin: below 2^-26 the sine is x itself.
    if (std::fabs(x) < 0x1p-26) s = x;
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (std::isinf(x)) {
        if (std::isinf(y)) return std::copysign(std::signbit(x) ? 3.0 * k_pi_4 : k_pi_4, y);
        return std::copysign(std::signbit(x) ? k_pi_hi : 0.0, y);
    }
    if (std::isinf(y)) return std::copysign(k_pi_2, y);
    if (y == 0.0) return std::signbit(x) ? std::copysign(k_pi_hi, y) : y;
    if (x == 0.0) return std::copysign(k_pi_2, y);
    const double a = atan_positive(std::fabs(y / x));
    if (!std::signbit(x)) return std::copysign(a, y);
    return std::copysign((k_pi_hi - a) + k_pi_lo, y);
}

double exp(double x) {
    if (std::isnan(x)) return x;
    if (x > k_exp_overflow) return k_inf;
    if (x < k_exp_underflow) return 0.0;
    const double n = std::floor(x * k_log2e + 0.5);
    const double r = (x - n * k_ln2_hi) - n * k_ln2_lo;
    // Taylor series on |r| <= ln2/2: the first left-out term is below 1e-17 of the result.
    double p = 1.0 / 6227020800.0;  // 1/13!
    const double inverse_factorials[] = {
        1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0, 1.0 / 5040.0,
        1.0 / 720.0,       1.0 / 120.0,      1.0 / 24.0,      1.0 / 6.0,      0.5,           1.0};
    for (double c : inverse_factorials) p = p * r + c;
    return std::ldexp(1.0 + r * p, static_cast<int>(n));
}

double log(double x) {
    if (std::isnan(x)) return x;
    if (x < 0.0) return k_nan;
    if (x == 0.0) return -k_inf;
    if (std::isinf(x)) return x;
    int e;
    double m = std::frexp(x, &e);
    if (m < k_sqrt_half) {
        m *= 2.0;
        --e;
    }
    // log m = 2 atanh s with s = (m - 1) / (m + 1), |s| <= 0.172: eleven terms reach below 1e-18.
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s;
    double p = 0.0;
    for (int k = 11; k >= 1; --k) p = 1.0 / (2.0 * k + 1.0) + z * p;
    const double log_m = f - s * (f - 2.0 * z * p);
    const double de = static_cast<double>(e);
    return de * k_ln2_hi + (de * k_ln2_lo + log_m);
}

double pow(double x, double y) {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool whole = std::isfinite(y) && std::floor(y) == y;
    const bool odd = whole && std::fabs(std::fmod(y, 2.0)) == 1.0;
    if (std::isinf(y)) {
        const double ax = std::fabs(x);
        if (ax == 1.0) return 1.0;
        return (ax < 1.0) == (y > 0.0) ? 0.0 : k_inf;
    }
    if (x == 0.0 || std::isinf(x)) {
        // 0^y and inf^y: the magnitude is 0 or infinity, the sign is the base's for odd whole exponents.
        const bool large = (x == 0.0) == (y < 0.0);
        const double magnitude = large ? k_inf : 0.0;
        return odd ? std::copysign(magnitude, x) : magnitude;
    }
    if (whole && std::fabs(y) <= k_max_squared_exponent) return power_by_squaring(x, y);
    if (x < 0.0) {
        if (!whole) return k_nan;
        const double r = exp(y * log(-x));
        return odd ? -r : r;
    }
    return exp(y * log(x));
}

}  // namespace engine::portable
