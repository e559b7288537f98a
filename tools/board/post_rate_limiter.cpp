#include "post_rate_limiter.hpp"

#include <algorithm>

namespace board {

namespace {
// Past this many clients, buckets that have filled up again are dropped, so memory stays bounded.
constexpr size_t k_bucket_limit = 50'000;
}  // namespace

PostRateLimiter::PostRateLimiter(int per_minute, int burst)
    : per_second_(per_minute / 60.0), burst_(std::max(1, burst)) {}

bool PostRateLimiter::allow(const std::string& client, Clock::time_point now) {
    if (per_second_ <= 0.0) return true;
    std::lock_guard guard(lock_);
    auto found = buckets_.find(client);
    if (found == buckets_.end()) {
        if (buckets_.size() >= k_bucket_limit) forget_idle(now);
        // Every known client is still busy: a new one waits rather than grow the table without end.
        if (buckets_.size() >= k_bucket_limit) return false;
        found = buckets_.emplace(client, Bucket{burst_, now}).first;
    }
    Bucket& b = found->second;
    const double elapsed = std::chrono::duration<double>(now - b.last).count();
    b.tokens = std::min(burst_, b.tokens + elapsed * per_second_);
    b.last = now;
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

void PostRateLimiter::forget_idle(Clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) {
        const double elapsed = std::chrono::duration<double>(now - entry.second.last).count();
        return entry.second.tokens + elapsed * per_second_ >= burst_;
    });
}

}  // namespace board
