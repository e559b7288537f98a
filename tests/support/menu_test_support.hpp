#pragma once
// A headless menu scene built by the game's own scene builder, with a fresh G, D and SOUNDS on the null
// mixer, the menus' texts, a report that collects milestones, a quiet captured log and an advert plug-in the
// test drives by hand. Any failed node lookup in the log fails the test.

#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless_test_support.hpp"

#include "audio/sounds.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/input.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/services/ad_provider.hpp"
#include "engine/services/simulated_ad_provider.hpp"
#include "engine/ui/press_target.hpp"
#include "menus/main_menu.hpp"
#include "menus/start_scene.hpp"
#include "run/ad_slot.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/start_scene_builder.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"

namespace menutest {

/// An advert plug-in whose answers the test gives: it records requests and raises what it is told to.
class ScriptedAds : public engine::AdProvider {
  public:
    ScriptedAds() : engine::AdProvider("AdProvider") {}
    void load(engine::AdKind kind) override { loads.push_back(kind); }
    bool is_loaded(engine::AdKind) const override { return false; }
    void show(engine::AdKind kind) override { shows.push_back(kind); }
    bool is_showing() const override { return false; }
    std::vector<engine::AdKind> loads;
    std::vector<engine::AdKind> shows;
};

/// Which advert plug-in a menu tree installs.
enum class MenuAds {
    Scripted,  ///< `ScriptedAds`, answered by the test
    House,     ///< the desktop's own simulated network with its house advert, as the game installs it
};

/// A tree with the menu scene registered and a stand-in run scene; tests set G up, then open the menu.
class MenuTree : public ::testing::Test {
  protected:
    explicit MenuTree(MenuAds kind = MenuAds::Scripted) {
        dir = testsupport::make_scratch_dir("quorvel-menu");
        engine::Report::get().reset();
        engine::Report::get().begin([this] { return tree.frame_count(); });
        testsupport::quiet_engine(log, {.seed = 5});
        g = static_cast<quorvel::GlobalState*>(
            tree.add_autoload(std::make_unique<quorvel::GlobalState>(dir + "/save.json")));
        tree.add_autoload(std::make_unique<quorvel::Difficulty>());
        tree.add_autoload(std::make_unique<quorvel::Sounds>());
        if (kind == MenuAds::House) {
            house = static_cast<engine::SimulatedAdProvider*>(tree.add_autoload(
                std::make_unique<engine::SimulatedAdProvider>(quorvel::AdSlot::house_advert(), false)));
            quorvel::AdSlot::install_provider(house);
        } else {
            ads = static_cast<ScriptedAds*>(tree.add_autoload(std::make_unique<ScriptedAds>()));
            quorvel::AdSlot::install_provider(ads);
        }
        g->WAS_LANGUAGE_SELECTED = true;
        g->WAS_GRAPHICS_SET = true;
        g->LANGUAGE = "en";
        auto& texts = engine::Translations::get();
        for (const char* area : {"menus", "gui", "ads"})
            for (const char* locale : {"en", "ru"})
                texts.load_po_file(
                    locale, std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/" + area + "." + locale + ".po");
        texts.set_locale("en");
        register_start_scene(tree);
        tree.register_scene(k_run_scene, [] { return std::make_unique<engine::Node2D>("Main"); });
    }
    ~MenuTree() override {
        for (const auto& line : log)
            EXPECT_TRUE(line.rfind("Node not found", 0) != 0 && line.rfind("Node of another type", 0) != 0)
                << line;
        quorvel::AdSlot::install_provider(nullptr);
        tree.set_paused(false);
        testsupport::release_log();
        engine::Report::get().reset();
        engine::Input::get().release_all();
        engine::Mixer::get().reset();
        // The tables are process-wide: the next test finds none of this fixture's (a test may add Russian).
        engine::Translations::get().clear();
        engine::Translations::get().set_locale("en");
        testsupport::remove_scratch_dir(dir);
    }

    /// Opens the menu scene as the game does and lets its first frame run.
    void open_menu() {
        tree.change_scene(k_start_scene);
        tree.flush();
        step();
    }
    /// The menu scene's root.
    quorvel::StartScene& scene() { return *static_cast<quorvel::StartScene*>(tree.current_scene()); }
    /// The main menu.
    quorvel::MainMenu& menu() { return *scene().main_menu(); }
    /// Runs `n` headless frames, the null mixer keeping pace.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tree.frame(1.0 / 60, 1);
            engine::Mixer::get().advance(1.0 / 60);
        }
    }
    /// Steps until `done` holds, at most `limit` frames; false on time-out.
    bool step_until(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) step();
        return done();
    }
    /// Queues a finger going down or up.
    void touch(bool pressed, engine::Vec2 at) {
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, pressed, at));
    }
    /// A finger stroke from `from` to `to` over a few frames, then a second for the slides to settle.
    void swipe(engine::Vec2 from, engine::Vec2 to) {
        touch(true, from);
        step();
        for (int i = 1; i <= 4; ++i) {
            tree.push_input(
                std::make_unique<engine::InputEventScreenDrag>(0, from + (to - from) * (i / 4.0f)));
            step();
        }
        touch(false, to);
        step(60);
    }
    /// Taps the named control as a script's "press" line does; fails when it cannot be tapped.
    void press(const std::string& name) {
        std::optional<engine::Vec2> at = engine::find_press_point(tree, name);
        ASSERT_TRUE(at) << "cannot press " << name;
        touch(true, *at);
        step();
        touch(false, *at);
        step();
    }
    /// What the player looks at.
    const std::string& on_screen() { return scene().what_on_screen; }
    /// Details of the milestones of a name, in order.
    std::vector<std::string> milestones(const std::string& name) const {
        std::vector<std::string> found;
        for (const auto& m : engine::Report::get().milestones())
            if (m.name == name) found.push_back(m.detail);
        return found;
    }
    /// Log lines that contain `part`.
    std::vector<std::string> lines_with(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) found.push_back(l);
        return found;
    }

    std::string dir;
    engine::SceneTree tree;
    quorvel::GlobalState* g = nullptr;
    ScriptedAds* ads = nullptr;
    engine::SimulatedAdProvider* house = nullptr;
    std::vector<std::string> log;
};

}  // namespace menutest
