#pragma once
// A button drawn with a picture per state.

#include <memory>

#include "engine/ui/base_button.hpp"

namespace engine {

/// A button whose look is a picture for each state; it takes touches over its rectangle.
class TextureButton : public BaseButton {
    QV_DUPLICABLE(TextureButton)
  public:
    /// A button with no pictures.
    explicit TextureButton(std::string name = "TextureButton") : BaseButton(std::move(name)) {}

    std::shared_ptr<Texture> texture_normal;    ///< picture at rest
    std::shared_ptr<Texture> texture_pressed;   ///< picture while held (or toggled on)
    std::shared_ptr<Texture> texture_hover;     ///< picture under the pointer
    std::shared_ptr<Texture> texture_disabled;  ///< picture while disabled
    /// Stretch the picture over the rectangle instead of drawing it at its size.
    bool expand = false;
    /// Mirror the picture left to right.
    bool flip_h = false;
    /// Mirror the picture top to bottom.
    bool flip_v = false;

    /// The picture of the current state (falling back to the normal one).
    std::shared_ptr<Texture> current_texture() const;
    Vec2 get_minimum_size() const override;
    void draw(Canvas& canvas) override;
};

}  // namespace engine
