#pragma once
// A headless tree with a fresh G for the joystick, camera and background tests, plus input helpers.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless_test_support.hpp"

#include "engine/core/input.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/viewport.hpp"
#include "state/global_state.hpp"

namespace hudtest {

/// A tree with its own G (saving into a scratch folder), a 1920 x 1080 frame and a quiet, captured log.
class HudTree : public ::testing::Test {
  protected:
    HudTree() {
        dir_ = testsupport::make_scratch_dir("quorvel-hud");
        testsupport::quiet_engine(log, {.seed = 7, .null_mixer = false});
        g = static_cast<quorvel::GlobalState*>(
            tree.add_autoload(std::make_unique<quorvel::GlobalState>(dir_ + "/save.json")));
        g->SCREEN_SIZE = {1920.0f, 1080.0f};
    }
    ~HudTree() override {
        testsupport::settle_engine();
        testsupport::remove_scratch_dir(dir_);
    }

    /// Adds a node under a plain scene root named `scene_name` (created on first use).
    template <class T>
    T* add_to_scene(std::unique_ptr<T> node, const std::string& scene_name = "Main") {
        if (!scene) scene = tree.root()->add_child(std::make_unique<engine::Node>(scene_name));
        return scene->add(std::move(node));
    }

    /// Runs `n` headless frames.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.frame(1.0 / 60, 1);
    }
    /// Queues a finger going down or up.
    void touch(int index, bool pressed, engine::Vec2 at) {
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(index, pressed, at));
    }
    /// Queues a finger moving.
    void drag(int index, engine::Vec2 at) {
        tree.push_input(std::make_unique<engine::InputEventScreenDrag>(index, at));
    }
    /// True when some log line equals the text.
    bool logged(const std::string& text) const { return testsupport::has_line(log, text); }

    engine::SceneTree tree;
    quorvel::GlobalState* g = nullptr;
    engine::Node* scene = nullptr;
    std::vector<std::string> log;

  private:
    std::string dir_;
};

/// Expects two points to agree within `tol` on each axis.
inline void expect_near(engine::Vec2 got, engine::Vec2 want, float tol, const std::string& what = {}) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

}  // namespace hudtest
