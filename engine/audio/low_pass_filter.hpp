#pragma once
// A stereo second-order low-pass without resonance whose cutoff glides to its target.

namespace engine {

/// A Butterworth low-pass (no peak at the cutoff) for interleaved stereo; cutoff changes glide without
/// clicks.
class LowPassFilter {
  public:
    /// Lowest cutoff the filter accepts, in Hz.
    static constexpr double k_min_cutoff = 20.0;
    /// The cutoff of an open filter, in Hz.
    static constexpr double k_open_cutoff = 20500.0;

    /// Sets the sample rate and jumps to the current target without gliding.
    void set_sample_rate(int rate);
    /// Sets the cutoff to glide to, in Hz.
    void set_cutoff(double hz);
    /// Jumps to the target cutoff at once (a fresh device, a reset).
    void snap();
    /// The cutoff the filter glides to, in Hz.
    double target_cutoff() const { return target_; }
    /// The cutoff in use now, in Hz.
    double current_cutoff() const { return current_; }
    /// Filters `frames` interleaved stereo frames in place.
    void process(float* stereo, int frames);
    /// Forgets the filter's memory (silence in, silence out).
    void clear();

  private:
    void update_coefficients();

    int rate_ = 48000;
    double target_ = k_open_cutoff;
    double current_ = k_open_cutoff;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_[2] = {0, 0};
    double z2_[2] = {0, 0};
};

}  // namespace engine
