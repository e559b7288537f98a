/*
 * Counts what the board server does and writes the counts out as Prometheus text. answered() files
 * a request under its route and status and sorts its time into a latency bucket; text() turns
 * those maps into lines and adds the connection, eviction and store error counts and the refusal
 * totals its caller passes in. The two maps share lock_, while the other counters are atomics that
 * change without it.
 */
#include "board_metrics.hpp"

#include <cstdio>

namespace board {

namespace {

// A label value in the exposition format: backslash, quote and line break escaped.
std::string label(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// Six significant digits without trailing zeros, so the bound 0.0005 prints as 0.0005 where
// std::to_string would give 0.000500.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

void BoardMetrics::answered(const std::string& route, int status, double seconds) {
    std::lock_guard guard(lock_);
    ++requests_[{route, status}];
    Latency& l = latencies_[route];
    // A request goes into one bucket, the first whose bound is not below its time: 0.003 s passes
    // 0.0005, 0.001 and 0.0025 and stops at index 3 (0.005), and exactly 0.005 s lands there too.
    // 3 s passes all twelve bounds and lands in the extra last bucket.
    size_t bucket = 0;
    while (bucket < k_bounds.size() && seconds > k_bounds[bucket]) ++bucket;
    ++l.buckets[bucket];
    l.sum += seconds;
    ++l.count;
}

std::string BoardMetrics::text(const std::map<std::string, long long>& refusals) const {
    std::string out;
    std::lock_guard guard(lock_);
    out +=
        "# HELP quorvel_board_requests_total Requests answered, by route and status.\n"
        "# TYPE quorvel_board_requests_total counter\n";
    for (const auto& [key, count] : requests_)
        out += "quorvel_board_requests_total{route=\"" + label(key.first) + "\",status=\"" +
               std::to_string(key.second) + "\"} " + std::to_string(count) + "\n";
    out +=
        "# HELP quorvel_board_request_seconds Time from a request's last byte to its answer, by route.\n"
        "# TYPE quorvel_board_request_seconds histogram\n";
    for (const auto& [route, l] : latencies_) {
        long long cumulative = 0;
        const std::string name = "quorvel_board_request_seconds";
        // The format wants a bucket to include all smaller ones, so the separate counts are summed
        // on the way. The extra round at i == k_bounds.size() writes +Inf, which comes out equal
        // to _count.
        for (size_t i = 0; i <= k_bounds.size(); ++i) {
            cumulative += l.buckets[i];
            const std::string bound = i < k_bounds.size() ? number(k_bounds[i]) : "+Inf";
            out += name + "_bucket{route=\"" + label(route) + "\",le=\"" + bound + "\"} " +
                   std::to_string(cumulative) + "\n";
        }
        out += name + "_sum{route=\"" + label(route) + "\"} " + number(l.sum) + "\n";
        out += name + "_count{route=\"" + label(route) + "\"} " + std::to_string(l.count) + "\n";
    }
    out +=
        "# HELP quorvel_board_open_connections Connections open now.\n"
        "# TYPE quorvel_board_open_connections gauge\n"
        "quorvel_board_open_connections " +
        std::to_string(open_connections_.load()) + "\n";
    out +=
        "# HELP quorvel_board_evicted_connections_total Idle connections closed to make room for new ones.\n"
        "# TYPE quorvel_board_evicted_connections_total counter\n"
        "quorvel_board_evicted_connections_total " +
        std::to_string(evicted_.load()) + "\n";
    out +=
        "# HELP quorvel_board_refusals_total Refused requests, by kind.\n"
        "# TYPE quorvel_board_refusals_total counter\n";
    for (const auto& [kind, count] : refusals)
        out += "quorvel_board_refusals_total{kind=\"" + label(kind) + "\"} " + std::to_string(count) + "\n";
    out +=
        "# HELP quorvel_board_store_errors_total Failed calls to the score store.\n"
        "# TYPE quorvel_board_store_errors_total counter\n"
        "quorvel_board_store_errors_total " +
        std::to_string(store_errors_.load()) + "\n";
    return out;
}

}  // namespace board
