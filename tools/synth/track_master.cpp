/*
 * Folds or cuts the rendered frames to their final length first and only then measures RMS and
 * peak, so the single gain for all channels fits the overlapped or faded signal that is returned.
 */
#include "track_master.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

WavData master_track(const Score& score, const WavData& rendered) {
    WavData out;
    out.rate = rendered.rate;
    out.channels = rendered.channels;
    const auto ch = static_cast<size_t>(rendered.channels);
    const size_t have = rendered.samples.size() / ch;
    const auto song = static_cast<size_t>(std::llround(score.song_seconds() * rendered.rate));
    if (score.loop) {
        out.samples.assign(song * ch, 0.0f);
        // The modulo adds frames past the song's end to the start: with song = 1000, frame 1003
        // lands on frame 3.
        for (size_t i = 0; i < have; ++i)
            for (size_t c = 0; c < ch; ++c) out.samples[(i % song) * ch + c] += rendered.samples[i * ch + c];
    } else {
        const size_t frames = std::min(have, song + static_cast<size_t>(score.tail * rendered.rate));
        out.samples.assign(rendered.samples.begin(),
                           rendered.samples.begin() + static_cast<long>(frames * ch));
        const auto fade = std::min(frames, static_cast<size_t>(score.fade_out * rendered.rate));
        for (size_t i = 0; i < fade; ++i) {
            // Here i counts back from the last frame, which gets 0; with fade = 100, i = 50 gives
            // 0.25.
            const float g = static_cast<float>(std::pow(double(i) / double(fade), 2.0));
            for (size_t c = 0; c < ch; ++c) out.samples[(frames - 1 - i) * ch + c] *= g;
        }
    }
    double sum = 0.0, peak = 0.0;
    for (float s : out.samples) {
        sum += double(s) * s;
        peak = std::max(peak, double(std::abs(s)));
    }
    if (out.samples.empty() || peak == 0.0) return out;
    const double rms = std::sqrt(sum / double(out.samples.size()));
    // The smaller gain wins, so peaky pieces stay quieter: RMS 0.05 and peak 0.5 allow 2.83 and
    // 1.78, and 1.78 is used.
    const double gain =
        std::min(std::pow(10.0, k_music_rms_db / 20.0) / rms, std::pow(10.0, k_music_peak_db / 20.0) / peak);
    for (float& s : out.samples) s = static_cast<float>(s * gain);
    return out;
}

}  // namespace synth
