#pragma once
// WatchAdButton: a button that offers the rewarded advert. It stays out of sight and out of reach until the
// first game has been played, and it keeps drawing the eye with a short attention animation.

#include <string>

#include "engine/ui/texture_button.hpp"

namespace engine {
class AnimationPlayer;
}

namespace quorvel {

/// A watch-an-advert button of the shop; its press opens the reward panel through the main menu.
class WatchAdButton : public engine::TextureButton {
  public:
    /// A button named `name` (the shop names its three "WatchAdButton").
    explicit WatchAdButton(std::string name = "WatchAdButton");

    /// The name of the attention animation on the child "AnimationPlayer".
    static constexpr const char* k_attention = "woop-woop";
    /// Scale of the button while a finger holds it.
    float press_scale = 0.9f;

    /// True when the button may be seen and pressed: the first game has been played.
    static bool is_offered();

    void ready() override;

  private:
    void _on_button_down();
    void _on_button_up();

    engine::AnimationPlayer* attention_ = nullptr;
};

}  // namespace quorvel
