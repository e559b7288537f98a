#include "engine/audio/echo_effect.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void EchoEffect::set_sample_rate(int rate) {
    rate_ = std::max(rate, 8000);
    length_ = static_cast<int>(k_delay_seconds * rate_);
    line_.assign(static_cast<size_t>(length_) * 2, 0.0f);
    cursor_ = 0;
    damp_[0] = damp_[1] = 0.0f;
}

void EchoEffect::clear() {
    std::fill(line_.begin(), line_.end(), 0.0f);
    damp_[0] = damp_[1] = 0.0f;
}

void EchoEffect::process(float* stereo, int frames) {
    if (length_ == 0) return;
    if (!enabled_ && mix_ == 0.0f) return;
    const float step = 1.0f / (0.05f * static_cast<float>(rate_));
    // One-pole low-pass in the feedback path (about 2.5 kHz) so later repeats turn soft.
    const float damp = 1.0f - std::exp(-2.0f * 3.14159265f * 2500.0f / static_cast<float>(rate_));
    for (int i = 0; i < frames; ++i) {
        mix_ = enabled_ ? std::min(1.0f, mix_ + step) : std::max(0.0f, mix_ - step);
        float* tap = &line_[static_cast<size_t>(cursor_) * 2];
        const float l = stereo[2 * i], r = stereo[2 * i + 1];
        const float out_l = tap[0], out_r = tap[1];
        damp_[0] += damp * (out_l - damp_[0]);
        damp_[1] += damp * (out_r - damp_[1]);
        // Ping-pong: the dry sound repeats on the left first, then each repeat crosses to the other side.
        tap[0] = 0.5f * (l + r) + damp_[1] * k_feedback;
        tap[1] = damp_[0] * k_feedback;
        stereo[2 * i] = l + out_l * k_wet * mix_;
        stereo[2 * i + 1] = r + out_r * k_wet * mix_;
        if (++cursor_ == length_) cursor_ = 0;
    }
    if (!enabled_ && mix_ == 0.0f) clear();
}

}  // namespace engine
