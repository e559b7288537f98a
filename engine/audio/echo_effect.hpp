#pragma once
// A soft stereo echo: repeats that bounce between the ears and darken as they fade.

#include <vector>

namespace engine {

/// A ping-pong delay with a damped feedback path; it fades in and out when switched so nothing clicks.
class EchoEffect {
  public:
    /// Seconds between a sound and its first repeat.
    static constexpr double k_delay_seconds = 0.36;
    /// Share of each repeat fed into the next one.
    static constexpr float k_feedback = 0.38f;
    /// Level of the repeats against the dry sound.
    static constexpr float k_wet = 0.32f;

    /// Sizes the delay line for a sample rate (main thread, while the mixer is not running).
    void set_sample_rate(int rate);
    /// Switches the echo on or off; the repeats fade over a few tens of milliseconds.
    void set_enabled(bool on) { enabled_ = on; }
    /// True when switched on.
    bool is_enabled() const { return enabled_; }
    /// Adds the repeats to `frames` interleaved stereo frames in place.
    void process(float* stereo, int frames);
    /// Forgets every repeat.
    void clear();
    /// Switches off at once and forgets every repeat.
    void reset() {
        enabled_ = false;
        mix_ = 0.0f;
        clear();
    }

  private:
    std::vector<float> line_;  // interleaved stereo ring
    int length_ = 0;           // frames in the ring
    int cursor_ = 0;
    int rate_ = 48000;
    bool enabled_ = false;
    float mix_ = 0.0f;  // 0 = dry only, 1 = full echo; glides toward `enabled_`
    float damp_[2] = {0.0f, 0.0f};
};

}  // namespace engine
