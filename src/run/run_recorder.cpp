/*
 * Follows the scene tree through a run and turns what passes into a RunLog. The starting state is
 * taken into `next_` as the run scene begins to be built, becomes `current_` once the scene has
 * changed, and moves to `last_` when the run is finished. In between, the input and notification
 * hooks append to the log, and the hook after each frame notes the death and the checkpoint
 * digests. Finishing trims the log, writes the first one to the asked-for file and may replace the
 * best run of its mode. `log_of_score` searches these same places through the session pointer.
 */
#include "run/run_recorder.hpp"

#include <cstring>
#include <filesystem>

#include "engine/core/app.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/draw/viewport.hpp"
#include "scenes/scene_registry.hpp"
#include "state/global_state.hpp"
#include "state/save_file.hpp"

namespace quorvel {

namespace {

constexpr const char* k_best_runs_folder = "best_runs";

// The recorder of the session, for the boards that ask for a run's log.
RunRecorder* g_recorder = nullptr;

// A log a board could verify as the run that banked `score`.
bool publishes(const RunLog& log, std::int64_t score) {
    // The death frame must be set, so a run left alive never matches, even when its score is
    // equal.
    return log.death_frame > 0 && log.score == score && !log.invulnerable &&
           log.version == QUORVEL_VERSION_STRING;
}

// Pointer motion only moves the hover of controls; everything else may steer the run.
bool worth_recording(const engine::InputEvent& e) {
    return e.kind != engine::InputKind::MouseMotion;
}

}  // namespace

RunRecorder::RunRecorder(engine::App& app, Setup setup)
    : app_(app), tree_(app.tree()), setup_(std::move(setup)) {
    // With no file asked for, the first run counts as done from the start, so `finish` skips the
    // write.
    first_done_ = setup_.record_path.empty();
    // The hooks set from here on hold `this` and the destructor takes none of them back, so the
    // recorder has to live as long as the tree and the app may call them.
    tree_.before_scene_build.push_back([this] { scene_building(); });
    tree_.scene_changed.connect([this](const std::string& name) { scene_changed(name); });
    tree_.input_dispatched = [this](const engine::InputEvent& e) {
        if (current_ && worth_recording(e))
            record({static_cast<std::int64_t>(tree_.frame_count() - start_frame_), e.clone(), {}});
    };
    tree_.outside_notification = [this](engine::Notification what) {
        // What arrives between frames takes effect in the next one.
        if (current_ && what != engine::Notification::QuitRequest)
            record({static_cast<std::int64_t>(tree_.frame_count() + 1 - start_frame_), nullptr, what});
        return true;
    };
    app_.frame_hooks.push_back([this](double) { after_frame(); });
    app_.exit_hooks.push_back([this] { finish(); });
    g_recorder = this;
}

RunRecorder::~RunRecorder() {
    // A recorder made later may have taken the pointer over; only the current holder clears it.
    if (g_recorder == this) g_recorder = nullptr;
}

std::string RunRecorder::log_of_score(std::int64_t score) {
    if (!g_recorder) return {};
    if (const auto& on_screen = g_recorder->current_; on_screen && publishes(*on_screen, score)) {
        // Works on a copy, since the run on screen goes on being recorded. The copy ends at the
        // present frame, and a notification already stamped for the next frame is dropped from it.
        RunLog log = *on_screen;
        log.end_frame = static_cast<std::int64_t>(g_recorder->tree_.frame_count() - g_recorder->start_frame_);
        while (!log.inputs.empty() && log.inputs.back().frame > log.end_frame) log.inputs.pop_back();
        return log.encode();
    }
    if (const auto& last = g_recorder->last_; last && publishes(*last, score)) return last->encode();
    // With `ec`, a folder that does not exist yet gives an empty loop instead of an exception, and
    // the answer is then "".
    std::error_code ec;
    const std::filesystem::path folder = engine::Storage::get().user_path(k_best_runs_folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".qrun") continue;
        auto kept = engine::Storage::read_regular(entry.path().string(), RunLog::k_max_file);
        if (kept.status != engine::Storage::ReadStatus::Ok) continue;
        std::string why;
        const auto log = RunLog::decode(kept.data, why);
        // Hands back the bytes as read, without encoding the decoded log again.
        if (log && publishes(*log, score)) return kept.data;
    }
    return {};
}

