#pragma once
// How many posts one client may make: a bucket of tokens per client address, refilled at a steady rate.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace board {

/// Allows each client `burst` posts at once and `per_minute` posts a minute after that; 0 per minute
/// allows everything. Safe from any thread.
class PostRateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    /// A limiter with that rate and burst.
    PostRateLimiter(int per_minute, int burst);
    /// True when the client may post now (a token is taken), false when it must wait.
    bool allow(const std::string& client, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double tokens = 0.0;
        Clock::time_point last;
    };
    void forget_idle(Clock::time_point now);

    double per_second_;
    double burst_;
    std::mutex lock_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace board
