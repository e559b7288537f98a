#pragma once
// A headless run scene for the HUD tests: a fresh G, D and SOUNDS, a stand-in "Main" and the HUD built by its
// builder, with the HUD's texts loaded.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless_test_support.hpp"

#include "audio/sounds.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/container.hpp"
#include "hud/run_hud.hpp"
#include "hud/run_hud_host.hpp"
#include "scenes/gui_builder.hpp"
#include "scenes/notifies_builder.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"

namespace guitest {

/// The run's root as the HUD needs it: it counts the banking calls and keeps the doubler product.
class FakeRun : public engine::Node2D, public quorvel::RunHudHost {
  public:
    FakeRun() : engine::Node2D("Main") {}
    void add_cash_and_save_score() override { ++banked; }
    void reset_mult_for_reset() override { mult_for_reset = 1; }
    /// What the run does when a doubler is caught.
    void catch_doubler(quorvel::RunHud& gui) {
        mult_for_reset *= 2;
        quorvel::G().SCORE_MULTIPLIER *= 2;
        gui.X2_on(mult_for_reset);
    }

    int banked = 0;
    int mult_for_reset = 1;
};

/// A tree with its own G (saving into a scratch folder), D, SOUNDS on the null mixer and a quiet, captured
/// log.
class GuiTree : public ::testing::Test {
  protected:
    GuiTree() {
        dir_ = testsupport::make_scratch_dir("quorvel-gui");
        testsupport::quiet_engine(log, {.seed = 7});
        g = static_cast<quorvel::GlobalState*>(
            tree.add_autoload(std::make_unique<quorvel::GlobalState>(dir_ + "/save.json")));
        tree.add_autoload(std::make_unique<quorvel::Difficulty>());
        g->SCREEN_SIZE = {1920.0f, 1080.0f};
        g->WAS_TRAINING_SHOWED = true;
        g->WAS_LANGUAGE_SELECTED = true;
        g->WAS_GRAPHICS_SET = true;
        auto& texts = engine::Translations::get();
        texts.load_po_file("en", std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/gui.en.po");
        texts.set_locale("en");
    }
    ~GuiTree() override {
        tree.set_paused(false);
        testsupport::settle_engine();
        testsupport::remove_scratch_dir(dir_);
    }

    /// Adds SOUNDS, for tests that listen to it (loading every sound takes a while, so only those do).
    void add_sounds() {
        sounds = static_cast<quorvel::Sounds*>(tree.add_autoload(std::make_unique<quorvel::Sounds>()));
        // Short generated sounds stand in for the built files, so a sound's playing can be watched.
        for (auto& [key, player] : sounds->EFFECTS) {
            std::vector<float> samples(4800, 0.2f);
            player->set_stream(engine::AudioStream::from_samples(std::move(samples), 1, 48000));
        }
    }
    /// Registers a run scene made of the stand-in Run and the built HUD, and opens it.
    void open_run(const GuiLayout& layout = {}) {
        tree.register_scene("Scenes&Scripts/Main", [layout] {
            auto main = std::make_unique<FakeRun>();
            auto* gui = main->add(build_gui(layout));
            gui->notify_layer()->add(build_notifies_field());
            return main;
        });
        tree.change_scene("Scenes&Scripts/Main");
        tree.flush();
    }
    /// The stand-in Run of the current scene.
    FakeRun& main() { return *static_cast<FakeRun*>(tree.current_scene()); }
    /// The HUD of the current scene.
    quorvel::RunHud& gui() { return *tree.current_scene()->get_node<quorvel::RunHud>("GUI"); }
    /// A node of the HUD by its name, anywhere below it.
    template <class T>
    T* part(const char* name) {
        return dynamic_cast<T*>(gui().find_child(name));
    }
    /// Runs the get-ready countdown to its end, so play has begun.
    void start_play() {
        gui().set_start_countdown(false);
        step(static_cast<int>(1.5 * 60) + 2);
        g->IS_GAME_STARTED = true;
    }

    /// Runs `n` headless frames, the null mixer keeping pace.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tree.frame(1.0 / 60, 1);
            engine::Mixer::get().advance(1.0 / 60);
        }
    }
    /// Lays the containers out as drawing a frame would, parents first, so hit tests see the drawn places.
    static void arrange(engine::Node* node) {
        if (auto* box = dynamic_cast<engine::Container*>(node)) box->arrange();
        for (const auto& child : node->get_children()) arrange(child.get());
    }
    /// True when some log line equals the text.
    bool logged(const std::string& text) const { return testsupport::has_line(log, text); }

    engine::SceneTree tree;
    quorvel::GlobalState* g = nullptr;
    quorvel::Sounds* sounds = nullptr;
    std::vector<std::string> log;

    /// The save file this tree's G writes.
    std::string save_path() const { return dir_ + "/save.json"; }

  private:
    std::string dir_;
};

}  // namespace guitest
