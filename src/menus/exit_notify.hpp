#pragma once
// ExitNotify: the notice that one more back request leaves the game; the last one saves and quits.

#include <string>

#include "engine/draw/canvas_layer.hpp"

namespace engine {
class AnimationPlayer;
class Label;
}  // namespace engine

namespace quorvel {

/// A layer "ExitNotify" holding the notice "Frame/Plate/Label" and an "AnimationPlayer" with "notify".
class ExitNotify : public engine::CanvasLayer {
  public:
    /// A notice layer named "ExitNotify".
    explicit ExitNotify(std::string name = "ExitNotify");

    /// Back requests needed to quit.
    int max_press_q = 2;
    /// Back requests counted since the notice last went.
    int press_q = 0;

    /// Counts one back request: the one before the limit shows the notice, the limit saves and quits.
    void show();
    /// Puts the count back, stops the notice and makes its text clear.
    void hiding();
    /// Puts the count back to zero.
    void reset_counter() { press_q = 0; }
    /// Sets how many back requests quit.
    void set_max_press_q(int n) { max_press_q = n; }

    void ready() override;

  private:
    void _on_AnimationPlayer_animation_finished(const std::string& name);

    engine::Label* label_ = nullptr;
    engine::AnimationPlayer* animation_ = nullptr;
};

}  // namespace quorvel
