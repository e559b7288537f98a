/*
 * Turns a 64-bit seed into four words of state and draws all numbers from them through next_u64().
 * Each draw advances the state, so adding or dropping one shifts those after it. Two shared
 * generators keep separate states.
 */
#include "engine/core/random.hpp"

#include <chrono>

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

Random::Random(std::uint64_t seed) {
    this->seed(seed);
}

void Random::seed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    // One-to-one mixing of four different x values gives at most one zero word, so the state is
    // never all zero.
    for (auto& s : s_) s = splitmix(x);
}

void Random::randomize() {
    seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

std::uint64_t Random::next_u64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint32_t Random::randi() {
    return static_cast<std::uint32_t>(next_u64() >> 32);
}

double Random::randf() {
    // The top 53 bits times 2^-53: the largest result is 1 - 2^-53, never 1.
    return static_cast<double>(next_u64() >> 11) * (1.0 / 9007199254740992.0);
}

double Random::randf_range(double lo, double hi) {
    return lo + (hi - lo) * randf();
}

std::int64_t Random::randi_range(std::int64_t lo, std::int64_t hi) {
    if (hi < lo) std::swap(lo, hi);
    std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    if (span == 0) return static_cast<std::int64_t>(next_u64());
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the limit ends in 610, so the six highest draws are retried.
    std::uint64_t r;
    do r = next_u64();
    while (r >= limit);
    return lo + static_cast<std::int64_t>(r % span);
}

// seed_ is left alone, so get_seed() does not describe a restored sequence.
bool Random::set_state(const State& state) {
    if ((state[0] | state[1] | state[2] | state[3]) == 0) return false;
    for (std::size_t i = 0; i < state.size(); ++i) s_[i] = state[i];
    return true;
}

Random& rng() {
    static Random r;
    return r;
}

Random& decor_rng() {
    static Random r;
    return r;
}

}  // namespace engine
