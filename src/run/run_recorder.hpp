#pragma once
// Records each run of the session as a run log: the state it started from and every input it received.

#include <cstdint>
#include <optional>
#include <string>

#include "run/run_log.hpp"

namespace engine {
class App;
class SceneTree;
}  // namespace engine

namespace quorvel {

/// Watches the tree for runs; writes the first one to a file when asked, and keeps the best run of each mode.
class RunRecorder {
  public:
    /// Where the recorder writes and what it keeps.
    struct Setup {
        std::string record_path;  ///< --record FILE.qrun: the log of the session's first run; empty for none
        bool keep_best = true;    ///< keep the best run of each mode in the data folder
        bool aided = false;       ///< a test aid plays (pilot, invulnerability): never kept as a best run
        bool invulnerable = false;  ///< hazards cannot kill: the logs say so, and no board takes them
    };

    RunRecorder(engine::App& app, Setup setup);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// The file of the best run of a mode in the data folder.
    static std::string best_run_path(const std::string& mode);
    /// The log of the run that banked `score`, for a board that replays what is posted to it: the run on
    /// screen when it died with that score (as far as it has been played), else this session's last run,
    /// else a best run kept in the data folder; "" when none of this version did (the score then goes
    /// without its run) or no recorder runs.
    static std::string log_of_score(std::int64_t score);
    /// Why the --record file could not be written; empty when it was (or none was asked for).
    const std::string& record_error() const { return record_error_; }
    /// True once the first run has ended and its log was written (or none was asked for).
    bool first_run_done() const { return first_done_; }
    /// While set, runs that begin are not recorded (a watched run is someone else's).
    void leave_runs_out(bool on) { leaving_out_ = on; }

    /// The state a run starts from as the game holds it now: the random state, the mode, the frame, the
    /// save values, what is held; for a recorder and for tests.
    static RunLog starting_state();
    /// A digest of what the run has come to: the score, the player's place, the live items and the random
    /// state (which every draw moves), for the log's checkpoints.
    static std::uint32_t state_digest(const engine::SceneTree& tree);

  private:
    void scene_building();
    void scene_changed(const std::string& name);
    void record(RunInput input);
    void after_frame();
    void finish();
    void keep_best(const RunLog& log);

    engine::App& app_;
    engine::SceneTree& tree_;
    Setup setup_;
    std::optional<RunLog> next_;     // the state taken as the run scene began to be built
    std::optional<RunLog> current_;  // the run being recorded
    std::optional<RunLog> last_;     // the session's last finished run
    std::uint64_t start_frame_ = 0;
    bool first_done_ = false;
    bool leaving_out_ = false;
    std::string record_error_;
};

}  // namespace quorvel
