#pragma once
// A headless tree for the laser tests: a fresh G saving into a scratch folder, a quiet captured log, and a
// stand-in run root "Main" holding whatever the test builds.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless_test_support.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/draw/viewport.hpp"
#include "state/global_state.hpp"

namespace laser_test {

/// Seconds of one headless frame.
inline constexpr double k_frame = 1.0 / 60.0;

/// A tree with its own G and the log lines it wrote.
class LaserTree : public ::testing::Test {
  protected:
    LaserTree() {
        dir = testsupport::make_scratch_dir("quorvel-laser");
        testsupport::capture_log(log);
        engine::Viewport::get().set_size({1920.0f, 1080.0f});
        engine::rng().seed(31);
        g = static_cast<quorvel::GlobalState*>(
            tree.add_autoload(std::make_unique<quorvel::GlobalState>(dir + "/save.json")));
        g->SCREEN_SIZE = {1920.0f, 1080.0f};
        g->LASER_TIME_MULT = 1.0;
    }
    ~LaserTree() override {
        // The scene goes first, while G still exists for anything that reads it on the way out.
        if (main) main->get_parent()->remove_child(main);
        testsupport::release_log();
        engine::Viewport::get().set_size({1920.0f, 1080.0f});
        testsupport::remove_scratch_dir(dir);
    }

    /// Puts the stand-in run root with `child` into the tree, so both become ready.
    template <class T>
    T* add_to_main(std::unique_ptr<T> child) {
        if (!main) {
            auto root = std::make_unique<engine::Node2D>("Main");
            main = root.get();
            tree.root()->add_child(std::move(root));
        }
        return main->add(std::move(child));
    }

    /// Steps whole frames of 1/60 s with one physics step each.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.frame(k_frame, 1);
    }

    /// Steps until `done` holds or `limit` frames have passed; returns the frames stepped, or -1 on time-out.
    template <class F>
    int step_until(F done, int limit = 60 * 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            step();
        }
        return done() ? limit : -1;
    }

    /// Log lines that start with `prefix`.
    std::vector<std::string> lines_starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& line : log)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }

    std::string dir;
    engine::SceneTree tree;
    quorvel::GlobalState* g = nullptr;
    engine::Node2D* main = nullptr;
    std::vector<std::string> log;
};

}  // namespace laser_test
