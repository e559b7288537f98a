#pragma once
// The command line of the game: every option, parsed and checked before anything starts.

#include <cstdint>
#include <optional>
#include <string>

/// Everything the command line can say.
struct LaunchOptions {
    std::string data_dir;                ///< --data-dir DIR: user data directory
    bool headless = false;               ///< --headless: no window, no audio device, virtual clock
    bool fixed_step = false;             ///< --fixed-step: one 1/60 s tick per drawn frame
    std::int64_t frames = -1;            ///< --frames N: stop after N frames
    std::optional<std::uint64_t> seed;   ///< --seed N: fixed random seed
    std::string scene;                   ///< --scene NAME: first scene instead of the default
    std::string mode;                    ///< --mode MODE: game mode for a run started directly
    std::string input;                   ///< --input FILE: scripted input by frame
    bool autoplay = false;               ///< --autoplay: the built-in pilot plays
    bool invulnerable = false;           ///< --invulnerable: hazards and drain cannot kill
    std::string screenshot;              ///< --screenshot FILE.png
    std::int64_t screenshot_frame = -1;  ///< --screenshot-frame N
    std::string report;                  ///< --report FILE.json
    std::string record;                  ///< --record FILE.qrun: the log of the session's first run
    std::string replay;                  ///< --replay FILE.qrun: play a run log
    std::string ads = "simulated";       ///< --ads simulated|none|fail
    std::string leaderboard = "local";   ///< --leaderboard local|URL
    std::string lang;                    ///< --lang en|ru
    int width = 1920;                    ///< --window WxH
    int height = 1080;                   ///< --window WxH
    bool window_set = false;             ///< true when --window was given
    bool fullscreen = false;             ///< --fullscreen
    bool help = false;                   ///< --help
    bool version = false;                ///< --version
};

/// The result of parsing: options, or a one-line error.
struct LaunchParse {
    std::optional<LaunchOptions> options;  ///< set on success
    std::string error;                     ///< set on failure
};

/// Parses the command line (argv[0] is skipped).
LaunchParse parse_launch_options(int argc, const char* const* argv);

/// The usage text listing every option.
const char* launch_usage();
