#pragma once
// The engine's own sin, cos, atan2, exp, log and pow: built from IEEE basic operations (+ - * / sqrt) and
// exact scalings only, so every compiler, optimisation level and platform gets the same bits. The C
// library's versions differ between platforms in the last bits, which would make a run replay differently.

namespace engine::portable {

/// Sine of `x` radians; within a few units in the last place for |x| up to 1e6, NaN for NaN and infinities.
double sin(double x);
/// Cosine of `x` radians; the same accuracy as `sin`.
double cos(double x);
/// Sine and cosine of `x` radians at once, the same bits as `sin` and `cos` for the price of one reduction.
void sincos(double x, double& s, double& c);
/// Angle of the point (x, y) from the positive x axis in (-pi, pi], with the C library's signs for zeros.
double atan2(double y, double x);
/// e raised to `x`; 0 below about -745, infinity above about 709.78.
double exp(double x);
/// Natural logarithm; -infinity at 0, NaN below 0.
double log(double x);
/// `x` raised to `y`, with the C library's special cases (negative bases with whole exponents included).
double pow(double x, double y);

/// Single-precision forms: computed in double and rounded once, so they agree everywhere as well.
inline float sin(float x) {
    return static_cast<float>(sin(static_cast<double>(x)));
}
inline float cos(float x) {
    return static_cast<float>(cos(static_cast<double>(x)));
}
inline void sincos(float x, float& s, float& c) {
    double sd, cd;
    sincos(static_cast<double>(x), sd, cd);
    s = static_cast<float>(sd);
    c = static_cast<float>(cd);
}
inline float atan2(float y, float x) {
    return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float exp(float x) {
    return static_cast<float>(exp(static_cast<double>(x)));
}
inline float pow(float x, float y) {
    return static_cast<float>(pow(static_cast<double>(x), static_cast<double>(y)));
}

}  // namespace engine::portable
