#pragma once
// SIGTERM and SIGINT ask the game to quit as its own Exit does, so the save and the report are written.

namespace engine {

/// The termination signals, turned into a request the main loop answers between frames.
class QuitSignal {
  public:
    /// From now on SIGTERM and SIGINT set the request instead of killing the process; a second SIGINT while
    /// the game quits ends it at once, for a player whose quit hangs.
    static void install();
    /// True once a termination signal arrived.
    static bool received();
};

}  // namespace engine
