#pragma once
// The Van scene's animation player: copies start empty, because animations drive the nodes of one scene.

#include "engine/core/animation_player.hpp"

namespace quorvel {

/// An animation player that can sit in a scene template; the live copy fills its own animations.
class VanAnimationPlayer : public engine::AnimationPlayer {
    QV_DUPLICABLE(VanAnimationPlayer)
  public:
    /// An empty player named "AnimationPlayer".
    explicit VanAnimationPlayer(std::string name = "AnimationPlayer")
        : engine::AnimationPlayer(std::move(name)) {}
    /// A copy keeps the name and none of the animations: their tracks point at the original's nodes.
    VanAnimationPlayer(const VanAnimationPlayer& other) : engine::AnimationPlayer(other.get_name()) {}
};

}  // namespace quorvel
