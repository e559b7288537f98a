#pragma once
// What the main menu needs of the rewarded-advert panel: its choices out, the advert's progress in.

#include <string>

#include "engine/core/signal.hpp"

namespace quorvel {

/// The panel "Panels/Reward" that offers a rewarded advert; the main menu drives the advert itself.
class RewardPanelBase {
  public:
    virtual ~RewardPanelBase() = default;
    /// Raised when the player asks to watch the advert.
    engine::Signal<> start_ad_loading;
    /// Raised when the player leaves while the advert loads (or failed, or must wait).
    engine::Signal<> stop_ad_loading;
    /// Shows a state: "description", "loading", "success", "error", "exited" or "try_later".
    virtual void showing(const std::string& state) = 0;
    /// Opens the panel from wherever the player is, in its description state.
    virtual void open() { showing("description"); }
};

}  // namespace quorvel
