#include "engine/core/app.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/core/random.hpp"

namespace engine {

namespace {
App* g_current = nullptr;
constexpr int k_max_physics_steps_per_frame = 4;
constexpr double k_max_frame_time = 0.25;
}  // namespace

App::App(AppConfig config) : config_(std::move(config)) {
    if (config_.seed_set)
        rng().seed(config_.seed);
    else
        rng().randomize();
    g_current = this;
}

App::~App() {
    if (g_current == this) g_current = nullptr;
}

App* App::current() {
    return g_current;
}

void App::step(double dt) {
    const double physics_step = 1.0 / SceneTree::k_physics_fps;
    int steps = 1;
    if (!config_.headless) {
        physics_accumulator_ += dt;
        steps = static_cast<int>(physics_accumulator_ / physics_step);
        physics_accumulator_ -= steps * physics_step;
        if (steps > k_max_physics_steps_per_frame) {
            // Too far behind: drop the debt rather than spiral.
            steps = k_max_physics_steps_per_frame;
            physics_accumulator_ = 0.0;
        }
    }
    for (auto& hook : pre_frame_hooks) hook();
    tree_.frame(dt, steps);
    for (auto& hook : frame_hooks) hook(dt);
}

int App::run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto fps_window_start = last;
    int fps_frames = 0;
    bool screenshot_done = false;
    while (true) {
        if (platform_ && !platform_->poll(tree_)) break;
        double dt = 1.0 / SceneTree::k_physics_fps;
        auto now = clock::now();
        if (!config_.headless)
            dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, k_max_frame_time);
        last = now;
        step(dt);
        std::int64_t frame = static_cast<std::int64_t>(tree_.frame_count());
        // Off-screen, nobody looks at a frame unless it becomes a screenshot, so only those are drawn.
        bool last_frame = config_.frames >= 0 && frame >= config_.frames;
        bool wanted = !config_.headless ||
                      (!config_.screenshot.empty() &&
                       (frame == config_.screenshot_frame || (config_.screenshot_frame < 0 && last_frame)));
        if (platform_ && wanted) platform_->draw(tree_);
        if (platform_ && !config_.screenshot.empty() && frame == config_.screenshot_frame) {
            platform_->save_screenshot(config_.screenshot);
            screenshot_done = true;
        }
        ++fps_frames;
        double window = std::chrono::duration<double>(clock::now() - fps_window_start).count();
        if (config_.headless) {
            fps_ = 60.0;
        } else if (window >= 1.0) {
            fps_ = fps_frames / window;
            fps_frames = 0;
            fps_window_start = clock::now();
        }
        if (tree_.quit_requested()) break;
        if (config_.frames >= 0 && frame >= config_.frames) break;
    }
    if (platform_ && !config_.screenshot.empty() && !screenshot_done) {
        if (config_.headless) platform_->draw(tree_);
        platform_->save_screenshot(config_.screenshot);
    }
    for (auto& hook : exit_hooks) hook();
    return tree_.exit_code();
}

std::int64_t unix_time() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace engine
