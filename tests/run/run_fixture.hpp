#pragma once
// A headless run scene built by the game's own scene builder, with a fresh G, D and SOUNDS, a quiet captured
// log and an advert plug-in that records what it was asked.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless_test_support.hpp"

#include "app/run_aids.hpp"
#include "audio/sounds.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/services/ad_provider.hpp"
#include "hud/run_hud.hpp"
#include "items/item_spawner.hpp"
#include "player/player.hpp"
#include "run/ad_slot.hpp"
#include "run/run.hpp"
#include "scenes/run_scene_builder.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"

namespace runtest {

/// An advert plug-in that loads at once and counts the requests.
class CountingAds : public engine::AdProvider {
  public:
    CountingAds() : engine::AdProvider("AdProvider") {}
    void load(engine::AdKind kind) override {
        ++loads;
        loaded_ = true;
        loaded.emit(kind);
    }
    bool is_loaded(engine::AdKind) const override { return loaded_; }
    void show(engine::AdKind kind) override {
        if (!loaded_) return;
        ++shows;
        loaded_ = false;
        closed.emit(kind);
    }
    bool is_showing() const override { return false; }
    int loads = 0;
    int shows = 0;

  private:
    bool loaded_ = false;
};

/// A tree with the run scene registered; tests set G up, then open the run.
class RunTree : public ::testing::Test {
  protected:
    RunTree() {
        dir_ = testsupport::make_scratch_dir("quorvel-run");
        engine::Report::get().reset();  // before the listener: a reset drops the log's listener
        engine::Report::get().begin([this] { return tree.frame_count(); });
        testsupport::quiet_engine(log, {.seed = 11});
        run_aids() = {};
        g = static_cast<quorvel::GlobalState*>(
            tree.add_autoload(std::make_unique<quorvel::GlobalState>(dir_ + "/save.json")));
        tree.add_autoload(std::make_unique<quorvel::Difficulty>());
        tree.add_autoload(std::make_unique<quorvel::Sounds>());
        ads = static_cast<CountingAds*>(tree.add_autoload(std::make_unique<CountingAds>()));
        quorvel::AdSlot::install_provider(ads);
        g->WAS_TRAINING_SHOWED = true;
        g->WAS_LANGUAGE_SELECTED = true;
        g->WAS_GRAPHICS_SET = true;
        register_run_scene(tree);
    }
    ~RunTree() override {
        quorvel::AdSlot::install_provider(nullptr);
        tree.set_paused(false);
        testsupport::release_log();
        engine::Report::get().reset();
        engine::Input::get().release_all();
        engine::Mixer::get().reset();
        testsupport::remove_scratch_dir(dir_);
    }

    /// Sets the mode and the tables as the menu does, then opens a run.
    void open_run(const std::string& mode = "STORY") {
        g->GAME_MODE = mode;
        g->set_levels_and_points();
        quorvel::D().set_difficulty();
        tree.change_scene("Scenes&Scripts/Main");
        tree.flush();
    }
    /// Runs the fade-in and the get-ready countdown until play begins (at most ten seconds).
    void start_play() {
        for (int i = 0; i < 600 && !g->IS_GAME_STARTED; ++i) step();
        ASSERT_TRUE(g->IS_GAME_STARTED);
    }
    /// Runs `n` headless frames, the null mixer keeping pace.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tree.frame(1.0 / 60, 1);
            engine::Mixer::get().advance(1.0 / 60);
        }
    }
    quorvel::Run& main() { return *static_cast<quorvel::Run*>(tree.current_scene()); }
    quorvel::Player& player() { return *main().get_node<quorvel::Player>("Player"); }
    quorvel::RunHud& gui() { return *main().get_node<quorvel::RunHud>("GUI"); }
    /// An item's body as the player would report it: an area with the template's name.
    engine::Area2D* body(const std::string& name) {
        auto* a = main().make_child<engine::Area2D>(name);
        a->set_name(name);
        return a;
    }
    /// Marks every mission done, so their rewards stay out of a test's cash sums.
    void finish_missions() {
        for (auto& [key, mission] : g->MISSIONS_LIST.items()) mission["Is_Done"] = true;
    }
    bool logged(const std::string& text) const { return testsupport::has_line(log, text); }
    /// Spawners of one item type now in the run.
    int spawners_of(const std::string& type) {
        int n = 0;
        for (const auto& c : main().get_children())
            if (auto* s = dynamic_cast<quorvel::ItemSpawner*>(c.get())) n += s->item_type == type;
        return n;
    }

    engine::SceneTree tree;
    quorvel::GlobalState* g = nullptr;
    CountingAds* ads = nullptr;
    std::vector<std::string> log;

  private:
    std::string dir_;
};

}  // namespace runtest
