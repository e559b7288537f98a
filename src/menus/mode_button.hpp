#pragma once
// ModeButton: a game-mode button of the chooser; its icon sinks a little while it is held.

#include <string>

#include "engine/ui/texture_button.hpp"

namespace quorvel {

/// A mode button named after its mode ("STORY" ...), with the children "Name" (caption) and "Icon".
class ModeButton : public engine::TextureButton {
  public:
    /// A mode button for `mode`, in the group "gm_buttons".
    explicit ModeButton(std::string mode);

    /// Scale of the icon while held.
    float pressed_icon_scale = 0.95f;

    void ready() override;

  private:
    void set_icon_scale(float s);
};

}  // namespace quorvel
