#pragma once
// What the Van fight needs of the run's root, "Main", when it is its parent.

namespace quorvel {

/// The run's root as the Van sees it: the handlers of its two events and the end of the fight.
class VanFightHost {
  public:
    virtual ~VanFightHost() = default;
    /// The Van has finished arriving (connected to its `van_spawned`).
    virtual void _on_VanTesting_spawned() = 0;
    /// The Van was beaten for the first time (connected to its `van_defeated`).
    virtual void _on_VanTesting_defeated() = 0;
    /// The Van has been leaving for 3 s: the fight is over.
    virtual void stop_van_fight() = 0;
};

}  // namespace quorvel
