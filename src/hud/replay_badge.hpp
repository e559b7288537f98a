#pragma once
// The badge over a replayed run: it says that the run on the screen is a replay, and how it is playing.

#include "engine/draw/canvas_layer.hpp"

namespace engine {
class Label;
}

namespace quorvel {

/// A layer above everything with one line of text about the replay.
class ReplayBadge : public engine::CanvasLayer {
  public:
    ReplayBadge();

    /// How the replay is playing.
    enum class State { Playing, Paused, Fast, Over };
    /// Shows the line for a state.
    void show_state(State state);
    /// The label the line is written on (filled by the builder).
    engine::Label* label = nullptr;
};

}  // namespace quorvel
