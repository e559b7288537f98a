#pragma once
// Pieces every headless test tree shares: a scratch folder for its save, a quiet, captured log and the
// engine's shared services in a known state.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/draw/viewport.hpp"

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

/// How a test tree wants the engine's shared services set up.
struct QuietEngine {
    unsigned seed = 1;       // the seed of both random generators (the run's and the looks')
    bool null_mixer = true;  // open the audio mixer on the null device, with no voices
};

/// Collects the log, releases every input and forgets a controller's use, gives the viewport the 1920x1080
/// frame, opens the null mixer when asked, and seeds the random generators: the state every headless test
/// tree starts from.
inline void quiet_engine(std::vector<std::string>& log, QuietEngine setup = {}) {
    capture_log(log);
    engine::Input::get().reset();  // a controller one test used must not hide the next test's joystick
    engine::Viewport::get().set_size({1920.0f, 1080.0f});
    if (setup.null_mixer) {
        engine::Mixer::get().open_null(48000);
        engine::Mixer::get().reset();
    }
    engine::rng().seed(setup.seed);
    engine::decor_rng().seed(setup.seed);
}

/// Undoes `quiet_engine`: the log goes back to the console, inputs are released, voices stop.
inline void settle_engine() {
    release_log();
    engine::Input::get().release_all();
    engine::Mixer::get().reset();
}

/// True when some line equals `text`.
inline bool has_line(const std::vector<std::string>& log, std::string_view text) {
    return std::find(log.begin(), log.end(), text) != log.end();
}

/// True when some line contains `text`.
inline bool has_line_containing(const std::vector<std::string>& log, std::string_view text) {
    return std::any_of(log.begin(), log.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace testsupport
