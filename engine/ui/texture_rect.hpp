#pragma once
// A picture laid out as a control.

#include <memory>

#include "engine/ui/control.hpp"

namespace engine {

/// Draws a texture inside its rectangle, scaled or kept by its stretch mode.
class TextureRect : public Control {
    QV_DUPLICABLE(TextureRect)
  public:
    /// How the picture fills the rectangle.
    enum class StretchMode { Scale, Keep, KeepCentered, KeepAspect, KeepAspectCentered, KeepAspectCovered };

    /// A picture control that lets touches through.
    explicit TextureRect(std::string name = "TextureRect") : Control(std::move(name)) {
        mouse_filter = MouseFilter::Pass;
    }

    /// The picture.
    std::shared_ptr<Texture> texture;
    /// When false the control is never smaller than the picture.
    bool expand = false;
    /// How the picture fills the rectangle.
    StretchMode stretch_mode = StretchMode::Scale;
    /// Mirrors the picture left to right.
    bool flip_h = false;
    /// Mirrors the picture top to bottom.
    bool flip_v = false;

    Vec2 get_minimum_size() const override;
    void draw(Canvas& canvas) override;
};

/// A rectangle of one colour.
class ColorRect : public Control {
    QV_DUPLICABLE(ColorRect)
  public:
    /// A white rectangle that lets touches through.
    explicit ColorRect(std::string name = "ColorRect") : Control(std::move(name)) {
        mouse_filter = MouseFilter::Pass;
    }

    /// The fill colour.
    Color color;

    void draw(Canvas& canvas) override { canvas.draw_rect({{}, get_size()}, color); }
};

}  // namespace engine
