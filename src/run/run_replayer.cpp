/*
 * Plays a RunLog back through the real scene tree and checks that it comes to the same result. The
 * log's starting state has to be applied before the run scene is built; the random state follows
 * as the building begins. From then on, logged inputs are fed before each frame, and after it the
 * death, score and checkpoint digests are compared with the log. While a replay is attached to an
 * app, live input only steers the playback: quit, pause or speed.
 */
#include "run/run_replayer.hpp"

#include "engine/core/app.hpp"
#include "engine/core/input.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/viewport.hpp"
#include "run/run_recorder.hpp"
#include "scenes/scene_registry.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"
#include "state/save_file.hpp"

namespace quorvel {

namespace {

bool known_mode(const std::string& mode) {
    for (const char* m : {"STORY", "CHILL", "GOLDEN", "EVENTS", "SPEED"})
        if (mode == m) return true;
    return false;
}

bool pressed_key(const engine::InputEvent& e, const char* name) {
    if (e.kind != engine::InputKind::Key) return false;
    const auto& k = static_cast<const engine::InputEventKey&>(e);
    // Echoes are left out, so holding a key toggles once instead of flickering.
    return k.pressed && !k.echo && k.key == name;
}

}  // namespace

// An empty text means the log can be replayed; otherwise it is the reason, worded to follow on
// from a sentence about the log.
std::string RunReplayer::refusal(const RunLog& log) {
    if (log.version != QUORVEL_VERSION_STRING)
        return "it was recorded by version " + log.version + " and this is version " QUORVEL_VERSION_STRING;
    if (!known_mode(log.mode)) return "its game mode \"" + log.mode + "\" is unknown";
    const float height = engine::k_frame_height;
    // The half unit on either side leaves room for a width that was rounded.
    if (log.frame_width < height * engine::k_min_frame_aspect - 0.5f ||
        log.frame_width > height * engine::k_max_frame_aspect + 0.5f)
        return "its frame is narrower or wider than the game's";
    return {};
}

void RunReplayer::apply_starting_state(const RunLog& log) {
    GlobalState& g = G();
    // Set before the log's values take the place of the player's own in `CURR_SAVE`.
    g.save_file().read_only = true;
    // The log's values go through the same merge and checks as a save file, so a hostile log gets no value
    // a save could not hold; the player's own name and board identity are the defaults.
    g.CURR_SAVE = log.save;
    g.save_file_updating();
    g.set_levels_and_points();
    engine::Translations::get().set_locale(g.LANGUAGE);
    g.GAME_MODE = log.mode;
    D().set_difficulty();
    engine::Viewport::get().set_size({log.frame_width, engine::k_frame_height});
    engine::Input& input = engine::Input::get();
    // Keys the person holds now are let go first, so that only those held in the log count as
    // down.
    input.release_all();
    // Entries in `held` must carry an event, as those made by `starting_state` do; a notification
    // has none to feed.
    for (const RunInput& held : log.held) input.feed(*held.event);
}

// Sets no hooks. The app constructor delegates here and then adds them, and the tests of `app_`
// below allow for a replayer with a tree alone.
RunReplayer::RunReplayer(engine::SceneTree& tree, RunLog log) : tree_(tree), log_(std::move(log)) {}

RunReplayer::RunReplayer(engine::App& app, RunLog log) : RunReplayer(app.tree(), std::move(log)) {
    app_ = &app;
    tree_.before_scene_build.push_back([this] { scene_building(); });
    // `feeding_` tells the log's own events from live ones. Live events go to `control`, which
    // returns false after acting on its keys.
    tree_.outside_input = [this](const engine::InputEvent& e) { return feeding_ || control(e); };
    tree_.outside_notification = [this](engine::Notification what) {
        return feeding_ || what == engine::Notification::QuitRequest;
    };
    app.pre_frame_hooks.push_back([this] { feed(); });
    app.frame_hooks.push_back([this](double) { after_frame(); });
    app.exit_hooks.push_back([this] { judge(); });
}

void RunReplayer::after_frame() {
    if (!started_) return;
    const std::int64_t at = frame();
    // The same test at the same point as in the recorder, so that the two death frames can be
    // compared exactly.
    if (death_frame_ == 0 && G().IS_PLAYER_DEAD) {
        death_frame_ = at;
        score_ = G().CURRENT_SCORE;
    }
    if (mismatch_.empty() && at > 0 && at % RunLog::k_checkpoint_period == 0) {
        // At frame 120 this is 120 / 60 - 1 = 1, the second checkpoint. A log with fewer
        // checkpoints is not a mismatch in itself.
        const auto i = static_cast<std::size_t>(at / RunLog::k_checkpoint_period - 1);
        if (i < log_.checkpoints.size() && log_.checkpoints[i] != RunRecorder::state_digest(tree_)) {
            mismatch_ = "the replay leaves the log's run by frame " + std::to_string(at);
            // Keeps `judge` from replacing this message with a later one about the score.
            judged_ = true;
            // Nothing after this point can agree with the log.
            if (app_ && app_->config().headless) tree_.quit();
        }
    }
    if (!finished()) return;
    judge();
    if (!app_) return;
    if (app_->config().headless) {
        tree_.quit();
    } else if (!paused_) {
        paused_ = true;  // the last picture of the run stays until the person leaves
        apply_speed();
    }
}

std::int64_t RunReplayer::score() const {
    // After the death the score is the one noted then; before it, the live one.
    return death_frame_ > 0 ? score_ : G().CURRENT_SCORE;
}

void RunReplayer::judge() {
    // A replay left before its end has nothing to say about the run.
    if (judged_ || !started_ || !finished()) return;
    judged_ = true;
    const std::int64_t score = this->score();
    // The score is compared first, so a replay that differs in both score and death frame reports
    // the score.
    if (score != log_.score)
        mismatch_ = "the log claims " + std::to_string(log_.score) + " points and its replay reaches " +
                    std::to_string(score);
    else if (death_frame_ != log_.death_frame)
        mismatch_ = "the log's player dies at frame " + std::to_string(log_.death_frame) +
                    " and the replay's at frame " + std::to_string(death_frame_) + " (0: alive)";
}

std::int64_t RunReplayer::frame() const {
    return started_ ? static_cast<std::int64_t>(tree_.frame_count() - start_frame_) : 0;
}

void RunReplayer::scene_building() {
    // Only the first run scene built is the replay; a later build must not reset the generator or
    // the frame count.
    if (started_ || tree_.building_scene_name() != k_run_scene) return;
    // The viewport, the save values and the held input were set before; the random state goes last, just
    // before the first node of the run is made, where the recorder took it.
    engine::Viewport::get().set_size({log_.frame_width, engine::k_frame_height});
    G().SCREEN_SIZE = engine::screen_size();
    engine::rng().set_state(log_.random);
    started_ = true;
    start_frame_ = tree_.frame_count();
}

void RunReplayer::feed() {
    if (!started_) return;
    // The number of the frame about to run: with a start at 100 and a count of 130, inputs up to
    // frame 31 are due. The loop stops at the first later one, so it relies on the log's inputs
    // being in frame order.
    const auto due = static_cast<std::int64_t>(tree_.frame_count() + 1 - start_frame_);
    feeding_ = true;
    while (next_ < log_.inputs.size() && log_.inputs[next_].frame <= due) {
        const RunInput& in = log_.inputs[next_++];
        // A clone is pushed, so the log's own event is not the one handed to the tree.
        if (in.event)
            tree_.push_input(in.event->clone());
        else
            tree_.notify_all(in.notification);
    }
    feeding_ = false;
}

bool RunReplayer::control(const engine::InputEvent& e) {
    if (pressed_key(e, "Escape")) tree_.quit();
    // Ignored once the replay has finished, so the last picture stays paused.
    if (pressed_key(e, "Space") && !finished()) {
        paused_ = !paused_;
        apply_speed();
    }
    if (pressed_key(e, "F")) {
        fast_ = !fast_;
        apply_speed();
    }
    // Returned for the control keys and for other input alike, which keeps the person's input out
    // of the run.
    return false;
}

void RunReplayer::apply_speed() {
    // Pause wins over speed: F pressed while paused only flips `fast_`, which takes effect when
    // the replay resumes.
    if (app_) app_->time_scale = paused_ ? 0.0 : (fast_ ? k_fast_speed : 1.0);
    if (state_changed) state_changed();
}

}  // namespace quorvel
