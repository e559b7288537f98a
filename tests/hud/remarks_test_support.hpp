#pragma once
// A headless tree with a fresh G saving into a scratch folder, the remarks' texts loaded, a 1920 x 1080
// frame and a captured log, for the remarks, notices and training tests.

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
#include "engine/core/translations.hpp"
#include "engine/draw/viewport.hpp"
#include "state/global_state.hpp"

namespace remarkstest {

/// The translation file of the remarks for a locale, in the source tree.
inline std::string po_path(const std::string& locale) {
    return std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/remarks." + locale + ".po";
}

/// A tree with its own G, the remarks' English texts and a quiet, captured log.
class RemarksTree : public ::testing::Test {
  protected:
    RemarksTree() {
        dir_ = testsupport::make_scratch_dir("quorvel-remarks");
        testsupport::quiet_engine(log, {.seed = 23, .null_mixer = false});
        auto& translations = engine::Translations::get();
        translations.clear();
        translations.load_po_file("en", po_path("en"));
        translations.load_po_file("ru", po_path("ru"));
        g = static_cast<quorvel::GlobalState*>(
            tree.add_autoload(std::make_unique<quorvel::GlobalState>(save_path())));
        g->SCREEN_SIZE = {1920.0f, 1080.0f};
        g->LANGUAGE = "en";
        translations.set_locale("en");
    }
    ~RemarksTree() override {
        testsupport::settle_engine();
        engine::Translations::get().clear();
        testsupport::remove_scratch_dir(dir_);
    }

    /// Where this test's G keeps its save.
    std::string save_path() const { return dir_ + "/save.json"; }
    /// A fresh state loaded from this test's save file, as the next start of the game would see it.
    std::unique_ptr<quorvel::GlobalState> reload_save() const {
        auto state = std::make_unique<quorvel::GlobalState>(save_path());
        state->loading();
        return state;
    }

    /// Runs `n` headless frames.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.frame(1.0 / 60, 1);
    }
    /// Runs frames for about `seconds`.
    void run_for(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Queues a finger going down and, a frame later, up again.
    void tap(engine::Vec2 at) {
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
        step();
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, false, at));
        step();
    }

    engine::SceneTree tree;
    quorvel::GlobalState* g = nullptr;
    std::vector<std::string> log;

  private:
    std::string dir_;
};

}  // namespace remarkstest