// One file per mode, such as best_runs/STORY.qrun. The extension must stay the one `log_of_score`
// looks for.
std::string RunRecorder::best_run_path(const std::string& mode) {
    return engine::Storage::get().user_path(std::string(k_best_runs_folder) + "/" + mode + ".qrun");
}

RunLog RunRecorder::starting_state() {
    GlobalState& g = G();
    RunLog log;
    log.version = QUORVEL_VERSION_STRING;
    log.random = engine::rng().state();
    log.mode = g.GAME_MODE;
    log.frame_width = engine::Viewport::get().pending_size().x;
    SaveFile::Json save;
    // When the text does not parse, the log keeps its default empty object as the save.
    if (SaveFile::parse_text(g.save_file().build_text(0, g.CURR_SAVE_NAMES.size()), save)) {
        for (const auto& key : RunLog::save_keys_left_out()) save.erase(key);
        // Texts set the pace of the training and the dialogs, so the language the run was shown in goes too
        // (--lang may differ from the saved one).
        if (!engine::Translations::get().locale().empty())
            save["LANGUAGE"] = engine::Translations::get().locale();
        log.save = std::move(save);
    }
    // What is already down sends no new press during the run, so it is listed apart from the
    // inputs, as made-up events at frame 0.
    const engine::Input& input = engine::Input::get();
    for (const auto& key : input.held_keys())
        log.held.push_back({0, std::make_shared<engine::InputEventKey>(key, true), {}});
    for (const auto& [index, at] : input.held_touches())
        log.held.push_back({0, std::make_shared<engine::InputEventScreenTouch>(index, true, at), {}});
    for (const auto& [axis, value] : input.axes())
        log.held.push_back({0, std::make_shared<engine::InputEventJoypadMotion>(axis, value), {}});
    return log;
}

std::uint32_t RunRecorder::state_digest(const engine::SceneTree& tree) {
    const GlobalState& g = G();
    // Each value is folded in as eight bytes, lowest first, taken by shifts so the machine's byte
    // order does not matter. Recorder and replayer compare these digests, so changing the order or
    // choice of values makes older checkpoints disagree.
    std::uint32_t h = 2166136261u;
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) h = (h ^ static_cast<std::uint8_t>(v >> (8 * i))) * 16777619u;
    };
    mix(static_cast<std::uint64_t>(g.CURRENT_SCORE));
    // Two counts share one value: 3 and 5 give 3 in the upper 32 bits and 5 in the lower. The cast
    // keeps the second count from spilling into the upper half.
    mix(static_cast<std::uint64_t>(g.UNDERPANTS_QUANTITY) << 32 |
        static_cast<std::uint32_t>(g.BOMBS_QUANTITY));
    // The lowest bit is the death flag: 2 bonuses with a dead player give 5.
    mix(static_cast<std::uint64_t>(g.BONUSES_QUANTITY) << 1 | (g.IS_PLAYER_DEAD ? 1 : 0));
    for (std::uint64_t part : engine::rng().state()) mix(part);
    // Only the run scene has a player; optional by design elsewhere.
    const engine::Node* scene = tree.current_scene();
    const engine::Node* found = scene ? scene->find_child("Player", false) : nullptr;
    if (const auto* player = dynamic_cast<const engine::Node2D*>(found)) {
        const engine::Vec2 at = player->get_global_position();
        // The raw bits of the floats are mixed, so even the smallest drift in position changes the
        // digest.
        std::uint32_t x, y;
        std::memcpy(&x, &at.x, sizeof x);
        std::memcpy(&y, &at.y, sizeof y);
        mix(static_cast<std::uint64_t>(x) << 32 | y);
    }
    return h;
}

