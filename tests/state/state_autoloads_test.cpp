/*
 * Checks that add_state_autoloads puts G and D into the tree with the save already loaded, before
 * a scene is built. The user folder and the save have to be in place first, because the autoloads
 * read them as they are added.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/translations.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"
#include "state/state_autoloads.hpp"
#include "state_test_support.hpp"

namespace quorvel {
namespace {

TEST(StateAutoloads, GAndDAreReadyBeforeTheFirstScene) {
    test::LogCapture log;
    test::ScratchDir dir;
    ASSERT_TRUE(engine::Storage::get().set_user_dir(dir.path()));
    test::write_file(dir.file("quorvel_saves.json"), R"({"LANGUAGE": "en", "TOTAL_SCORE": 4600})");
    // Starts from the other language, so the "en" checked below can only come from the save.
    engine::Translations::get().set_locale("ru");
    {
        engine::SceneTree tree;
        bool seen_loaded = false;
        tree.register_scene("Scenes&Scripts/StartScene", [&] {
            // Whatever scene comes first finds the save loaded and the level known.
            seen_loaded = G().WAS_SAVE_FILE_ENCRYPTED && G().CURRENT_LEVEL == 5;
            return std::make_unique<engine::Node>("StartScene");
        });
        add_state_autoloads(tree);
        auto* g = tree.root()->get_node<GlobalState>("/root/G");
        auto* d = tree.root()->get_node<Difficulty>("/root/D");
        ASSERT_NE(g, nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(&G(), g);
        EXPECT_EQ(&D(), d);
        EXPECT_EQ(g->SAVE_PATH, dir.file("quorvel_saves.json"));
        EXPECT_EQ(engine::Translations::get().locale(), "en");
        EXPECT_EQ(log.count("Loading data..."), 2);
        tree.change_scene("Scenes&Scripts/StartScene");
        tree.frame(1.0 / 60.0, 1);
        EXPECT_TRUE(seen_loaded);
        ASSERT_TRUE(engine::Report::get().fields_source);
        EXPECT_EQ(engine::Report::get().fields_source()["TOTAL_SCORE"], 4600);
    }
    // Report outlives the tree, so its callback is cleared before later code could call it.
    engine::Report::get().fields_source = nullptr;
}

}  // namespace
}  // namespace quorvel
