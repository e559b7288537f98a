#pragma once
// Refusals logged so that a flood of bad requests cannot flood the log: the first of each kind in a second is
// written at once, the rest are counted and summed up in one line when the second is over.

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace board {

/// One refused request as the log shows it.
struct Refusal {
    /// The status answered.
    int status = 400;
    /// Why, without the parts that change from request to request; requests of the same status and reason
    /// are of one kind.
    std::string reason;
    /// The method, path and address of the request ("-" for what could not be read).
    std::string method;
    std::string path;
    std::string address;
    /// What the log adds after the reason (a store's failure, say); not part of the kind.
    std::string detail;
};

/// Writes at most one line a second per kind of refusal, with the count of the others. Safe from any thread.
class RefusalLog {
  public:
    using Clock = std::chrono::steady_clock;

    /// A log writing its lines through `log`.
    explicit RefusalLog(std::function<void(const std::string&)> log);
    /// Notes a refusal: logged now when its kind has had no line in the last second, else counted.
    void refused(const Refusal& refusal, Clock::time_point now = Clock::now());
    /// Writes the count of every kind whose second is over (and, with `all`, of every kind at all).
    void flush(Clock::time_point now = Clock::now(), bool all = false);
    /// Refusals noted so far, by kind ("STATUS reason"), for the metrics.
    std::map<std::string, long long> totals() const;

  private:
    struct Kind {
        Clock::time_point last_line;
        long long held = 0;
        Refusal latest;
        long long total = 0;
    };
    void write(const Refusal& r, long long count);

    std::function<void(const std::string&)> log_;
    mutable std::mutex lock_;
    std::map<std::string, Kind> kinds_;
};

}  // namespace board
