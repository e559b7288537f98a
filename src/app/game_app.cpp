#include "app/game_app.hpp"

#include <cstdio>
#include <string>
#include <utility>

#include "app/run_aids.hpp"
#include "audio/focus_mute.hpp"
#include "audio/sounds.hpp"
#include "engine/audio/install_audio.hpp"
#include "engine/core/app.hpp"
#include "engine/core/input_script.hpp"
#include "engine/core/log.hpp"
#include "engine/core/quit_signal.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sdl_platform.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/services/simulated_ad_provider.hpp"
#include "engine/ui/gui.hpp"
#include "menus/leaderboard_setup.hpp"
#include "run/ad_slot.hpp"
#include "run/run_recorder.hpp"
#include "run/run_replayer.hpp"
#include "run/run_watch.hpp"
#include "scenes/replay_badge_builder.hpp"
#include "scenes/scene_registry.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"
#include "state/state_autoloads.hpp"

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "quorvel: %s\n", why.c_str());
    return 2;
}

// The plug-in the command line asked for, kept as an autoload so adverts outlive scene changes.
void install_ads(engine::SceneTree& tree, const std::string& mode) {
    std::unique_ptr<engine::AdProvider> provider;
    if (mode == "none") {
        provider = std::make_unique<engine::MissingAdProvider>();
    } else {
        provider =
            std::make_unique<engine::SimulatedAdProvider>(quorvel::AdSlot::house_advert(), mode == "fail");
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
    c.fixed_step = o.fixed_step;
    c.frames = o.frames;
    c.seed_set = o.seed.has_value();
    c.seed = o.seed.value_or(0);
    c.width = o.width;
    c.height = o.height;
    c.fullscreen = o.fullscreen;
    c.size_given = o.window_set;
    c.data_dir = o.data_dir;
    c.screenshot = o.screenshot;
    c.screenshot_frame = o.screenshot_frame;
    // The launcher entry's name and StartupWMClass.
    c.window_class = "org.quorvel.Quorvel";
    return c;
}

// Why a file the command line names cannot be used; empty when it can. Nothing is written yet.
std::string check_outputs(const LaunchOptions& o) {
    for (const auto& [option, path] :
         {std::pair<const char*, const std::string&>{"--report", o.report},
          std::pair<const char*, const std::string&>{"--screenshot", o.screenshot},
          std::pair<const char*, const std::string&>{"--record", o.record}}) {
        if (path.empty()) continue;
        if (std::string why = engine::Storage::check_writable(path); !why.empty())
            return std::string(option) + " " + path + ": " + why;
    }
    return {};
}

std::string unknown_scene(const engine::SceneTree& tree, const std::string& name) {
    std::string known;
    for (const auto& n : tree.scene_names()) known += "\n  " + n;
    return "unknown scene \"" + name + "\"; the scenes are:" + (known.empty() ? " none yet" : known);
}

// The run log --replay names, read and checked; nothing when it cannot be played, with the reason.
std::optional<quorvel::RunLog> load_replay(const std::string& path, std::string& why) {
    auto file = engine::Storage::read_regular(path, quorvel::RunLog::k_max_file);
    if (file.status != engine::Storage::ReadStatus::Ok) {
        why = path + ": " +
              (file.status == engine::Storage::ReadStatus::TooLarge
                   ? std::string("is larger than any run's log")
                   : engine::Storage::describe(file.status));
        return std::nullopt;
    }
    auto log = quorvel::RunLog::decode(file.data, why);
    if (log) why = quorvel::RunReplayer::refusal(*log);
    if (!why.empty()) {
        why = path + ": " + why;
        return std::nullopt;
    }
    return log;
}

}  // namespace

