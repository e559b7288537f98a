// A window's loop owes ticks to the clock; with a fixed step it runs exactly one 1/60 s tick per drawn
// frame however long the frame took, so a page plays the same frames as a headless run.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/app.hpp"

namespace {

// A window whose every drawn frame takes longer than three ticks, and that remembers the frame it drew.
class SlowWindow : public engine::Platform {
  public:
    explicit SlowWindow(std::vector<std::uint64_t>& drawn) : drawn_(drawn) {}
    bool poll(engine::SceneTree&) override { return true; }
    void draw(engine::SceneTree& tree) override {
        drawn_.push_back(tree.frame_count());
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    bool save_screenshot(const std::string&) override { return false; }

  private:
    std::vector<std::uint64_t>& drawn_;
};

struct Played {
    std::vector<std::uint64_t> drawn;
    std::vector<double> steps;
};

Played play(bool fixed_step) {
    engine::AppConfig c;
    c.frames = 6;
    c.fixed_step = fixed_step;
    Played out;
    engine::App app(c);
    app.set_platform(std::make_unique<SlowWindow>(out.drawn));
    app.frame_hooks.push_back([&](double dt) { out.steps.push_back(dt); });
    app.run();
    return out;
}

TEST(AppFixedStep, OneTickPerDrawnFrameWhateverTheClock) {
    const Played fixed = play(true);
    EXPECT_EQ(fixed.drawn, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(fixed.steps.size(), 6u);
    for (double dt : fixed.steps) EXPECT_EQ(dt, 1.0 / 60.0);
}

TEST(AppFixedStep, WithoutItSlowFramesOweSeveralTicks) {
    const Played real = play(false);
    // 60 ms a frame owes at least three ticks of 1/60 s, so six ticks take fewer drawn frames.
    EXPECT_LT(real.drawn.size(), 6u);
    EXPECT_EQ(real.steps.size(), 6u);
}

}  // namespace
