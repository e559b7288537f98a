#pragma once
// The log sink: console, the current log file in the user data directory, and the run report.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Writes one log line (a multi-line text stays one entry) to every sink.
void log_line(const std::string& text);
/// Writes a line only the first time this exact text is logged.
void log_once(const std::string& text);

/// Where log lines go besides the console.
class Log {
  public:
    /// The process-wide log.
    static Log& get();
    /// Opens "logs/log.txt" below `user_dir`, keeping at most three older files rotated; a file that
    /// grows past `k_max_file_bytes` is rotated too.
    bool open_file(const std::string& user_dir);
    /// Size at which the current log file is rotated.
    static constexpr std::size_t k_max_file_bytes = 4u * 1024u * 1024u;
    /// How many crash notes are kept; older ones are removed at start.
    static constexpr std::size_t k_kept_crash_notes = 5;
    /// Closes the log file.
    void close_file();
    /// Path of the current log file, empty when none is open.
    const std::string& file_path() const { return file_path_; }
    /// Turns console output on or off (tests keep it quiet).
    void set_console(bool on) { console_ = on; }
    /// Called for every line with the frame number (the report collects lines this way).
    std::function<void(const std::string&)> listener;
    /// Adds an observer that sees every line whoever holds `listener`; returns its id for `remove_watcher`.
    int add_watcher(std::function<void(const std::string&)> watcher);
    /// Removes an observer added by `add_watcher`.
    void remove_watcher(int id);
    /// Writes a line.
    void write(const std::string& text);

    /// From now on a fatal signal or an uncaught exception writes "logs/crash-<date>.txt" below `user_dir`
    /// (the version, the last log lines and a backtrace) and ends the process with a failure status.
    /// Nothing else runs in the handler: no save, no scene code.
    void install_crash_handler(const std::string& user_dir, const std::string& version);
    /// The crash notes in "logs/" below `user_dir`, oldest first.
    static std::vector<std::string> crash_notes(const std::string& user_dir);
    /// Writes a crash note now, as the handler does, and returns its path, empty when none was written. Safe
    /// inside a signal handler: it only reads what `install_crash_handler` and `write` prepared and writes
    /// with write(2).
    const char* write_crash_note(const char* reason);
    /// How many recent lines a crash note repeats.
    static constexpr std::size_t k_kept_lines = 40;
    /// The longest part of a line a crash note repeats.
    static constexpr std::size_t k_kept_line_bytes = 256;

  private:
    bool rotate_and_open();

    std::string file_path_;
    std::string log_dir_;
    std::size_t file_bytes_ = 0;
    void* file_ = nullptr;
    bool console_ = true;
    void keep_recent(const std::string& text);

    // What a crash note holds, kept in fixed buffers so the signal handler never allocates or formats.
    std::array<std::array<char, k_kept_line_bytes>, k_kept_lines> recent_{};  // the last lines, a ring
    std::size_t next_recent_ = 0;
    std::array<char, 4096> crash_prefix_{};  // "<folder>/crash-"
    std::array<char, 4096> crash_path_{};    // the note being written
    std::array<char, 64> version_{};
    long utc_offset_ = 0;  // seconds east of UTC when the handler was installed, for the note's local time
    std::vector<std::pair<int, std::function<void(const std::string&)>>> watchers_;
    int next_watcher_ = 1;
};

}  // namespace engine
