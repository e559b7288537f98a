#include "engine/core/app.hpp"

#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/quit_signal.hpp"
#include "engine/core/random.hpp"
#include "engine/core/storage.hpp"

namespace engine {

namespace {
App* g_current = nullptr;
constexpr int k_max_ticks_per_loop = 4;
constexpr std::uint64_t k_decor_seed_mix = 0xd3c0d3c0d3c0d3c0ULL;
constexpr double k_max_frame_time = 0.25;
}  // namespace

App::App(AppConfig config) : config_(std::move(config)) {
    if (config_.seed_set)
        rng().seed(config_.seed);
    else
        rng().randomize();
    // The looks follow the same seed, so a fixed seed also fixes screenshots.
    decor_rng().seed(rng().get_seed() ^ k_decor_seed_mix);
    g_current = this;
}

App::~App() {
    if (g_current == this) g_current = nullptr;
}

App* App::current() {
    return g_current;
}

void App::step(double dt) {
    for (auto& hook : pre_frame_hooks) hook();
    tree_.frame(dt, 1);
    for (auto& hook : frame_hooks) hook(dt);
}

int App::ticks_owed(double elapsed) {
    const double tick = 1.0 / SceneTree::k_physics_fps;
    const double scale = std::max(time_scale, 0.0);
    tick_debt_ += elapsed * scale;
    int ticks = static_cast<int>(tick_debt_ / tick);
    tick_debt_ -= ticks * tick;
    const int most = static_cast<int>(k_max_ticks_per_loop * std::max(scale, 1.0));
    if (ticks > most) {
        // Too far behind: drop the debt rather than spiral.
        ticks = most;
        tick_debt_ = 0.0;
    }
    return ticks;
}

bool App::run_frame() {
    using clock = std::chrono::steady_clock;
    if (platform_ && !platform_->poll(tree_)) return false;
    if (QuitSignal::received()) {
        // As a closed window: the tree hears of it and the loop ends as after Exit.
        log_line("Asked to quit by a signal");
        tree_.notify_all(Notification::QuitRequest);
        return false;
    }
    // The tree always moves in whole ticks of 1/60 s, each with one physics step, so a run plays the same at
    // any frame rate; a window only decides how many ticks each drawn picture owes.
    const double tick = 1.0 / SceneTree::k_physics_fps;
    auto now = clock::now();
    int ticks = 1;
    // A fixed step owes each drawn frame exactly one tick's time, so a paused replay still holds still.
    if (config_.fixed_step)
        ticks = ticks_owed(tick);
    else if (!config_.headless)
        ticks = ticks_owed(
            std::clamp(std::chrono::duration<double>(now - loop_.last).count(), 0.0, k_max_frame_time));
    loop_.last = now;
    for (int i = 0; i < ticks && !tree_.quit_requested(); ++i) {
        step(tick);
        if (config_.frames >= 0 && static_cast<std::int64_t>(tree_.frame_count()) >= config_.frames) break;
    }
    std::int64_t frame = static_cast<std::int64_t>(tree_.frame_count());
    // Off-screen, nobody looks at a frame unless it becomes a screenshot, so only those are drawn.
    bool last_frame = config_.frames >= 0 && frame >= config_.frames;
    bool wanted = !config_.headless ||
                  (!config_.screenshot.empty() &&
                   (frame == config_.screenshot_frame || (config_.screenshot_frame < 0 && last_frame)));
    if (platform_ && wanted) platform_->draw(tree_);
    if (platform_ && !config_.screenshot.empty() && !loop_.screenshot_done && config_.screenshot_frame >= 0 &&
        frame >= config_.screenshot_frame) {
        write_screenshot();
        loop_.screenshot_done = true;
    }
    ++loop_.fps_frames;
    double window = std::chrono::duration<double>(clock::now() - loop_.fps_window_start).count();
    if (config_.headless) {
        fps_ = 60.0;
    } else if (window >= 1.0) {
        fps_ = loop_.fps_frames / window;
        loop_.fps_frames = 0;
        loop_.fps_window_start = clock::now();
    }
    return !tree_.quit_requested() && !last_frame;
}

int App::finish() {
    if (platform_ && !config_.screenshot.empty() && !loop_.screenshot_done) {
        if (config_.screenshot_frame >= 0)
            log_line("The run ended at frame " + std::to_string(tree_.frame_count()) +
                     " before the screenshot frame " + std::to_string(config_.screenshot_frame) +
                     "; the last frame is taken instead");
        if (config_.headless) platform_->draw(tree_);
        write_screenshot();
    }
    for (auto& hook : exit_hooks) hook();
    return tree_.exit_code();
}

#ifdef __EMSCRIPTEN__
// The page's tests pace their touches and read their report by the tree's own frame count.
extern "C" EMSCRIPTEN_KEEPALIVE double quorvel_frame_count() {
    App* app = App::current();
    return app ? static_cast<double>(app->frame_count()) : 0.0;
}

void App::browser_frame(void* app) {
    auto* self = static_cast<App*>(app);
    if (self->run_frame()) return;
    emscripten_cancel_main_loop();
    const int code = self->finish();
    // The page has nothing to return to: it says that the game closed.
    EM_ASM(
        {
            if (Module.onGameClosed) Module.onGameClosed($0);
        },
        code);
}

int App::run() {
    loop_.last = loop_.fps_window_start = std::chrono::steady_clock::now();
    // The browser calls each frame at its display rate; the call never returns, so the caller's locals stay
    // alive for the frames (the page ends the program, not this function).
    emscripten_set_main_loop_arg(&App::browser_frame, this, 0, 1);
    return 0;
}
#else
int App::run() {
    loop_.last = loop_.fps_window_start = std::chrono::steady_clock::now();
    while (run_frame()) {
    }
    return finish();
}
#endif

void App::write_screenshot() {
    // The picture goes to a private file first and is then written through to the target, so a symbolic
    // link stays a link and a device or a folder is refused instead of replaced.
    std::error_code ec;
    std::string temp = (std::filesystem::temp_directory_path(ec) / "quorvel-shot-XXXXXX.png").string();
    int fd = ::mkstemps(temp.data(), 4);
    if (fd < 0) {
        screenshot_error_ = "cannot make a temporary file";
    } else {
        ::close(fd);
        if (!platform_->save_screenshot(temp)) {
            screenshot_error_ = std::string("cannot encode the picture: ") + SDL_GetError();
        } else {
            constexpr std::size_t k_max_picture = 512u * 1024u * 1024u;
            auto picture = Storage::read_regular(temp, k_max_picture);
            std::string why;
            if (picture.status != Storage::ReadStatus::Ok)
                screenshot_error_ = "cannot read the encoded picture back";
            else if (!Storage::write_regular(config_.screenshot, picture.data, &why))
                screenshot_error_ = why;
        }
        ::unlink(temp.c_str());
    }
    if (!screenshot_error_.empty())
        log_line("Cannot write the screenshot " + config_.screenshot + ": " + screenshot_error_);
}

std::int64_t unix_time() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace engine
