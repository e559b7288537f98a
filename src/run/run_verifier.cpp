/*
 * Replays a posted run on the game's simulation and compares the score and death it reaches with
 * the claim and the log. The constructor prepares the process-wide services and a scene tree once;
 * each verify call then checks the log against the limits, loads its starting state, enters the
 * run scene and steps it one fixed tick at a time. Afterwards the tree goes to an empty scene, and
 * held input and run aids are cleared, so nothing of them carries into the next call.
 */
#include "run/run_verifier.hpp"

#include <ctime>

#include "app/run_aids.hpp"
#include "audio/sounds.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/services/ad_provider.hpp"
#include "run/ad_slot.hpp"
#include "run/run_replayer.hpp"
#include "scenes/run_scene_builder.hpp"
#include "scenes/scene_registry.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

constexpr const char* k_idle_scene = "Verifier/Idle";
constexpr double k_tick = 1.0 / engine::SceneTree::k_physics_fps;
// The score is banked at the death; a second more lets every handler of it run.
constexpr std::int64_t k_frames_after_death = 60;
// The budget is read at multiples of this count, so a replay may run up to 300 frames past its
// limit before it is stopped.
constexpr int k_frames_between_budget_checks = 300;

// Counts the time this thread has spent on a CPU, so a busy machine does not eat into a replay's
// budget; 2 s and 500000000 ns give 2.5.
double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

RunVerifier::Outcome refused(std::string why) {
    RunVerifier::Outcome out;
    out.reason = std::move(why);
    return out;
}

}  // namespace

struct RunVerifier::Game {
    engine::SceneTree tree;
    std::unique_ptr<RunReplayer> replayer;
};

RunVerifier::RunVerifier(const std::string& scratch_dir, Limits limits)
    : game_(std::make_unique<Game>()), limits_(limits) {
    engine::Storage::get().set_user_dir(scratch_dir);
    engine::Mixer::get().open_null();
    engine::Viewport::get().set_size({1920.0f, engine::k_frame_height});
    // The texts set the pace of the training and the dialogs, as in the game.
    engine::Translations::get().load_folder(engine::ResourceLoader::get().asset_dir() + "/i18n");
    engine::SceneTree& tree = game_->tree;
    tree.add_autoload(std::make_unique<GlobalState>(scratch_dir + "/verifier_save.json"));
    tree.add_autoload(std::make_unique<Difficulty>());
    tree.add_autoload(std::make_unique<Sounds>());
    // AdSlot gets a plain pointer to a provider the tree owns; the destructor takes it back before
    // the tree is destroyed.
    AdSlot::install_provider(
        static_cast<engine::AdProvider*>(tree.add_autoload(std::make_unique<engine::MissingAdProvider>())));
    register_run_scene(tree);
    tree.register_scene(k_idle_scene, [] { return std::make_unique<engine::Node>("Idle"); });
    // One hook serves all replays because it looks the replayer up at each scene build; between
    // replays there is none.
    tree.before_scene_build.push_back([this] {
        if (game_->replayer) game_->replayer->scene_building();
        G().SCREEN_SIZE = engine::screen_size();
    });
}

RunVerifier::~RunVerifier() {
    AdSlot::install_provider(nullptr);
}

RunVerifier::Outcome RunVerifier::verify(std::string_view log_bytes, std::int64_t claimed_score) {
    const double started = thread_cpu_seconds();
    std::string why;
    auto log = RunLog::decode(log_bytes, why);
    if (!log) return refused("the run log is unreadable: " + why);
    if (why = RunReplayer::refusal(*log); !why.empty())
        return refused("the run log cannot be replayed: " + why);
    if (log->invulnerable && limits_.refuse_invulnerable)
        return refused("the run was played with hazards that cannot kill");
    if (log->death_frame == 0 && limits_.require_death)
        return refused("the run did not end in a death, so it banked no score");
    if (log->end_frame > limits_.max_frames)
        return refused("the run is longer than any run of its mode can be");

    run_aids() = {};
    run_aids().invulnerable = log->invulnerable;
    RunReplayer::apply_starting_state(*log);
    engine::SceneTree& tree = game_->tree;
    game_->replayer = std::make_unique<RunReplayer>(tree, *log);
    RunReplayer& replay = *game_->replayer;
    tree.change_scene(k_run_scene);
    tree.flush();

    Outcome out;
    out.mode = log->mode;
    // With a death at frame 1000 and an end at 5000 the replay stops at 1060; an end at 1030 stops
    // it there. Without a death it goes to the log's end.
    const std::int64_t stop = log->death_frame > 0
                                  ? std::min(log->end_frame, log->death_frame + k_frames_after_death)
                                  : log->end_frame;
    bool over_budget = false;
    // A stray ends the loop at once. Input is fed before the frame that uses it, and the replayer
    // looks at the result after the tree and the mixer have advanced.
    while (replay.frame() < stop && replay.mismatch().empty()) {
        replay.feed();
        tree.frame(k_tick, 1);
        engine::Mixer::get().advance(k_tick);
        replay.after_frame();
        if (replay.frame() % k_frames_between_budget_checks == 0 &&
            thread_cpu_seconds() - started > limits_.cpu_seconds) {
            over_budget = true;
            break;
        }
    }
    out.replayed_score = replay.score();
    const std::int64_t death = replay.death_frame();
    const std::string strayed = replay.mismatch();

    tree.change_scene(k_idle_scene);
    tree.flush();
    game_->replayer.reset();
    engine::Input::get().release_all();
    run_aids() = {};
    out.cpu_seconds = thread_cpu_seconds() - started;

    // An overrun outranks the other findings: the verdict keeps its default, Refused, and the
    // partial score is dropped.
    if (over_budget) {
        out.reason =
            "the replay needed more than its CPU budget of " + std::to_string(limits_.cpu_seconds) + " s";
        out.replayed_score = 0;
        return out;
    }
    // Mismatch is assumed and only the last branch lifts it. A stray is reported first, since the
    // score after it belongs to a different course of play.
    out.verdict = Verdict::Mismatch;
    if (!strayed.empty())
        out.reason = strayed;
    else if (out.replayed_score != claimed_score)
        out.reason = "the post claims " + std::to_string(claimed_score) + " points and its replay reaches " +
                     std::to_string(out.replayed_score);
    else if (death != log->death_frame)
        out.reason = "the log's player dies at frame " + std::to_string(log->death_frame) +
                     " and the replay's at frame " + std::to_string(death);
    else
        out.verdict = Verdict::Verified;
    return out;
}

}  // namespace quorvel
