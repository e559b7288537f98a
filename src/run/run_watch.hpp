#pragma once
// Watching a downloaded run inside the session: the run scene plays its log as a replay (the badge says so,
// the person's own input is kept out but for the replay's keys), and when it ends, or on Escape or back,
// the player's own save, mode and frame come back with the menu.

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "run/run_replayer.hpp"

namespace engine {
class App;
class SceneTree;
}  // namespace engine

namespace quorvel {

class ReplayBadge;
class RunRecorder;

/// Plays run logs in the running game, one at a time.
class RunWatch {
  public:
    /// Watches in `app`; the recorder is told to leave watched runs out, the badge (an autoload) shows while
    /// one plays. Both must outlive the watch.
    RunWatch(engine::App& app, RunRecorder& recorder, ReplayBadge& badge);
    ~RunWatch();
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    /// The session's watch; null where the game plays no runs in it (a --replay session, a test's tree).
    static RunWatch* active();
    /// Starts playing a log; false with `why` filled when this game cannot play it.
    bool watch(const std::string& log_bytes, std::string& why);
    /// True while a run plays.
    bool watching() const { return replayer_ != nullptr; }

  private:
    bool person_input(const engine::InputEvent& e);
    void after_frame();
    void apply_speed();
    void end();

    engine::App& app_;
    engine::SceneTree& tree_;
    RunRecorder& recorder_;
    ReplayBadge& badge_;
    std::unique_ptr<RunReplayer> replayer_;
    // What the watch puts aside and gives back.
    std::string kept_mode_;
    engine::Vec2 kept_frame_;
    bool kept_autoplay_ = false;
    bool kept_invulnerable_ = false;
    bool paused_ = false;
    bool fast_ = false;
    bool leaving_ = false;
};

}  // namespace quorvel
