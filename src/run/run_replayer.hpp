#pragma once
// Plays a run log back: the run starts from the state the log holds and gets exactly the inputs it lists,
// while a person's own input is kept out (except the replay's keys in a window).

#include <cstdint>
#include <functional>
#include <string>

#include "run/run_log.hpp"

namespace engine {
class App;
class SceneTree;
}  // namespace engine

namespace quorvel {

/// Feeds a run log into the run scene, frame by frame.
class RunReplayer {
  public:
    /// Why a log cannot be replayed by this build (another version, an unknown mode); empty when it can.
    static std::string refusal(const RunLog& log);
    /// Puts the game in the state the log's run started from: the save values (never written to the
    /// player's save), the mode, the frame and what was held. Call before the run scene is built.
    static void apply_starting_state(const RunLog& log);

    /// Replays `log` in `app`; in a window Space pauses, F runs four times faster and Escape leaves.
    RunReplayer(engine::App& app, RunLog log);
    /// Replays `log` in a tree the caller steps: it calls `scene_building` from the tree's
    /// `before_scene_build`, then `feed` before and `after_frame` after each frame (the board's verifier).
    RunReplayer(engine::SceneTree& tree, RunLog log);
    RunReplayer(const RunReplayer&) = delete;
    RunReplayer& operator=(const RunReplayer&) = delete;

    /// The log being played.
    const RunLog& log() const { return log_; }
    /// Frames of the run played so far.
    std::int64_t frame() const;
    /// True once every frame of the log has been played.
    bool finished() const { return frame() >= log_.end_frame; }
    /// True while a window's replay stands still.
    bool paused() const { return paused_; }
    /// True while a window's replay runs fast.
    bool fast() const { return fast_; }

    /// How the replay's outcome differs from the one the log claims (score, frame of death); empty while it
    /// agrees or has not ended.
    const std::string& mismatch() const { return mismatch_; }

    /// Called when the replay pauses, goes on, changes speed or reaches its end (the badge follows it).
    std::function<void()> state_changed;

    /// Ticks of the replay per tick of real time while it runs fast.
    static constexpr double k_fast_speed = 4.0;

    /// Takes the log's random state as the run scene begins to be built.
    void scene_building();
    /// Queues the inputs due in the next frame.
    void feed();
    /// Notes the death, checks the digest, and at the end compares the outcome with the log's.
    void after_frame();
    /// The frame the replayed player died at; 0 while alive.
    std::int64_t death_frame() const { return death_frame_; }
    /// The score the replayed run banked at its death, or has now while it lives.
    std::int64_t score() const;
    /// True while the replay hands its inputs to the tree (a tree stepped by its caller lets only these
    /// through).
    bool feeding() const { return feeding_; }

  private:
    bool control(const engine::InputEvent& e);
    void apply_speed();
    void judge();

    engine::App* app_ = nullptr;
    engine::SceneTree& tree_;
    RunLog log_;
    std::size_t next_ = 0;
    std::uint64_t start_frame_ = 0;
    bool started_ = false;
    bool feeding_ = false;
    bool paused_ = false;
    bool fast_ = false;
    bool judged_ = false;
    std::int64_t death_frame_ = 0;
    std::int64_t score_ = 0;
    std::string mismatch_;
};

}  // namespace quorvel
