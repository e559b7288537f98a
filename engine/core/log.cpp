#include "engine/core/log.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <set>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr int k_kept_old_logs = 3;
constexpr int k_fatal_signals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
volatile sig_atomic_t g_crashing = 0;

void put(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

const char* signal_name(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "fatal signal SIGSEGV (invalid memory access)";
        case SIGABRT:
            return "fatal signal SIGABRT (aborted)";
        case SIGFPE:
            return "fatal signal SIGFPE (arithmetic fault)";
        case SIGILL:
            return "fatal signal SIGILL (illegal instruction)";
        case SIGBUS:
            return "fatal signal SIGBUS (bus error)";
    }
    return "fatal signal";
}

// Only what a dying process can still do: write the note, then die of the same signal.
void on_fatal_signal(int sig) {
    if (!g_crashing) {
        g_crashing = 1;
        Log::get().write_crash_note(signal_name(sig));
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void on_terminate() {
    std::string reason = "uncaught exception";
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            reason += std::string(": ") + ex.what();
        } catch (...) {
        }
    }
    if (!g_crashing) {
        g_crashing = 1;
        Log::get().write_crash_note(reason.c_str());
    }
    ::signal(SIGABRT, SIG_DFL);
    std::abort();
}
}  // namespace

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
    log_dir_ = (fs::path(user_dir) / "logs").string();
    fs::create_directories(log_dir_, ec);
    if (!rotate_and_open()) return false;
    // A crash of an earlier run left a note: say where once, at the first start after it, so a player or a
    // maintainer finds it; the oldest notes go.
    auto notes = crash_notes(user_dir);
    while (notes.size() > k_kept_crash_notes) {
        fs::remove(notes.front(), ec);
        notes.erase(notes.begin());
    }
    const fs::path previous_log = fs::path(log_dir_) / "log.1.txt";
    const bool new_since_last_start =
        !notes.empty() && (!fs::exists(previous_log, ec) ||
                           fs::last_write_time(notes.back(), ec) >= fs::last_write_time(previous_log, ec));
    if (new_since_last_start)
        write("A crash note of an earlier run exists: " + notes.back() +
              (notes.size() > 1 ? " (and " + std::to_string(notes.size() - 1) + " older)" : std::string()));
    return true;
}

bool Log::rotate_and_open() {
    std::error_code ec;
    const fs::path dir(log_dir_);
    // Rotate: log.txt -> log.1.txt -> log.2.txt -> log.3.txt; the oldest is dropped.
    for (int i = k_kept_old_logs; i >= 1; --i) {
        fs::path from = i == 1 ? dir / "log.txt" : dir / ("log." + std::to_string(i - 1) + ".txt");
        fs::path to = dir / ("log." + std::to_string(i) + ".txt");
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
    file_path_ = (dir / "log.txt").string();
    file_ = std::fopen(file_path_.c_str(), "w");
    file_bytes_ = 0;
    if (!file_) {
        file_path_.clear();
        return false;
    }
    return true;
}

std::vector<std::string> Log::crash_notes(const std::string& user_dir) {
    std::vector<std::string> notes;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(user_dir) / "logs", ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("crash-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt")
            notes.push_back(it->path().string());
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

void Log::install_crash_handler(const std::string& user_dir, const std::string& version) {
    std::error_code ec;
    crash_dir_ = (fs::path(user_dir) / "logs").string();
    fs::create_directories(crash_dir_, ec);
    version_ = version;
    // backtrace() loads its unwinder on first use; doing that now keeps the handler from allocating.
    void* warm[1];
    ::backtrace(warm, 1);
    for (int sig : k_fatal_signals) ::signal(sig, on_fatal_signal);
    std::set_terminate(on_terminate);
}

std::string Log::write_crash_note(const char* reason) {
    if (crash_dir_.empty()) return {};
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    char path[4096];
    std::snprintf(path, sizeof path, "%s/crash-%s-%d.txt", crash_dir_.c_str(), stamp,
                  static_cast<int>(::getpid()));
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {};
    put(fd, "Quorvel v");
    put(fd, version_.c_str());
    put(fd, " crashed: ");
    put(fd, reason);
    put(fd, "\n\nLast log lines:\n");
    for (std::size_t i = 0; i < k_kept_lines; ++i) {
        const std::string& line = recent_[(next_recent_ + i) % k_kept_lines];
        if (line.empty()) continue;
        put(fd, "  ");
        put(fd, line.c_str());
        put(fd, "\n");
    }
    put(fd, "\nBacktrace:\n");
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, fd);
    ::fsync(fd);
    ::close(fd);
    // The console hears of it too: a player who ran from a terminal sees where the note went.
    put(2, "Quorvel crashed; a crash note was written to ");
    put(2, path);
    put(2, "\n");
    return path;
}

void Log::close_file() {
    if (file_) std::fclose(static_cast<FILE*>(file_));
    file_ = nullptr;
    file_path_.clear();
}

void Log::write(const std::string& text) {
    recent_[next_recent_] = text;
    next_recent_ = (next_recent_ + 1) % k_kept_lines;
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
        file_bytes_ += text.size() + 1;
        // A long session starts a fresh file rather than grow one without end.
        if (file_bytes_ > k_max_file_bytes) {
            std::fclose(f);
            file_ = nullptr;
            rotate_and_open();
        }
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
