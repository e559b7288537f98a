#pragma once
// The run report: frame count, named fields, item counts, milestones and log lines, written at exit.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Collects what a run did, for scripts and tests to read.
class Report {
  public:
    /// The process-wide report.
    static Report& get();
    /// Starts collecting: log lines from now on are recorded with their frame numbers.
    void begin(std::function<std::uint64_t()> frame_source);
    /// Stops collecting and forgets everything.
    void reset();
    /// Records a milestone at the current frame (detail may be empty), while collecting.
    void milestone(const std::string& name, const std::string& detail = "");
    /// Adds one to a per-item counter ("created", "caught", "expired", "hit", "removed").
    void count_item(const std::string& item, const std::string& counter);
    /// Records a log line (the log calls this once collecting has begun).
    void log(const std::string& text);
    /// Supplies the named fields of the game state at write time.
    std::function<nlohmann::ordered_json()> fields_source;
    /// The report as JSON.
    nlohmann::ordered_json to_json(std::uint64_t frames, std::uint64_t seed, const std::string& scene) const;
    /// Writes the report into a regular file (through a symbolic link); false, with the reason in `error`,
    /// when it cannot be written or the path is a folder, a device or a FIFO.
    bool write(const std::string& path, std::uint64_t frames, std::uint64_t seed, const std::string& scene,
               std::string* error = nullptr) const;

    /// A recorded milestone.
    struct Milestone {
        std::uint64_t frame;
        std::string name;
        std::string detail;
    };
    /// Milestones so far.
    const std::vector<Milestone>& milestones() const { return milestones_; }
    /// Count of a milestone name.
    int milestone_count(const std::string& name) const;
    /// Per-item counters so far.
    const std::map<std::string, std::map<std::string, int>>& items() const { return items_; }

  private:
    std::uint64_t now() const { return frame_source_ ? frame_source_() : 0; }
    std::function<std::uint64_t()> frame_source_;
    std::vector<Milestone> milestones_;
    std::map<std::string, std::map<std::string, int>> items_;
    std::vector<std::pair<std::uint64_t, std::string>> log_;
    bool collecting_ = false;
};

}  // namespace engine
