#pragma once
// Replays posted run logs on the game's own simulation, headless, to learn the score a run really reached.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quorvel {

/// A headless game made once (save, tables, pictures' sizes, the run scene), then used for one replay after
/// another. The game's state is the process's, so one verifier serves one thread; a server that verifies on
/// several cores runs a process per core.
class RunVerifier {
  public:
    /// What the verifier may spend and take.
    struct Limits {
        /// CPU time one replay may use.
        double cpu_seconds = 1.0;
        /// Longest run taken: an hour, past any mode's plausible run.
        std::int64_t max_frames = 60 * 60 * 60;
        /// Refuse runs played with --invulnerable (a board always does).
        bool refuse_invulnerable = true;
        /// Refuse runs that banked no score (off only to time long runs).
        bool require_death = true;
    };
    /// How a replay turned out.
    enum class Verdict { Verified, Mismatch, Refused };
    /// The outcome of one verification.
    struct Outcome {
        Verdict verdict = Verdict::Refused;
        std::int64_t replayed_score = 0;  ///< the score the replay reached (0 when it was refused)
        std::string reason;               ///< why it was refused or did not match; empty when verified
        double cpu_seconds = 0.0;         ///< CPU time the replay took
        std::string mode;                 ///< the run's game mode
    };

    /// Sets the game up in `scratch_dir` (its save never leaves that folder).
    RunVerifier(const std::string& scratch_dir, Limits limits);
    ~RunVerifier();
    RunVerifier(const RunVerifier&) = delete;
    RunVerifier& operator=(const RunVerifier&) = delete;

    /// Replays a log and compares its banked score with `claimed_score`.
    Outcome verify(std::string_view log_bytes, std::int64_t claimed_score);

  private:
    struct Game;
    std::unique_ptr<Game> game_;
    Limits limits_;
};

}  // namespace quorvel
