/*
 * Gathers milestones, log lines and item counters in memory and turns them into one JSON object
 * when asked. begin() takes the frame counter and hooks the log's listener, so log lines arrive
 * here stamped with the current frame, until reset() unhooks it. Milestones and log lines are kept
 * only in between, while item counters grow at any time.
 */
#include "engine/core/report.hpp"

#include "engine/core/log.hpp"
#include "engine/core/storage.hpp"

namespace engine {

Report& Report::get() {
    static Report r;
    return r;
}

void Report::begin(std::function<std::uint64_t()> frame_source) {
    frame_source_ = std::move(frame_source);
    collecting_ = true;
    // The listener holds `this`, so a report that began must be reset before it is destroyed.
    Log::get().listener = [this](const std::string& text) { log(text); };
}

void Report::reset() {
    milestones_.clear();
    items_.clear();
    log_.clear();
    collecting_ = false;
    // The frame source belongs to whoever began the report; it may be gone once the report is reset.
    frame_source_ = nullptr;
    if (Log::get().listener) Log::get().listener = nullptr;
}

void Report::milestone(const std::string& name, const std::string& detail) {
    // Without a report to write, a long session would keep every milestone it ever reached.
    if (collecting_) milestones_.push_back({now(), name, detail});
}

void Report::count_item(const std::string& item, const std::string& counter) {
    // Missing entries are created at 0, so the first count of an item gives 1.
    ++items_[item][counter];
}

void Report::log(const std::string& text) {
    if (collecting_) log_.emplace_back(now(), text);
}

int Report::milestone_count(const std::string& name) const {
    int n = 0;
    for (const auto& m : milestones_) n += m.name == name;
    return n;
}

nlohmann::ordered_json Report::to_json(std::uint64_t frames, std::uint64_t seed,
                                       const std::string& scene) const {
    nlohmann::ordered_json r;
    r["frames"] = frames;
    r["seed"] = seed;
    r["scene"] = scene;
    // The state is read at this moment, so whatever fields_source reaches must still exist when
    // the report is written.
    r["G"] = fields_source ? fields_source() : nlohmann::ordered_json::object();
    // Started as an object so that a run without items gives {} and not null.
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (const auto& [item, counts] : items_) {
        nlohmann::ordered_json c = nlohmann::ordered_json::object();
        for (const auto& [k, v] : counts) c[k] = v;
        items[item] = c;
    }
    r["items"] = items;
    nlohmann::ordered_json ms = nlohmann::ordered_json::array();
    for (const auto& m : milestones_) {
        nlohmann::ordered_json e{{"frame", m.frame}, {"name", m.name}};
        // Readers must expect the key to be absent.
        if (!m.detail.empty()) e["detail"] = m.detail;
        ms.push_back(e);
    }
    r["milestones"] = ms;
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const auto& [frame, text] : log_) lines.push_back({{"frame", frame}, {"text", text}});
    r["log"] = lines;
    return r;
}

bool Report::write(const std::string& path, std::uint64_t frames, std::uint64_t seed,
                   const std::string& scene, std::string* error) const {
    // Invalid UTF-8 in a log line must not lose the whole report.
    std::string text =
        to_json(frames, seed, scene).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    return Storage::write_regular(path, text + "\n", error);
}

}  // namespace engine
