#pragma once
// Pieces every headless test tree shares: a scratch folder for its save and a quiet, captured log.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace testsupport {

/// Makes a fresh folder under the system's temporary folder, named "<prefix>-XXXXXX"; returns its path.
inline std::string make_scratch_dir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* made = ::mkdtemp(buf.data());
    return made ? made : pattern;
}

/// Removes a scratch folder and everything in it; a folder already gone is fine.
inline void remove_scratch_dir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

/// Silences the console and collects every log line into `lines` until `release_log`.
inline void capture_log(std::vector<std::string>& lines) {
    engine::Log::get().set_console(false);
    engine::Log::get().listener = [&lines](const std::string& line) { lines.push_back(line); };
}

/// Gives the log its console back and stops collecting.
inline void release_log() {
    engine::Log::get().listener = nullptr;
    engine::Log::get().set_console(true);
}

}  // namespace testsupport
