/*
 * Plays a run log in the live session and then gives the player's game back. The constructor wraps
 * the tree's input and notification handlers and adds frame hooks, all of which turn on whether a
 * replayer exists; watch creates it and end destroys it. The log's input is fed before a frame,
 * and after it the watch decides whether to stop. Leaving only sets a flag, so the teardown
 * happens in one place, after a frame.
 */
#include "run/run_watch.hpp"

#include "app/run_aids.hpp"
#include "engine/core/app.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/viewport.hpp"
#include "hud/replay_badge.hpp"
#include "run/run_recorder.hpp"
#include "scenes/scene_registry.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"
#include "state/save_file.hpp"

namespace quorvel {

namespace {

RunWatch* g_watch = nullptr;

// True for a fresh press only; releases and key repeats do not count, so holding Space toggles the
// pause once.
bool pressed_key(const engine::InputEvent& e, const char* name) {
    if (e.kind != engine::InputKind::Key) return false;
    const auto& k = static_cast<const engine::InputEventKey&>(e);
    return k.pressed && !k.echo && k.key == name;
}

}  // namespace

RunWatch::RunWatch(engine::App& app, RunRecorder& recorder, ReplayBadge& badge)
    : app_(app), tree_(app.tree()), recorder_(recorder), badge_(badge) {
    badge_.visible = false;
    tree_.before_scene_build.push_back([this] {
        if (replayer_) replayer_->scene_building();
    });
    // Outside a watch the tree's own handlers (the recorder's) go on as before.
    auto input = std::move(tree_.outside_input);
    // During a watch only input the replayer is feeding passes; other events go to person_input,
    // which answers false and so keeps them from the run. Without a watch the earlier handler
    // decides, and if there was none everything passes.
    tree_.outside_input = [this, input](const engine::InputEvent& e) {
        if (replayer_) return replayer_->feeding() || person_input(e);
        return !input || input(e);
    };
    auto notification = std::move(tree_.outside_notification);
    // Quit still passes during a watch; going back becomes a request to leave, and the rest is
    // held off unless the replayer is feeding.
    tree_.outside_notification = [this, notification](engine::Notification what) {
        if (!replayer_) return !notification || notification(what);
        if (replayer_->feeding()) return true;
        if (what == engine::Notification::GoBackRequest) leaving_ = true;
        return what == engine::Notification::QuitRequest;
    };
    app_.pre_frame_hooks.push_back([this] {
        if (replayer_) replayer_->feed();
    });
    app_.frame_hooks.push_back([this](double) { after_frame(); });
    g_watch = this;
}

RunWatch::~RunWatch() {
    if (g_watch == this) g_watch = nullptr;
}

RunWatch* RunWatch::active() {
    return g_watch;
}

// The checks that can fail come before the first change of state, so a false return leaves the
// session as it was.
bool RunWatch::watch(const std::string& log_bytes, std::string& why) {
    if (replayer_) {
        why = "a run is already playing";
        return false;
    }
    auto log = RunLog::decode(log_bytes, why);
    if (!log) {
        why = "the run log is unreadable: " + why;
        return false;
    }
    if (const std::string refusal = RunReplayer::refusal(*log); !refusal.empty()) {
        why = "this game cannot play the run: " + refusal;
        return false;
    }
    GlobalState& g = G();
    // The player's own state is on disk before the log's values take its place; the end reads it back.
    g.save_all();
    kept_mode_ = g.GAME_MODE;
    kept_frame_ = engine::Viewport::get().size();
    kept_autoplay_ = run_aids().autoplay;
    kept_invulnerable_ = run_aids().invulnerable;
    recorder_.leave_runs_out(true);
    run_aids() = {};
    run_aids().invulnerable = log->invulnerable;
    RunReplayer::apply_starting_state(*log);
    replayer_ = std::make_unique<RunReplayer>(tree_, std::move(*log));
    paused_ = fast_ = leaving_ = false;
    apply_speed();
    badge_.visible = true;
    tree_.set_paused(false);
    g.IS_GAME_PAUSED = false;
    tree_.change_scene(k_run_scene);
    engine::log_line("Watching a run of " + replayer_->log().mode);
    return true;
}

// The person's keys steer the replay itself: Space pauses, F runs fast, Escape leaves; nothing reaches the
// run.
bool RunWatch::person_input(const engine::InputEvent& e) {
    if (pressed_key(e, "Escape")) leaving_ = true;
    if (pressed_key(e, "Space") && !replayer_->finished()) {
        paused_ = !paused_;
        apply_speed();
    }
    if (pressed_key(e, "F")) {
        fast_ = !fast_;
        apply_speed();
    }
    return false;
}

// Pause wins over fast, yet fast_ is kept: after F, Space, Space the run goes on fast.
void RunWatch::apply_speed() {
    app_.time_scale = paused_ ? 0.0 : (fast_ ? RunReplayer::k_fast_speed : 1.0);
    using State = ReplayBadge::State;
    badge_.show_state(paused_ ? State::Paused : fast_ ? State::Fast : State::Playing);
}

void RunWatch::after_frame() {
    if (!replayer_) return;
    replayer_->after_frame();
    if (leaving_ || replayer_->finished() || !replayer_->mismatch().empty()) end();
}

void RunWatch::end() {
    if (!replayer_->mismatch().empty()) engine::log_line("The watched run strays: " + replayer_->mismatch());
    // From here the hooks treat the session as unwatched, so releasing the keys and building the
    // menu no longer involve the replayer. The mismatch text has to be read before this.
    replayer_.reset();
    paused_ = fast_ = leaving_ = false;
    app_.time_scale = 1.0;
    badge_.visible = false;
    engine::Input::get().release_all();
    run_aids().autoplay = kept_autoplay_;
    run_aids().invulnerable = kept_invulnerable_;
    GlobalState& g = G();
    g.save_file().read_only = false;
    g.loading();
    engine::Translations::get().set_locale(g.LANGUAGE);
    // Set after the load and before the difficulty, so that the difficulty is set with the
    // player's own mode in place.
    g.GAME_MODE = kept_mode_;
    D().set_difficulty();
    engine::Viewport::get().set_size(kept_frame_);
    recorder_.leave_runs_out(false);
    tree_.set_paused(false);
    g.IS_GAME_PAUSED = false;
    tree_.change_scene(k_start_scene);
}

}  // namespace quorvel
