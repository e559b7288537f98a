/*
 * Turns refusals into log lines while holding repeats back. The first refusal of a kind goes
 * straight to `log_`; later ones inside the window only raise a count and replace the kept
 * example. That count is written by the next refusal of the kind after the window or by `flush`,
 * whichever comes first, so without later calls to `flush` the tail of a burst stays unwritten.
 */
#include "refusal_log.hpp"

#include "request_rules.hpp"

namespace board {

namespace {

constexpr auto k_window = std::chrono::seconds(1);
// Each kind keeps its count; past this many kinds (reasons are fixed texts, so only a bug gets here) the
// rarest are merged under one name.
constexpr size_t k_kind_limit = 256;

std::string kind_of(const Refusal& r) {
    return std::to_string(r.status) + " " + r.reason;
}

}  // namespace

RefusalLog::RefusalLog(std::function<void(const std::string&)> log) : log_(std::move(log)) {}

void RefusalLog::write(const Refusal& r, long long count) {
    std::string line = "refused " + std::to_string(r.status) + " " + loggable(r.method, 10) + " " +
                       loggable(r.path) + " from " + loggable(r.address, 64) + ": " + loggable(r.reason, 160);
    if (!r.detail.empty()) line += " (" + loggable(r.detail, 200) + ")";
    if (count > 1) line += " (" + std::to_string(count) + " like it in the last second, this one the latest)";
    log_(line);
}

void RefusalLog::refused(const Refusal& refusal, Clock::time_point now) {
    std::unique_lock guard(lock_);
    std::string name = kind_of(refusal);
    if (kinds_.size() >= k_kind_limit && !kinds_.count(name)) name = "other";
    auto [found, fresh] = kinds_.try_emplace(name);
    Kind& kind = found->second;
    ++kind.total;
    // With refusals at 0.0, 0.3, 0.6 and 1.2 s, the first is written, the next two make `held` 2,
    // and the last writes that count with the details from 0.6 s, then its own line.
    if (fresh || now - kind.last_line >= k_window) {
        if (kind.held > 0) write(kind.latest, kind.held);
        kind.held = 0;
        kind.last_line = now;
        guard.unlock();
        write(refusal, 1);
        return;
    }
    ++kind.held;
    kind.latest = refusal;
}

void RefusalLog::flush(Clock::time_point now, bool all) {
    std::lock_guard guard(lock_);
    for (auto& [name, kind] : kinds_) {
        if (kind.held == 0 || (!all && now - kind.last_line < k_window)) continue;
        write(kind.latest, kind.held);
        kind.held = 0;
        // The summary counts as the kind's line, so a refusal within the next second is held
        // again.
        kind.last_line = now;
    }
}

std::map<std::string, long long> RefusalLog::totals() const {
    std::lock_guard guard(lock_);
    std::map<std::string, long long> out;
    for (const auto& [name, kind] : kinds_) out[name] = kind.total;
    return out;
}

}  // namespace board
