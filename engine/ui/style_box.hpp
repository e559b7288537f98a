#pragma once
// How a control's box is drawn: a flat colour with border and rounded corners, or a stretched picture.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/draw/canvas.hpp"
#include "engine/draw/texture.hpp"

namespace engine {

/// A box look; `draw` fills a rectangle with it.
struct StyleBox {
    /// What the box is made of.
    enum class Kind { Empty, Flat, Texture };

    Kind kind = Kind::Flat;                ///< empty, flat colour or picture
    Color bg_color{0.2f, 0.2f, 0.25f};     ///< fill of a flat box
    Color border_color{0.8f, 0.8f, 0.8f};  ///< border of a flat box
    float border_width = 0.0f;             ///< border thickness in pixels
    float corner_radius = 0.0f;            ///< rounding of a flat box's corners
    Vec2 shadow_offset;                    ///< shift of the shadow (none when `shadow_color` is transparent)
    Color shadow_color{0.0f, 0.0f, 0.0f, 0.0f};  ///< colour of the shadow under a flat box
    std::shared_ptr<Texture> texture;            ///< picture of a textured box
    float texture_margin = 0.0f;         ///< edge kept unstretched on each side of the picture (nine-patch)
    Color modulate;                      ///< tint of a textured box
    float content_margin_left = 8.0f;    ///< room between the box's left edge and its content
    float content_margin_top = 6.0f;     ///< room between the box's top edge and its content
    float content_margin_right = 8.0f;   ///< room between the box's right edge and its content
    float content_margin_bottom = 6.0f;  ///< room between the box's bottom edge and its content

    /// A flat box.
    static StyleBox flat(Color bg, float corner_radius = 0.0f, float border_width = 0.0f, Color border = {});
    /// A picture box with a nine-patch margin.
    static StyleBox textured(std::shared_ptr<Texture> texture, float margin = 0.0f);
    /// A box that draws nothing.
    static StyleBox empty();
    /// Draws the box over a rectangle.
    void draw(Canvas& canvas, const Rect2& rect) const;
    /// The smallest size that holds the content margins.
    Vec2 minimum_size() const {
        return {content_margin_left + content_margin_right, content_margin_top + content_margin_bottom};
    }
    /// The content rectangle inside a box rectangle.
    Rect2 content_rect(const Rect2& rect) const;
};

}  // namespace engine
