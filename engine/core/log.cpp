#include "engine/core/log.hpp"

#include "engine/core/backtrace_symbolizer.hpp"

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

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <execinfo.h>
#endif

#ifdef __EMSCRIPTEN__
// The page's abort handler calls this when the game's WebAssembly traps or aborts.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_web_crash_note(const char* reason) {
    engine::Log::get().write_crash_note(reason);
}
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr int k_kept_old_logs = 3;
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

#ifdef __EMSCRIPTEN__
// In the browser a fault is a trap of the page's WebAssembly, not a signal: the page's abort handler writes
// the note (quorvel_web_crash_note), and the call stack comes from the browser.
void install_signal_handlers() {}

void put_backtrace(int fd) {
    char stack[8192];
    emscripten_get_callstack(EM_LOG_C_STACK | EM_LOG_JS_STACK, stack, sizeof stack);
    put(fd, stack);
}
#else
constexpr int k_fatal_signals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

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

void install_signal_handlers() {
    // backtrace() loads its unwinder on first use; doing that now keeps the handler from allocating.
    void* warm[1];
    ::backtrace(warm, 1);
    for (int sig : k_fatal_signals) ::signal(sig, on_fatal_signal);
}

void put_backtrace(int fd) {
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, fd);
}

void put_hex(int fd, std::uintptr_t value) {
    char text[2 + 2 * sizeof value + 1];
    char* p = text + sizeof text - 1;
    *p = '\0';
    do {
        *--p = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value != 0);
    *--p = 'x';
    *--p = '0';
    put(fd, p);
}

// Reads "/proc/self/maps" line by line into a fixed buffer: open, read and write are all a handler may use.
class MapsReader {
  public:
    MapsReader() : fd_(::open("/proc/self/maps", O_RDONLY | O_CLOEXEC)) {}
    ~MapsReader() {
        if (fd_ >= 0) ::close(fd_);
    }
    MapsReader(const MapsReader&) = delete;
    MapsReader& operator=(const MapsReader&) = delete;
    // The next line without its end, or null at the end; a line longer than the buffer is cut.
    const char* next() {
        if (fd_ < 0) return nullptr;
        char* out = line_;
        char* const last = line_ + sizeof line_ - 1;
        for (;;) {
            if (at_ == filled_) {
                const ssize_t n = ::read(fd_, chunk_, sizeof chunk_);
                if (n <= 0) break;
                at_ = 0;
                filled_ = static_cast<std::size_t>(n);
            }
            const char c = chunk_[at_++];
            if (c == '\n') break;
            if (out < last) *out++ = c;
        }
        if (out == line_ && at_ == filled_) return nullptr;
        *out = '\0';
        return line_;
    }

  private:
    int fd_;
    char chunk_[4096];
    std::size_t at_ = 0, filled_ = 0;
    char line_[1024];
};

// Reads a hexadecimal number; returns past it.
const char* read_hex(const char* p, std::uintptr_t& value) {
    value = 0;
    for (;; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9')
            value = value * 16 + static_cast<std::uintptr_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + static_cast<std::uintptr_t>(c - 'a' + 10);
        else
            return p;
    }
}

// The program's and the shared objects' places, one line per file ("  0xSTART-0xEND 0xBASE PATH"), from
// the mappings as they are at the crash: the next start turns the frames into source lines with them.
void put_loaded_objects(int fd) {
    MapsReader maps;
    char path[1024] = "";
    std::uintptr_t start = 0, end = 0, base = 0;
    auto flush = [&] {
        if (!path[0]) return;
        put(fd, "  ");
        put_hex(fd, start);
        put(fd, "-");
        put_hex(fd, end);
        put(fd, " ");
        put_hex(fd, base);
        put(fd, " ");
        put(fd, path);
        put(fd, "\n");
    };
    // "START-END PERMS OFFSET DEV INODE PATH"
    while (const char* line = maps.next()) {
        std::uintptr_t from = 0, to = 0, offset = 0;
        const char* p = read_hex(line, from);
        if (*p != '-') continue;
        p = read_hex(p + 1, to);
        while (*p == ' ') ++p;
        while (*p && *p != ' ') ++p;  // the permissions
        while (*p == ' ') ++p;
        p = read_hex(p, offset);
        for (int field = 0; field < 2 && *p; ++field) {
            while (*p == ' ') ++p;
            while (*p && *p != ' ') ++p;
        }
        while (*p == ' ') ++p;
        if (*p != '/') continue;  // anonymous memory, the stack, the vdso
        if (std::strcmp(p, path) == 0) {
            end = to;
            continue;
        }
        flush();
        std::size_t n = 0;
        while (p[n] && n < sizeof path - 1) path[n] = p[n], ++n;
        path[n] = '\0';
        start = from;
        end = to;
        base = from - offset;
    }
    flush();
}
#endif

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
    if (new_since_last_start) {
        write("A crash note of an earlier run exists: " + notes.back() +
              (notes.size() > 1 ? " (and " + std::to_string(notes.size() - 1) + " older)" : std::string()));
#ifndef __EMSCRIPTEN__
        // A page's note holds the browser's call stack, already named.
        write(BacktraceSymbolizer::describe_note(notes.back()));
#endif
    }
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

