#pragma once
// FocusMute: quiets the game while its window is in the background, when the player asks for it.

#include "engine/core/node.hpp"

namespace quorvel {

/// The autoload "FocusMute": on focus loss with `G.MUTE_ON_FOCUS_LOSS` it turns the master bus down to
/// silence, and back up when the focus returns. It uses the bus volume, not its mute, so an advert's own
/// muting is left alone.
class FocusMute : public engine::Node {
  public:
    /// A node named "FocusMute".
    explicit FocusMute(std::string name = "FocusMute");

    /// True while this node holds the game silent.
    bool is_muting() const { return muting_; }

    void notification(engine::Notification what) override;

  private:
    bool muting_ = false;
    double volume_before_ = 0.0;
};

}  // namespace quorvel