int run_game(const LaunchOptions& options) {
    if (std::string why; !quorvel::leaderboard_address_usable(options.leaderboard, why))
        return fail("--leaderboard " + why);

    // Everything the command line names is checked before the data folder, the log or the save is touched.
    std::optional<engine::InputScript> script;
    if (!options.input.empty()) {
        std::string error;
        script = engine::InputScript::load(options.input, error);
        if (!script) return fail("--input " + error);
    }
    if (auto why = check_outputs(options); !why.empty()) return fail(why);
    std::optional<quorvel::RunLog> replay;
    if (!options.replay.empty()) {
        std::string why;
        replay = load_replay(options.replay, why);
        if (!replay) return fail("--replay " + why);
    }

    engine::App app(app_config(options));
    auto& tree = app.tree();
    register_game_scenes(tree);
    std::string first = replay ? std::string(k_run_scene) : full_scene_name(options.scene);
    if (first.empty()) {
        const char* fallback = default_scene_name(tree);
        first = fallback ? fallback : "";
    } else if (!tree.has_scene(first)) {
        return fail(unknown_scene(tree, first));
    }
    if (!options.mode.empty() && first != k_run_scene)
        return fail("--mode needs the run scene (--scene \"" + std::string(k_run_scene) + "\")");
    // The pilot and the test aid act on a run, so they start with one.
    for (const auto& [given, name] :
         {std::pair{options.autoplay, "--autoplay"}, {options.invulnerable, "--invulnerable"}})
        if (given && first != k_run_scene)
            return fail(std::string(name) + " needs the run scene (--scene run)");

    auto& storage = engine::Storage::get();
    if (!storage.set_user_dir(options.data_dir)) {
        if (storage.user_dir().empty())
            return fail(
                "no data folder of this user's own: HOME is unset or not writable and the password "
                "database names no home that is; give one with --data-dir DIR");
        return fail("cannot use the data directory " + storage.user_dir());
    }
    // Two games on one folder would write over each other's saves.
    if (!storage.lock_user_dir())
        return fail("another Quorvel is already running on the data directory " + storage.user_dir());
    engine::Log::get().open_file(storage.user_dir());
    engine::Log::get().install_crash_handler(storage.user_dir(), QUORVEL_VERSION_STRING);
    engine::QuitSignal::install();

    // The window opens where the player left it, which the data folder remembers.
    engine::AppConfig window_config = app.config();
    window_config.window_place_file = storage.user_path(engine::WindowPlace::k_file_name);
    auto platform = engine::make_platform(window_config);
    if (!platform)
        return fail(options.headless ? "cannot make the off-screen frame"
                                     : "cannot open a window; try --headless");
    app.set_platform(std::move(platform));

    auto& report = engine::Report::get();
    if (!options.report.empty()) report.begin([&tree] { return tree.frame_count(); });

    // The texts come from the same asset folder as the pictures: installed, or the build tree's.
    engine::Translations::get().load_folder(engine::ResourceLoader::get().asset_dir() + "/i18n");
    quorvel::add_state_autoloads(tree);
    quorvel::add_sounds_autoload(tree);
    tree.add_autoload(std::make_unique<quorvel::FocusMute>());
    apply_saved_fullscreen(*app.platform(), options.fullscreen);
    // The game's screen is the logical frame, settled before each scene is built (a resized window's new
    // shape waits for the next scene).
    engine::Viewport::get().follow_scene_changes(tree);
    tree.before_scene_build.push_back([] { quorvel::G().SCREEN_SIZE = engine::screen_size(); });
    quorvel::G().SCREEN_SIZE = engine::screen_size();
    if (!options.lang.empty()) engine::Translations::get().set_locale(options.lang);
    install_ads(tree, options.ads);
    if (std::string why; !quorvel::install_leaderboard(tree, options.leaderboard, why))
        return fail("--leaderboard " + why);
    run_aids().invulnerable = replay ? replay->invulnerable : options.invulnerable;
    run_aids().autoplay = options.autoplay;

    engine::install_audio(app, options.headless);
    engine::ResourceLoader::get().release_on_scene_change(tree);
    tree.scene_changed.connect(
        [&report](const std::string& name) { report.milestone("scene_changed", name); });

    if (!options.mode.empty()) {
        // As the menu does before a run: the mode, then the level and mode rows.
        quorvel::G().GAME_MODE = options.mode;
        quorvel::D().set_difficulty();
    }
    std::optional<quorvel::RunReplayer> replayer;
    std::optional<quorvel::RunRecorder> recorder;
    std::optional<quorvel::RunWatch> watch;
    if (replay) {
        quorvel::RunReplayer::apply_starting_state(*replay);
        replayer.emplace(app, std::move(*replay));
        auto* badge = static_cast<quorvel::ReplayBadge*>(tree.add_autoload(build_replay_badge()));
        replayer->state_changed = [badge, &replayer] {
            using State = quorvel::ReplayBadge::State;
            badge->show_state(replayer->finished() ? State::Over
                              : replayer->paused() ? State::Paused
                              : replayer->fast()   ? State::Fast
                                                   : State::Playing);
        };
    } else {
        recorder.emplace(
            app, quorvel::RunRecorder::Setup{options.record, true, options.autoplay || options.invulnerable,
                                             options.invulnerable});
        // The board's best runs can be watched from the leaderboard panel, in this session.
        auto* badge = static_cast<quorvel::ReplayBadge*>(tree.add_autoload(build_replay_badge()));
        watch.emplace(app, *recorder, *badge);
    }
    if (!first.empty()) tree.change_scene(first);
    tree.flush();

    if (script) {
        script->on_text = [&tree](const std::string& text) { engine::Gui::get(tree).text_input(text); };
        app.pre_frame_hooks.push_back(
            [&] { script->feed(tree, static_cast<std::int64_t>(tree.frame_count()) + 1); });
    }

    std::uint64_t seed = engine::rng().get_seed();
    std::string report_error;
    app.exit_hooks.push_back([&] {
        if (auto place = app.platform()->window_place())
            place->remember(storage.user_path(engine::WindowPlace::k_file_name));
        report.milestone("quit");
        if (!options.report.empty() && !report.write(options.report, tree.frame_count(), seed,
                                                     tree.current_scene_name(), &report_error)) {
            if (report_error.empty()) report_error = "cannot be written";
            engine::log_line("Cannot write the report " + options.report + ": " + report_error);
        }
    });
    int code = app.run();
    engine::Log::get().close_file();
    // A test aid that was asked for and did not happen is a failed run, whatever the game said.
    if (!report_error.empty()) {
        std::fprintf(stderr, "quorvel: --report %s: %s\n", options.report.c_str(), report_error.c_str());
        if (code == 0) code = 1;
    }
    if (replayer && !replayer->mismatch().empty()) {
        std::fprintf(stderr, "quorvel: --replay %s: %s\n", options.replay.c_str(),
                     replayer->mismatch().c_str());
        if (code == 0) code = 1;
    }
    if (recorder && !recorder->record_error().empty()) {
        std::fprintf(stderr, "quorvel: --record %s: %s\n", options.record.c_str(),
                     recorder->record_error().c_str());
        if (code == 0) code = 1;
    }
    if (!app.screenshot_error().empty()) {
        std::fprintf(stderr, "quorvel: --screenshot %s: %s\n", options.screenshot.c_str(),
                     app.screenshot_error().c_str());
        if (code == 0) code = 1;
    }
    return code;
}
