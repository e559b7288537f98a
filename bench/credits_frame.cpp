// One headless frame of the credits scene as the game builds it, after it has settled: the tree's update
// alone, which a long piloted run pays on every frame it spends there. Goal: within 10 microseconds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "audio/sounds.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/viewport.hpp"
#include "scenes/scene_registry.hpp"
#include "state/global_state.hpp"
#include "state/state_autoloads.hpp"

namespace {

constexpr double k_dt = 1.0 / 60.0;
// Frames for the scene's entrance to finish.
constexpr int k_settle_frames = 240;

void BM_CreditsFrame(benchmark::State& state) {
    engine::Log::get().set_console(false);
    engine::rng().seed(3);
    const std::string dir = (std::filesystem::temp_directory_path() / "quorvel-bench-credits").string();
    std::filesystem::create_directories(dir);
    engine::Storage::get().set_user_dir(dir);
    engine::Viewport::get().set_size({1920.0f, 1080.0f});
    engine::Mixer::get().open_null(48000);
    engine::Translations::get().load_folder(engine::ResourceLoader::get().asset_dir() + "/i18n");
    {
        engine::SceneTree tree;
        quorvel::add_state_autoloads(tree);
        quorvel::add_sounds_autoload(tree);
        quorvel::GlobalState& g = quorvel::G();
        g.WAS_LANGUAGE_SELECTED = true;
        g.WAS_GRAPHICS_SET = true;
        g.SCREEN_SIZE = engine::screen_size();
        register_game_scenes(tree);
        tree.change_scene(k_credits_scene);
        tree.flush();
        for (int i = 0; i < k_settle_frames; ++i) tree.frame(k_dt, 1);
        if (tree.current_scene_name() != k_credits_scene) {
            state.SkipWithError("the credits scene did not stay on screen");
        } else {
            for (auto _ : state) {
                tree.frame(k_dt, 1);
                benchmark::ClobberMemory();
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_CreditsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
