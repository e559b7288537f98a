#pragma once
// The random generator service: seeded from the clock, or fixed by --seed so every draw replays.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// A small fast generator (xoshiro256**) with its own distributions, identical on every platform.
class Random {
  public:
    /// A generator seeded with `seed`.
    explicit Random(std::uint64_t seed = 0x5eed);
    /// Reseeds the generator; the same seed gives the same sequence.
    void seed(std::uint64_t seed);
    /// Reseeds from the clock.
    void randomize();
    /// The seed last set.
    std::uint64_t get_seed() const { return seed_; }
    /// The whole inner state: a run log keeps it so that a replay draws exactly what the run drew.
    using State = std::array<std::uint64_t, 4>;
    /// The inner state now.
    State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    /// Puts the generator in a state taken by `state()` (an all-zero state, which never draws, is refused).
    bool set_state(const State& state);
    /// A raw 64-bit draw.
    std::uint64_t next_u64();
    /// A 32-bit whole number.
    std::uint32_t randi();
    /// A real in [0, 1).
    double randf();
    /// A real in [lo, hi).
    double randf_range(double lo, double hi);
    /// A whole number in [lo, hi], both ends included.
    std::int64_t randi_range(std::int64_t lo, std::int64_t hi);
    /// Shuffles a list in place.
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1],
                      v[static_cast<std::size_t>(randi_range(0, static_cast<std::int64_t>(i) - 1))]);
    }

  private:
    std::uint64_t s_[4];
    std::uint64_t seed_ = 0;
};

/// The run's generator: every draw that decides a score (spawners, items, the player, events, the Van).
Random& rng();

/// The generator of draws that only change how things look or sound (particles, backgrounds, remarks, music,
/// adverts): kept apart so that drawing, the graphics level or the audio clock never shift the run's draws.
Random& decor_rng();

}  // namespace engine
