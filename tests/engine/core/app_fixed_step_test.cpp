// A window's loop owes ticks to the clock; with a fixed step it runs exactly `time_scale` ticks of 1/60 s per
// drawn frame however long the frame took, so a page plays the same frames as a headless run and a paused
// replay holds still.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/app.hpp"

namespace {

constexpr std::size_t k_drawn_frames = 5;

// A window whose every drawn frame takes longer than two ticks, that remembers the tree's frame at each
// drawing, and that is closed after a few frames.
class SlowWindow : public engine::Platform {
  public:
    explicit SlowWindow(std::vector<std::uint64_t>& drawn) : drawn_(drawn) {}
    bool poll(engine::SceneTree&) override { return drawn_.size() < k_drawn_frames; }
    void draw(engine::SceneTree& tree) override {
        drawn_.push_back(tree.frame_count());
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    bool save_screenshot(const std::string&) override { return false; }

  private:
    std::vector<std::uint64_t>& drawn_;
};

struct Played {
    std::vector<std::uint64_t> drawn;  // the tree's frame at each drawn frame
    std::vector<double> steps;         // each tick's time step
};

Played play(bool fixed_step, double time_scale) {
    engine::AppConfig c;
    c.fixed_step = fixed_step;
    Played out;
    engine::App app(c);
    app.time_scale = time_scale;
    app.set_platform(std::make_unique<SlowWindow>(out.drawn));
    app.frame_hooks.push_back([&](double dt) { out.steps.push_back(dt); });
    app.run();
    return out;
}

TEST(AppFixedStep, TicksPerDrawnFrameFollowTheScaleNotTheClock) {
    struct Case {
        const char* label;
        double time_scale;
        std::vector<std::uint64_t> drawn;
    };
    const Case cases[] = {
        {"real time", 1.0, {1, 2, 3, 4, 5}},
        {"paused", 0.0, {0, 0, 0, 0, 0}},
        {"fast", 4.0, {4, 8, 12, 16, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Played fixed = play(true, c.time_scale);
        EXPECT_EQ(fixed.drawn, c.drawn);
        for (double dt : fixed.steps) EXPECT_EQ(dt, 1.0 / 60.0);
    }
}

TEST(AppFixedStep, WithoutItSlowFramesOweSeveralTicks) {
    const Played real = play(false, 1.0);
    ASSERT_EQ(real.drawn.size(), k_drawn_frames);
    // 40 ms a frame owes at least two ticks of 1/60 s after the first frame.
    EXPECT_GE(real.drawn.back(), 2u * (k_drawn_frames - 1));
}

}  // namespace
