// One frame of the menu scene as the game builds it, with a formation of the underpants flyby crossing the
// screen (its middle member charged and glowing): the tree's update and the software-rendered 1920 x 1080
// picture. Goal: under 8 ms per frame on one core. The same menu without a formation shows the flyby's share.
// In a window (SDL's off-screen video driver unless SDL_VIDEODRIVER names another) the frame also pumps the
// window's events and is presented, paced to 60 frames a second as the game does: that one reports the
// process's processor time a frame, what a player's machine spends.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/sounds.hpp"
#include "background/background_underpants_sprite.hpp"
#include "background/underpants_spawn_zone.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sdl_platform.hpp"
#include "engine/draw/viewport.hpp"
#include "scenes/scene_registry.hpp"
#include "state/global_state.hpp"
#include "state/state_autoloads.hpp"

namespace {

constexpr double k_dt = 1.0 / 60.0;
// Frames for the menu's black screen to clear, and for a new formation to come on screen.
constexpr int k_settle_frames = 120;
constexpr int k_arrive_frames = 45;

// The menu as `quorvel` opens it on a save that has chosen its language and graphics level.
struct MenuWithFlyby {
    engine::SceneTree tree;
    std::unique_ptr<engine::Platform> platform;
    std::string dir;
    quorvel::UnderpantsSpawnZone* zone = nullptr;

    explicit MenuWithFlyby(bool in_window = false) {
        engine::Log::get().set_console(false);
        engine::rng().seed(3);
        dir = (std::filesystem::temp_directory_path() / "quorvel-bench-menu").string();
        std::filesystem::create_directories(dir);
        engine::Storage::get().set_user_dir(dir);
        engine::AppConfig config;
        config.headless = !in_window;
        config.width = 1920;
        config.height = 1080;
        config.size_given = true;
        if (in_window) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform = engine::make_platform(config);
        if (!platform) return;
        static_cast<engine::SdlPlatform&>(*platform).draw_every_frame = true;
        engine::Viewport::get().set_size({1920.0f, 1080.0f});
        engine::Mixer::get().open_null(48000);
        engine::Translations::get().load_folder(engine::ResourceLoader::get().asset_dir() + "/i18n");
        quorvel::add_state_autoloads(tree);
        quorvel::add_sounds_autoload(tree);
        quorvel::GlobalState& g = quorvel::G();
        g.WAS_LANGUAGE_SELECTED = true;
        g.WAS_GRAPHICS_SET = true;
        g.SCREEN_SIZE = engine::screen_size();
        register_game_scenes(tree);
        tree.change_scene(k_start_scene);
        tree.flush();
        step(k_settle_frames);
        zone = tree.root()->get_node<quorvel::UnderpantsSpawnZone>(
            quorvel::BackgroundUnderpantsSprite::k_zone_path);
        if (zone && zone->underpants_template) zone->underpants_template->charged_chance = 1;
        launch();
    }
    ~MenuWithFlyby() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            tree.frame(k_dt, 1);
            engine::Mixer::get().advance(k_dt);
        }
    }
    // A formation comes on screen.
    void launch() {
        if (!zone) return;
        zone->_on_SpawnTimer_timeout();
        step(k_arrive_frames);
    }
    void frame() {
        platform->poll(tree);
        tree.frame(k_dt, 1);
        engine::Mixer::get().advance(k_dt);
        platform->draw(tree);
    }
};

void BM_MenuFrameWithFlyby(benchmark::State& state) {
    MenuWithFlyby menu;
    if (!menu.zone || !menu.zone->is_formation_exists) {
        state.SkipWithError("the menu has no flying formation");
        return;
    }
    menu.frame();
    for (auto _ : state) {
        menu.frame();
        if (!menu.zone->is_formation_exists) {
            state.PauseTiming();
            menu.launch();
            state.ResumeTiming();
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MenuFrameWithFlyby)->Unit(benchmark::kMillisecond);

// The same menu between two formations, for the flyby's share of the frame.
void BM_MenuFrameWithoutFlyby(benchmark::State& state) {
    MenuWithFlyby menu;
    if (menu.zone) {
        menu.zone->stop();
        for (int i = 0; i < 1200 && menu.zone->is_formation_exists; ++i) menu.step(1);
    }
    menu.frame();
    for (auto _ : state) {
        menu.frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MenuFrameWithoutFlyby)->Unit(benchmark::kMillisecond);

// The menu with a formation in flight, drawn in a window and presented.
void BM_MenuFrameInWindow(benchmark::State& state) {
    MenuWithFlyby menu(true);
    if (!menu.platform || !static_cast<engine::SdlPlatform&>(*menu.platform).own_rasteriser()) {
        state.SkipWithError("no window drawn by the built-in rasteriser");
        return;
    }
    if (!menu.zone || !menu.zone->is_formation_exists) {
        state.SkipWithError("the menu has no flying formation");
        return;
    }
    menu.frame();
    for (auto _ : state) {
        menu.frame();
        if (!menu.zone->is_formation_exists) {
            state.PauseTiming();
            menu.launch();
            state.ResumeTiming();
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MenuFrameInWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
