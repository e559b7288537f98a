#pragma once
// The server's counters, read by /v1/metrics in Prometheus's text format.

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace board {

/// Requests by route and status with their latencies, open connections and store errors. Safe from any
/// thread.
class BoardMetrics {
  public:
    /// Notes one answered request of a route ("" for requests that matched none) and how long it took.
    void answered(const std::string& route, int status, double seconds);
    /// Notes a failed store call.
    void store_failed() { store_errors_.fetch_add(1, std::memory_order_relaxed); }
    /// Notes a connection opened or closed.
    void connection_opened() { open_connections_.fetch_add(1, std::memory_order_relaxed); }
    void connection_closed() { open_connections_.fetch_sub(1, std::memory_order_relaxed); }
    /// Notes a connection closed by the server to make room for a new one.
    void connection_evicted() { evicted_.fetch_add(1, std::memory_order_relaxed); }
    /// Connections open now.
    long long open_connections() const { return open_connections_.load(std::memory_order_relaxed); }
    /// The exposition text, with the refusal totals by kind ("STATUS reason") given by the refusal log.
    std::string text(const std::map<std::string, long long>& refusals) const;

  private:
    // Upper bounds of the latency histogram's buckets, in seconds.
    static constexpr std::array<double, 12> k_bounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1.0,  2.5};
    struct Latency {
        std::array<long long, k_bounds.size() + 1> buckets{};
        double sum = 0.0;
        long long count = 0;
    };

    mutable std::mutex lock_;
    std::map<std::pair<std::string, int>, long long> requests_;
    std::map<std::string, Latency> latencies_;
    std::atomic<long long> store_errors_{0};
    std::atomic<long long> open_connections_{0};
    std::atomic<long long> evicted_{0};
};

}  // namespace board
