#include "app/game_app.hpp"

#include <cstdio>
#include <string>

#include "app/run_aids.hpp"
#include "audio/focus_mute.hpp"
#include "audio/sounds.hpp"
#include "engine/audio/install_audio.hpp"
#include "engine/core/app.hpp"
#include "engine/core/input_script.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sdl_platform.hpp"
#include "engine/services/simulated_ad_provider.hpp"
#include "run/ad_slot.hpp"
#include "scenes/scene_registry.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"
#include "state/state_autoloads.hpp"

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "quorvel: %s\n", why.c_str());
    return 2;
}

// Options whose part of the game is not in this build say so instead of being ignored.
std::string unavailable_option(const LaunchOptions& o) {
    if (o.leaderboard != "local")
        return "--leaderboard: the online leaderboard is not part of this build yet";
    return {};
}

// The plug-in the command line asked for, kept as an autoload so adverts outlive scene changes.
void install_ads(engine::SceneTree& tree, const std::string& mode) {
    std::unique_ptr<engine::AdProvider> provider;
    if (mode == "none") {
        provider = std::make_unique<engine::MissingAdProvider>();
    } else {
        engine::HouseAdvert advert{engine::tr("ad_house_title"), engine::tr("ad_house_body"),
                                   "Custom/Images/Loading/loading_underpants_charged.png",
                                   engine::tr("ad_house_close"), engine::tr("ad_house_reward")};
        provider = std::make_unique<engine::SimulatedAdProvider>(advert, mode == "fail");
    }
    quorvel::AdSlot::install_provider(
        static_cast<engine::AdProvider*>(tree.add_autoload(std::move(provider))));
}

// The window follows the saved choice (--fullscreen only overrides it for this session), and F11 or
// Alt+Enter is remembered like the settings switch.
void apply_saved_fullscreen(engine::Platform& platform, bool forced) {
    if (quorvel::G().FULLSCREEN && !forced) platform.set_fullscreen(true);
    platform.fullscreen_toggled = [](bool on) {
        quorvel::G().FULLSCREEN = on;
        quorvel::G().save_all();
    };
}

engine::AppConfig app_config(const LaunchOptions& o) {
    engine::AppConfig c;
    c.headless = o.headless;
    c.frames = o.frames;
    c.seed_set = o.seed.has_value();
    c.seed = o.seed.value_or(0);
    c.width = o.width;
    c.height = o.height;
    c.fullscreen = o.fullscreen;
    c.data_dir = o.data_dir;
    c.screenshot = o.screenshot;
    c.screenshot_frame = o.screenshot_frame;
    return c;
}

}  // namespace

int run_game(const LaunchOptions& options) {
    if (auto why = unavailable_option(options); !why.empty()) return fail(why);

    auto& storage = engine::Storage::get();
    if (!storage.set_user_dir(options.data_dir))
        return fail("cannot use the data directory " + storage.user_dir());
    engine::Log::get().open_file(storage.user_dir());

    std::optional<engine::InputScript> script;
    if (!options.input.empty()) {
        std::string error;
        script = engine::InputScript::load(options.input, error);
        if (!script) return fail("--input " + error);
    }

    engine::App app(app_config(options));
    auto& tree = app.tree();
    auto platform = engine::make_platform(app.config());
    if (!platform)
        return fail(options.headless ? "cannot make the off-screen frame"
                                     : "cannot open a window; try --headless");
    app.set_platform(std::move(platform));
    auto& report = engine::Report::get();
    if (!options.report.empty()) report.begin([&tree] { return tree.frame_count(); });

    engine::Translations::get().load_folder(std::string(QUORVEL_DEFAULT_ASSET_DIR) + "/i18n");
    quorvel::add_state_autoloads(tree);
    quorvel::add_sounds_autoload(tree);
    tree.add_autoload(std::make_unique<quorvel::FocusMute>());
    apply_saved_fullscreen(*app.platform(), options.fullscreen);
    if (!options.lang.empty()) engine::Translations::get().set_locale(options.lang);
    install_ads(tree, options.ads);
    run_aids().invulnerable = options.invulnerable;
    run_aids().autoplay = options.autoplay;

    engine::install_audio(app, options.headless);
    engine::ResourceLoader::get().release_on_scene_change(tree);
    register_game_scenes(tree);
    tree.scene_changed.connect(
        [&report](const std::string& name) { report.milestone("scene_changed", name); });

    std::string first = options.scene;
    if (first.empty()) {
        const char* fallback = default_scene_name(tree);
        first = fallback ? fallback : "";
    } else if (!tree.has_scene(first)) {
        std::string known;
        for (const auto& n : tree.scene_names()) known += "\n  " + n;
        return fail("unknown scene \"" + first +
                    "\"; the scenes are:" + (known.empty() ? " none yet" : known));
    }
    if (!options.mode.empty()) {
        if (first != k_main_scene)
            return fail("--mode needs the run scene (--scene \"" + std::string(k_main_scene) + "\")");
        // As the menu does before a run: the mode, then the level and mode rows.
        quorvel::G().GAME_MODE = options.mode;
        quorvel::D().set_difficulty();
    }
    if (!first.empty()) tree.change_scene(first);
    tree.flush();

    if (script)
        app.pre_frame_hooks.push_back(
            [&] { script->feed(tree, static_cast<std::int64_t>(tree.frame_count()) + 1); });

    std::uint64_t seed = engine::rng().get_seed();
    app.exit_hooks.push_back([&] {
        report.milestone("quit");
        if (!options.report.empty() &&
            !report.write(options.report, tree.frame_count(), seed, tree.current_scene_name()))
            engine::log_line("Cannot write the report: " + options.report);
    });
    int code = app.run();
    engine::Log::get().close_file();
    return code;
}