namespace {

// Copies the text (as much as fits before `end`, which stays free for the ending NUL); returns past it.
char* append(char* out, const char* end, const char* text) {
    while (*text && out < end) *out++ = *text++;
    return out;
}

// Writes `value` in decimal, at least `width` digits with leading zeros; returns past it.
char* append_number(char* out, const char* end, long value, int width) {
    char digits[24];
    int n = 0;
    unsigned long v = value < 0 ? 0ul : static_cast<unsigned long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 24);
    while (n < width && n < 24) digits[n++] = '0';
    while (n > 0 && out < end) *out++ = digits[--n];
    return out;
}

// "YYYYMMDD-HHMMSS" of a count of seconds since the epoch, by hand: the calendar's functions may lock or
// allocate, which a signal handler must not.
char* append_stamp(char* out, const char* end, long seconds) {
    long days = seconds / 86400, rest = seconds % 86400;
    if (rest < 0) rest += 86400, --days;
    // Days to a civil date (the proleptic Gregorian calendar, eras of 400 years).
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long day_of_era = days - era * 146097;
    const long year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const long month_index = (5 * day_of_year + 2) / 153;
    const long day = day_of_year - (153 * month_index + 2) / 5 + 1;
    const long month = month_index < 10 ? month_index + 3 : month_index - 9;
    const long year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    out = append_number(out, end, year, 4);
    out = append_number(out, end, month, 2);
    out = append_number(out, end, day, 2);
    out = append(out, end, "-");
    out = append_number(out, end, rest / 3600, 2);
    out = append_number(out, end, rest / 60 % 60, 2);
    return append_number(out, end, rest % 60, 2);
}

template <std::size_t N>
void copy_into(std::array<char, N>& buffer, const std::string& text) {
    const std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(buffer.data(), text.data(), n);
    buffer[n] = '\0';
}

// Room a note's name needs after the folder: the stamp, the process id and ".txt".
constexpr std::size_t k_note_name_room = 64;

}  // namespace

void Log::install_crash_handler(const std::string& user_dir, const std::string& version) {
    std::error_code ec;
    const std::string prefix = (fs::path(user_dir) / "logs" / "crash-").string();
    fs::create_directories(fs::path(user_dir) / "logs", ec);
    if (prefix.size() + k_note_name_room >= crash_prefix_.size()) {
        crash_prefix_[0] = '\0';
        write("The data folder's path is too long for crash notes; a crash leaves none: " + user_dir);
    } else {
        copy_into(crash_prefix_, prefix);
    }
    copy_into(version_, version);
    // The note's time is the local one; the offset is read now, as the calendar cannot be asked in a handler.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    utc_offset_ = local.tm_gmtoff;
    install_signal_handlers();
    std::set_terminate(on_terminate);
}

const char* Log::write_crash_note(const char* reason) {
    if (crash_prefix_[0] == '\0') return "";
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    char* const end = crash_path_.data() + crash_path_.size() - 1;
    char* p = append(crash_path_.data(), end, crash_prefix_.data());
    p = append_stamp(p, end, static_cast<long>(now.tv_sec) + utc_offset_);
    p = append(p, end, "-");
    p = append_number(p, end, static_cast<long>(::getpid()), 1);
    p = append(p, end, ".txt");
    *p = '\0';
    const char* path = crash_path_.data();
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "";
    put(fd, "Quorvel v");
    put(fd, version_.data());
    put(fd, " crashed: ");
    put(fd, reason);
    put(fd, "\n\nLast log lines:\n");
    for (std::size_t i = 0; i < k_kept_lines; ++i) {
        const char* line = recent_[(next_recent_ + i) % k_kept_lines].data();
        if (!*line) continue;
        put(fd, "  ");
        put(fd, line);
        put(fd, "\n");
    }
    put(fd, "\nBacktrace:\n");
    put_backtrace(fd);
#ifndef __EMSCRIPTEN__
    put(fd, "\nLoaded objects:\n");
    put_loaded_objects(fd);
#endif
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
    keep_recent(text);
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

void Log::keep_recent(const std::string& text) {
    // The slot's last byte stays NUL, so a crash in the middle of the copy still reads a terminated line.
    copy_into(recent_[next_recent_], text);
    next_recent_ = (next_recent_ + 1) % k_kept_lines;
}

int Log::add_watcher(std::function<void(const std::string&)> watcher) {
    watchers_.emplace_back(next_watcher_, std::move(watcher));
    return next_watcher_++;
}

void Log::remove_watcher(int id) {
    std::erase_if(watchers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
