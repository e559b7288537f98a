#pragma once
// A headless run tree for the Van tests: a fresh G, a stand-in "Main" that counts what the Van tells it,
// and helpers that step frames and watch the fight.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boss/van.hpp"
#include "boss/van_fight.hpp"
#include "boss/van_fight_host.hpp"
#include "boss/van_underpants.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/draw/viewport.hpp"
#include "scenes/van_builder.hpp"
#include "state/global_state.hpp"
#include "support/headless_test_support.hpp"

namespace vantest {

/// The run's root as the Van sees it, counting the calls and when they came.
struct FakeRun : engine::Node2D, quorvel::VanFightHost {
    FakeRun() : engine::Node2D("Main") {}
    int spawned = 0;
    int defeated = 0;
    int stops = 0;
    std::uint64_t stop_frame = 0;
    engine::SceneTree* tree = nullptr;
    void _on_VanTesting_spawned() override { ++spawned; }
    void _on_VanTesting_defeated() override { ++defeated; }
    void stop_van_fight() override {
        ++stops;
        stop_frame = tree ? tree->frame_count() : 0;
    }
};

/// A fresh G, a seeded generator and an empty run root; `add_van` brings a copy of the template in.
class VanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::get().set_console(false);
        engine::rng().seed(8151);
        engine::Report::get().reset();
        engine::Viewport::get().set_size({1920.0f, 1080.0f});
        dir = testsupport::make_scratch_dir("quorvel-van");
        g = std::make_unique<quorvel::GlobalState>((dir / "save.json").string());
        g->SCREEN_SIZE = {1920.0f, 1080.0f};
        g->CAM_POS = {960.0f, 540.0f};
        g->CAM_ZOOM = {1.0f, 1.0f};
        g->PLAYER_CORDINATES = {960.0f, 540.0f};
        g->JOYSTICK_ALIGN_X = -100.0;
        tree = std::make_unique<engine::SceneTree>();
        engine::Report::get().begin([t = tree.get()] { return t->frame_count(); });
        auto root = std::make_unique<FakeRun>();
        main = root.get();
        main->tree = tree.get();
        tree->root()->add_child(std::move(root));
    }

    void TearDown() override {
        tree.reset();
        g.reset();
        engine::Report::get().reset();
        engine::Viewport::get().set_size({1920.0f, 1080.0f});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// Copies the template, places it where it says and adds it as the run does.
    quorvel::VanFight* add_van(const VanLayout& layout = {}) {
        auto templ = build_van_template(layout);
        std::unique_ptr<engine::Node> copy = templ->duplicate();
        auto* van = dynamic_cast<quorvel::VanFight*>(copy.get());
        EXPECT_NE(van, nullptr);
        van->position = templ->set_glob_pos();
        van->set_name("VanTesting");
        main->add_child(std::move(copy));
        van_life = van->life_token();
        return van;
    }

    /// True while the Van scene still exists.
    bool van_alive() const { return !van_life.expired(); }

    /// Steps whole frames of 1/60 s with one physics step each.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree->frame(1.0 / 60.0, 1);
    }

    /// Steps seconds of play.
    void step_seconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

    /// Steps until `done` holds, at most `limit` frames; false when it never did.
    template <class F>
    bool step_until(F&& done, int limit = 60 * 200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    /// Steps until the Van has arrived.
    bool arrive(quorvel::VanFight* van) {
        return step_until([van] { return van->is_van_spawned; }, 60 * 10);
    }

    std::filesystem::path dir;
    std::unique_ptr<quorvel::GlobalState> g;
    std::unique_ptr<engine::SceneTree> tree;
    FakeRun* main = nullptr;
    std::weak_ptr<const void> van_life;
};

}  // namespace vantest
