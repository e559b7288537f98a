#include "engine/audio/low_pass_filter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Coefficients are refreshed every few frames while the cutoff glides; the glide itself is exponential
// in frequency so a sweep sounds even from 700 Hz to 20 kHz.
constexpr int k_glide_block = 32;
constexpr double k_glide_seconds = 0.004;
}  // namespace

void LowPassFilter::set_sample_rate(int rate) {
    rate_ = std::max(rate, 8000);
    snap();
}

void LowPassFilter::set_cutoff(double hz) {
    target_ = std::max(hz, k_min_cutoff);
}

void LowPassFilter::snap() {
    current_ = target_;
    update_coefficients();
}

void LowPassFilter::clear() {
    z1_[0] = z1_[1] = z2_[0] = z2_[1] = 0.0;
}

void LowPassFilter::update_coefficients() {
    // Bilinear transform of the analogue Butterworth pair, cutoff kept below the Nyquist limit.
    const double hz = std::min(current_, 0.49 * rate_);
    const double k = std::tan(std::numbers::pi * hz / rate_);
    const double q = std::numbers::sqrt2 / 2.0;
    const double norm = 1.0 / (1.0 + k / q + k * k);
    b0_ = k * k * norm;
    b1_ = 2.0 * b0_;
    b2_ = b0_;
    a1_ = 2.0 * (k * k - 1.0) * norm;
    a2_ = (1.0 - k / q + k * k) * norm;
}

void LowPassFilter::process(float* stereo, int frames) {
    // Fully open and settled, the filter passes everything: skip the arithmetic.
    if (current_ == target_ && target_ >= k_open_cutoff) {
        clear();
        return;
    }
    const double glide = 1.0 - std::exp(-k_glide_block / (k_glide_seconds * rate_));
    for (int start = 0; start < frames; start += k_glide_block) {
        if (current_ != target_) {
            const double ratio = target_ / current_;
            if (std::abs(ratio - 1.0) < 1e-3) {
                current_ = target_;
            } else {
                current_ *= std::pow(ratio, glide);
            }
            update_coefficients();
        }
        const int end = std::min(frames, start + k_glide_block);
        for (int c = 0; c < 2; ++c) {
            double z1 = z1_[c], z2 = z2_[c];
            for (int i = start; i < end; ++i) {
                const double x = stereo[2 * i + c];
                const double y = b0_ * x + z1;
                z1 = b1_ * x - a1_ * y + z2;
                z2 = b2_ * x - a2_ * y;
                stereo[2 * i + c] = static_cast<float>(y);
            }
            // Silence would otherwise decay into denormals, which are slow on most processors.
            z1_[c] = std::abs(z1) < 1e-20 ? 0.0 : z1;
            z2_[c] = std::abs(z2) < 1e-20 ? 0.0 : z2;
        }
    }
}

}  // namespace engine
