#include "engine/core/log.hpp"

#include <cstdio>
#include <filesystem>
#include <set>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr int k_kept_old_logs = 3;
}

Log& Log::get() {
    static Log log;
    return log;
}

void log_line(const std::string& text) {
    Log::get().write(text);
}

void log_once(const std::string& text) {
    static std::set<std::string> seen;
    if (seen.insert(text).second) log_line(text);
}

bool Log::open_file(const std::string& user_dir) {
    close_file();
    std::error_code ec;
    fs::path dir = fs::path(user_dir) / "logs";
    fs::create_directories(dir, ec);
    // Rotate: log.txt -> log.1.txt -> log.2.txt -> log.3.txt; the oldest is dropped.
    for (int i = k_kept_old_logs; i >= 1; --i) {
        fs::path from = i == 1 ? dir / "log.txt" : dir / ("log." + std::to_string(i - 1) + ".txt");
        fs::path to = dir / ("log." + std::to_string(i) + ".txt");
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
    file_path_ = (dir / "log.txt").string();
    file_ = std::fopen(file_path_.c_str(), "w");
    if (!file_) {
        file_path_.clear();
        return false;
    }
    return true;
}

void Log::close_file() {
    if (file_) std::fclose(static_cast<FILE*>(file_));
    file_ = nullptr;
    file_path_.clear();
}

void Log::write(const std::string& text) {
    if (console_) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (file_) {
        auto* f = static_cast<FILE*>(file_);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fputc('\n', f);
        std::fflush(f);
    }
    if (listener) listener(text);
    for (const auto& [id, watcher] : watchers_) watcher(text);
}

int Log::add_watcher(std::function<void(const std::string&)> watcher) {
    watchers_.emplace_back(next_watcher_, std::move(watcher));
    return next_watcher_++;
}

void Log::remove_watcher(int id) {
    std::erase_if(watchers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
