#pragma once
// The main loop: real time with a 60 Hz physics accumulator, or virtual time for headless runs.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/platform.hpp"
#include "engine/core/scene_tree.hpp"

namespace engine {

/// How the app runs; filled from the command line.
struct AppConfig {
    bool headless = false;          ///< no window, no audio device, virtual clock
    bool fixed_step = false;        ///< a window runs one tick per drawn frame (times `time_scale`)
    std::int64_t frames = -1;       ///< stop after this many frames; -1 runs until quit
    std::uint64_t seed = 0;         ///< seed of the random generator when `seed_set`
    bool seed_set = false;          ///< false seeds from the clock
    int width = 1920;               ///< drawn frame width in pixels
    int height = 1080;              ///< drawn frame height in pixels
    bool fullscreen = false;        ///< start in fullscreen
    bool size_given = false;        ///< the window takes `width` x `height` instead of fitting the screen
    std::string window_place_file;  ///< where the window's last place is remembered; empty for nowhere
    std::string data_dir;           ///< user data directory; empty uses the per-user preference path
    std::string screenshot;         ///< PNG path to write, empty for none
    std::int64_t screenshot_frame = -1;  ///< frame at which to write it; -1 means the last frame
    std::string title = "Quorvel";       ///< window title
    std::string window_class;            ///< the window's class (X11) and app id (Wayland); empty: SDL's
};

/// Owns the tree and runs frames until the tree quits, the window closes or the frame limit is reached.
class App {
  public:
    explicit App(AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The running app, or null outside `run`.
    static App* current();
    /// The configuration the app runs with.
    const AppConfig& config() const { return config_; }
    /// The scene tree.
    SceneTree& tree() { return tree_; }
    /// Installs the window (or the headless off-screen frame).
    void set_platform(std::unique_ptr<Platform> platform) { platform_ = std::move(platform); }
    Platform* platform() const { return platform_.get(); }
    /// Called before each frame's tree update (scripted input, the pilot).
    std::vector<std::function<void()>> pre_frame_hooks;
    /// Called after each frame's tree update, before drawing, with the frame time (audio pump, services).
    std::vector<std::function<void(double)>> frame_hooks;
    /// Called once when the loop ends, before the tree is torn down (the report is written here).
    std::vector<std::function<void()>> exit_hooks;
    /// Runs the loop; returns the exit code. In the browser the page drives the frames and this call does not
    /// return: the loop's end runs the exit hooks, then tells the page (its `Module.onGameClosed`).
    int run();
    /// Runs exactly one frame (one tick: the given time step and one physics step).
    void step(double dt);
    /// How fast a window's ticks run against the clock: 1 is real time, 0 holds the tree still (a paused
    /// replay), 4 runs four ticks for every 1/60 s (a replay's fast-forward). Headless runs ignore it; with
    /// a fixed step it counts ticks per drawn frame instead.
    double time_scale = 1.0;
    /// Frames drawn per second, averaged over the last second.
    double fps() const { return fps_; }
    /// Frames run so far.
    std::uint64_t frame_count() const { return tree_.frame_count(); }
    /// Why the requested screenshot was not written; empty when it was (or none was asked for).
    const std::string& screenshot_error() const { return screenshot_error_; }

  private:
    /// Where the frame loop stands between two frames.
    struct LoopState {
        std::chrono::steady_clock::time_point last;  ///< when the previous frame started
        std::chrono::steady_clock::time_point
            fps_window_start;          ///< start of the current frames-per-second window
        int fps_frames = 0;            ///< frames counted in that window
        bool screenshot_done = false;  ///< the requested screenshot was written
    };
    /// Runs one frame of the loop; false once the loop ends (quit, closed window, frame limit).
    bool run_frame();
    /// Ends the loop: the late screenshot and the exit hooks; returns the exit code.
    int finish();
#ifdef __EMSCRIPTEN__
    /// The browser's frame callback.
    static void browser_frame(void* app);
#endif
    void write_screenshot();
    int ticks_owed(double elapsed);

    AppConfig config_;
    std::string screenshot_error_;
    SceneTree tree_;
    std::unique_ptr<Platform> platform_;
    double fps_ = 60.0;
    double tick_debt_ = 0.0;  // real time not yet run as ticks, in seconds
    LoopState loop_;
};

/// Seconds since the Unix epoch.
std::int64_t unix_time();

}  // namespace engine