void RunRecorder::scene_building() {
    // The run's draws begin while its nodes are made, so the random state is taken before any of them is.
    next_.reset();
    // `leaving_out_` is read only here, so setting it during a run does not stop the recording
    // under way.
    if (tree_.building_scene_name() == k_run_scene && !leaving_out_) next_ = starting_state();
}

void RunRecorder::scene_changed(const std::string& name) {
    // The old run is closed first, because `finish` counts its end from `start_frame_`, which is
    // overwritten below for the new one.
    if (current_) finish();
    if (name != k_run_scene || !next_) return;
    current_ = std::move(next_);
    // A moved-from optional still counts as holding a value, so it is emptied by hand.
    next_.reset();
    current_->invulnerable = setup_.invulnerable;
    start_frame_ = tree_.frame_count();
}

// Needs a current run; both hooks check for one. Past 648000 inputs, further ones are dropped
// while the run goes on.
void RunRecorder::record(RunInput input) {
    if (static_cast<std::int64_t>(current_->inputs.size()) < RunLog::k_max_frames)
        current_->inputs.push_back(std::move(input));
}

void RunRecorder::after_frame() {
    if (!current_) return;
    const auto frame = static_cast<std::int64_t>(tree_.frame_count() - start_frame_);
    // Zero stands for alive, so this is taken once, and the score stays as it was on the first
    // frame seen dead.
    if (current_->death_frame == 0 && G().IS_PLAYER_DEAD) {
        current_->death_frame = frame;
        current_->score = G().CURRENT_SCORE;
    }
    // Frame 60 fills entry 0 and frame 120 entry 1; the replayer finds its entry by the same
    // count.
    if (frame > 0 && frame % RunLog::k_checkpoint_period == 0)
        current_->checkpoints.push_back(state_digest(tree_));
    // A run left running for hours is no longer a run anyone replays.
    if (frame >= RunLog::k_max_frames) finish();
}

void RunRecorder::finish() {
    // A scene change, the frame limit and the exit hook can each end a run; whichever comes later
    // finds nothing to do.
    if (!current_) return;
    RunLog log = std::move(*current_);
    current_.reset();
    log.end_frame = static_cast<std::int64_t>(tree_.frame_count() - start_frame_);
    if (log.death_frame == 0) log.score = G().CURRENT_SCORE;
    // Inputs that arrived after the last frame never took effect.
    while (!log.inputs.empty() && log.inputs.back().frame > log.end_frame) log.inputs.pop_back();
    if (!first_done_) {
        // Set before the write, so a failed write is reported through `record_error_` and not
        // tried again with the next run.
        first_done_ = true;
        std::string why;
        if (!engine::Storage::write_regular(setup_.record_path, log.encode(), &why)) {
            record_error_ = why.empty() ? "cannot be written" : why;
            engine::log_line("Cannot write the run log " + setup_.record_path + ": " + record_error_);
        }
    }
    // Comes before the move into `last_`, which empties `log`.
    if (setup_.keep_best && !setup_.aided && log.death_frame > 0) keep_best(log);
    last_ = std::move(log);
}

void RunRecorder::keep_best(const RunLog& log) {
    const std::string path = best_run_path(log.mode);
    auto kept = engine::Storage::read_regular(path, RunLog::k_max_file);
    if (kept.status == engine::Storage::ReadStatus::Ok) {
        std::string why;
        auto best = RunLog::decode(kept.data, why);
        // A kept run holds its place only with the same version and at least the same score: 500
        // stays against 500 and yields to 501. A file of another version or one that cannot be
        // decoded is replaced whatever its score.
        if (best && best->version == log.version && best->score >= log.score) return;
    }
    std::error_code ec;
    // The error is not looked at here; a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!engine::Storage::write_file_atomic(path, log.encode()))
        engine::log_line("Cannot keep the best run of " + log.mode + " in " + path);
}

}  // namespace quorvel
