#pragma once
// What the run's root offers the item spawners it adds as its children.

#include <string>

namespace quorvel {

/// The run's root as its item spawners see it: the pending request and the calls they make back.
class ItemSpawnerHost {
  public:
    virtual ~ItemSpawnerHost() = default;
    /// The type of the pending item request ("Underpants", "Bonuses", "Bombs"); "" for none.
    virtual std::string get_need_item_type() const = 0;
    /// The name of the pending item request (a kind's name or "Random"); "" for none.
    virtual std::string get_need_item_name() const = 0;
    /// A rush rocket is done: it flew past the screen, or it burst while the player lives.
    virtual void rush_rocket_deleted() = 0;
    /// A chasing bomb lived out its life outside a bomb invasion: the dodge earns points.
    virtual void add_points_for_chasing_bomb() = 0;
    /// A standard bomb lived out its life outside a bomb invasion: the dodge earns points.
    virtual void add_points_for_standard_bomb() = 0;
    /// Counts one more of a statistic (`TOTAL_...`), unless the run has already been banked.
    virtual void count_statistic(int& counter) = 0;
    /// Saves mid-run (a first sighting was just recorded), keeping a live run's score in the saved total.
    virtual void interim_save() = 0;
};

}  // namespace quorvel
