#pragma once
// A headless menu tree for the shop, missions and notes tests: a fresh G saving into a scratch folder, the
// texts of these screens, and the screens built by their own builders.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_names.hpp"
#include "support/headless_test_support.hpp"

#include "audio/sounds.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/input.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/control.hpp"
#include "state/global_state.hpp"

namespace shoptest {

/// A tree with its own G and a quiet, captured log; the screen under test is the current scene's child.
class MenuTree : public ::testing::Test {
  protected:
    MenuTree() {
        dir_ = testsupport::make_scratch_dir("quorvel-shop");
        // Milestones are recorded while the report collects; the captured log takes the log's listener back
        // from it, so the report keeps no log lines.
        engine::Report::get().reset();
        engine::Report::get().begin([this] { return tree.frame_count(); });
        testsupport::quiet_engine(log, {.seed = 3});
        g = static_cast<quorvel::GlobalState*>(
            tree.add_autoload(std::make_unique<quorvel::GlobalState>(save_path())));
        g->SCREEN_SIZE = {1920.0f, 1080.0f};
        auto& texts = engine::Translations::get();
        for (const char* area : {"shop", "missions", "notes"})
            texts.load_po_file("en", std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/" + area + ".en.po");
        texts.set_locale("en");
    }
    ~MenuTree() override {
        // Other tests of this program read the texts they load themselves.
        engine::Translations::get().clear();
        engine::Report::get().reset();
        testsupport::settle_engine();
        testsupport::remove_scratch_dir(dir_);
    }

    /// Where G keeps its save.
    std::string save_path() const { return dir_ + "/save.json"; }

    /// Adds SOUNDS with short generated sounds, so a played effect can be watched.
    void add_sounds() {
        sounds = static_cast<quorvel::Sounds*>(tree.add_autoload(std::make_unique<quorvel::Sounds>()));
        for (auto& [key, player] : sounds->EFFECTS) {
            std::vector<float> samples(4800, 0.2f);
            player->set_stream(engine::AudioStream::from_samples(std::move(samples), 1, 48000));
        }
    }
    /// True while the named effect plays.
    bool playing(const std::string& effect) const {
        auto it = sounds->EFFECTS.find(effect);
        return it != sounds->EFFECTS.end() && it->second->is_playing();
    }
    /// Stops every effect, so the next one can be told apart.
    void hush() {
        for (auto& [key, player] : sounds->EFFECTS) player->stop();
    }

    /// Opens a scene made of one screen built by `build`, and returns the screen.
    template <class T, class Build>
    T* open(Build build) {
        tree.register_scene("Scenes&Scripts/ShopTest", [build] {
            auto root = std::make_unique<engine::Control>("Root");
            root->add(build());
            return root;
        });
        tree.change_scene("Scenes&Scripts/ShopTest");
        tree.flush();
        step();
        return dynamic_cast<T*>(tree.current_scene()->get_child(0));
    }

    /// Runs `n` headless frames.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            arrange(tree.current_scene());
            tree.frame(1.0 / 60, 1);
            engine::Mixer::get().advance(1.0 / 60);
        }
    }
    /// Lays the containers out as drawing a frame would, parents first.
    static void arrange(engine::Node* node) {
        if (!node) return;
        if (auto* box = dynamic_cast<engine::Container*>(node)) box->arrange();
        for (const auto& child : node->get_children()) arrange(child.get());
    }
    /// A finger down at a frame position and, a frame later, up at `to` (the same place for a tap).
    void touch(engine::Vec2 at, engine::Vec2 to) {
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
        step();
        if (to.distance_to(at) > 0.0f) {
            tree.push_input(std::make_unique<engine::InputEventScreenDrag>(0, to, to - at));
            step();
        }
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, false, to));
        step();
    }
    /// Taps the middle of a control.
    void tap(const engine::Control* control) {
        ASSERT_NE(control, nullptr);
        const engine::Vec2 c = control->get_global_rect().center();
        touch(c, c);
    }
    /// True when some log line equals the text.
    bool logged(const std::string& text) const { return testsupport::has_line(log, text); }
    /// True when some log line contains the text.
    bool logged_part(const std::string& text) const { return testsupport::has_line_containing(log, text); }
    /// The details of the last milestone of that name, or "-" when none was recorded.
    static std::string milestone(const std::string& name) {
        std::string detail = "-";
        for (const auto& m : engine::Report::get().milestones())
            if (m.name == name) detail = m.detail;
        return detail;
    }
    /// A second G loaded from the same save file, as the next start of the game would see it.
    std::unique_ptr<quorvel::GlobalState> reload() {
        auto fresh = std::make_unique<quorvel::GlobalState>(save_path());
        fresh->loading();
        return fresh;
    }

    engine::SceneTree tree;
    quorvel::GlobalState* g = nullptr;
    quorvel::Sounds* sounds = nullptr;
    std::vector<std::string> log;

  private:
    std::string dir_;
};

}  // namespace shoptest
