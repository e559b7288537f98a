/*
 * Maps a progress from 0 to 1 onto an eased one. ease_value() clamps the input, settles both ends
 * exactly and builds the easing modes from a single family of ease-in curves. The out form is the
 * in form turned about the centre, and the two mixed forms join half-size copies of both at 0.5.
 */
#include "engine/core/easing.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/portable_math.hpp"

namespace engine {

namespace {

constexpr double k_pi_d = 3.14159265358979323846;

// Four parabolas that meet at height 1. Since n is d squared, the first reaches 7.5625 / 7.5625 =
// 1 at t = 1 / d, and the last ends at 0.015625 + 0.984375 = 1.
double bounce_out(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double ease_in(Trans trans, double t) {
    switch (trans) {
        case Trans::Linear: return t;
        case Trans::Sine: return 1.0 - portable::cos(t * k_pi_d / 2.0);
        case Trans::Quad: return t * t;
        case Trans::Cubic: return t * t * t;
        case Trans::Quart: return t * t * t * t;
        case Trans::Quint: return t * t * t * t * t;
        // The power alone would give about 0.001 at 0, so zero is answered separately.
        case Trans::Expo: return t <= 0.0 ? 0.0 : portable::pow(2.0, 10.0 * (t - 1.0));
        case Trans::Circ: return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
        case Trans::Back: {
            const double s = 1.70158;
            // Negative until t passes s / (s + 1), about 0.63: the curve first pulls back.
            return t * t * ((s + 1.0) * t - s);
        }
        case Trans::Elastic: {
            if (t <= 0.0 || t >= 1.0) return t;
            const double p = 0.3;
            return -portable::pow(2.0, 10.0 * (t - 1.0)) * portable::sin((t - 1.0 - p / 4.0) * (2.0 * k_pi_d) / p);
        }
        case Trans::Bounce: return 1.0 - bounce_out(1.0 - t);
    }
    return t;
}

double ease_out(Trans trans, double t) { return 1.0 - ease_in(trans, 1.0 - t); }

}  // namespace

double ease_value(Trans trans, Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    switch (ease) {
        case Ease::In: return ease_in(trans, t);
        case Ease::Out: return ease_out(trans, t);
        case Ease::InOut:
            // For Quad, 0.25 gives 0.5 * 0.5 / 2 = 0.125 and 0.75 gives 0.5 + 0.75 / 2 = 0.875.
            return t < 0.5 ? ease_in(trans, t * 2.0) / 2.0 : 0.5 + ease_out(trans, t * 2.0 - 1.0) / 2.0;
        case Ease::OutIn:
            return t < 0.5 ? ease_out(trans, t * 2.0) / 2.0 : 0.5 + ease_in(trans, t * 2.0 - 1.0) / 2.0;
    }
    return t;
}

}  // namespace engine
