#pragma once
// What the player needs of the run's root, "Main", when it is its parent.

namespace quorvel {

/// The run's root as the player sees it: the dodge reward and the way to score it.
class PlayerHost {
  public:
    virtual ~PlayerHost() = default;
    /// Adds points to the run and runs every check that depends on the score.
    virtual void add_points(int value) = 0;
    /// Points a dodge is worth before the multiplier.
    virtual int get_points_for_dodge() const = 0;
};

}  // namespace quorvel
