#pragma once
// What the HUD needs of the run's root, "Main", when it is its parent.

namespace quorvel {

/// The run's root as the HUD sees it: banking the run before it is left, and the doubler's reset.
class RunHudHost {
  public:
    virtual ~RunHudHost() = default;
    /// Banks the run's score and cash once; called just before the run scene is left.
    virtual void add_cash_and_save_score() = 0;
    /// Sets the product of the active doublers (`mult_for_reset`) back to 1 when the doubler display ends.
    virtual void reset_mult_for_reset() = 0;
};

}  // namespace quorvel
