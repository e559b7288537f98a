#pragma once
// The Van's face: the blinker of the character figure, in a form the Van template can be copied with.

#include "player/blinking_sprite.hpp"

namespace quorvel {

/// The face sprite on the Van's body: blinks on "default", shows "panic" and "defeat" on the "defeat" frames.
class VanFace : public BlinkingSprite {
    QV_DUPLICABLE(VanFace)
  public:
    /// A face named "Face".
    explicit VanFace(std::string name = "Face") : BlinkingSprite(std::move(name)) {}
};

}  // namespace quorvel
