#pragma once
// StatisticsList: the lifetime counters, one row per counter, each row named after the global value it
// shows, under three headings.

#include <string>

#include "engine/ui/container.hpp"

namespace quorvel {

/// The list "StatisticsList": rows named after fields of G, each with a "Name" and a "Quantity" label, and
/// the headings "Survived", "Collected" and "Other".
class StatisticsList : public engine::HBoxContainer {
  public:
    /// An empty list named "StatisticsList".
    explicit StatisticsList(std::string name = "StatisticsList");

    /// Shows every row's counter as a whole number.
    void set_quantities();
    /// The translation key of a counter's name ("stats_total_und" for TOTAL_UNDERPANTS), empty for others.
    static std::string name_key(const std::string& field);

    void ready() override;

  private:
    void set_names();
};

}  // namespace quorvel
