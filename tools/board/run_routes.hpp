#pragma once
// Posted runs: a score posted with its run log, which the server replays on the game's own simulation and
// stores only when the replay reaches the claimed score; and the download of a verified entry's log, so
// that players can watch the best runs.

#include <cstddef>

#include "board_routes.hpp"

namespace quorvel {
class RunVerifier;
}

namespace board {

/// Largest run log a post may carry: an hour of play with a finger dragging every frame fits.
constexpr size_t k_max_run_log = 512 * 1024;
/// Largest body of a run post: the log and the few short fields beside it.
constexpr size_t k_max_run_body = k_max_run_log + 8 * 1024;

/// Adds the run routes to a board's routes.
class RunRoutes {
  public:
    /// Adds the download of verified runs and, with a verifier, the post of runs; the verifier must outlive
    /// the routes and is only used on their verifier lane, one replay at a time.
    static void add(BoardRoutes& routes, quorvel::RunVerifier* verifier);
};

}  // namespace board
