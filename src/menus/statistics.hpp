#pragma once
// Statistics: the panel with the lifetime counters.

#include <string>

#include "engine/core/signal.hpp"
#include "menus/sliding_panel.hpp"

namespace quorvel {

class StatisticsList;

/// The panel "Statistics" of the main menu's panel layer, holding the "StatisticsList".
class Statistics : public SlidingPanel {
  public:
    /// A hidden panel named "Statistics".
    explicit Statistics(std::string name = "Statistics");

    /// Slides in with the counters brought up to date.
    void showing() override;
    /// Shows the panel when hidden, hides it when shown.
    void moving() { move(); }
    /// The list of counters.
    StatisticsList* list() const { return list_; }

    void ready() override;

  private:
    void _on_Exit_pressed();

    StatisticsList* list_ = nullptr;
};

}  // namespace quorvel
