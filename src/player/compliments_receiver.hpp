#pragma once
// Whatever shows the run's remarks; the player connects its `show_compliment` event to it at start.

#include <string>

namespace quorvel {

/// The remarks area of the run's interface, as the player sees it.
class ComplimentsReceiver {
  public:
    virtual ~ComplimentsReceiver() = default;
    /// Shows a remark of a type, with the points it earned (0 for none).
    virtual void show_compliment(const std::string& type, int points) = 0;
};

}  // namespace quorvel
