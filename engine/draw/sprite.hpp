#pragma once
// A picture drawn at its unit size, centred or not, with an offset, flips and an optional sheet frame.

#include <memory>

#include "engine/draw/node_2d.hpp"
#include "engine/draw/texture.hpp"

namespace engine {

/// Draws one texture (or one cell of a sheet of frames).
class Sprite : public Node2D {
    QV_DUPLICABLE(Sprite)
  public:
    /// A sprite with no picture.
    explicit Sprite(std::string name = "Sprite") : Node2D(std::move(name)) {}

    /// The picture; null draws nothing.
    std::shared_ptr<Texture> texture;
    /// True: the picture's centre sits on the node's position; false: its top-left corner.
    bool centered = true;
    /// Shift of the picture in the node's units.
    Vec2 offset;
    /// Mirrors the picture left to right.
    bool flip_h = false;
    /// Mirrors the picture top to bottom.
    bool flip_v = false;
    /// Columns of a sheet of frames.
    int hframes = 1;
    /// Rows of a sheet of frames.
    int vframes = 1;
    /// The sheet cell drawn, counted row by row.
    int frame = 0;
    /// Draws only `region_rect` (in the picture's units) when true.
    bool region_enabled = false;
    /// The part of the picture drawn when `region_enabled`.
    Rect2 region_rect;

    /// Loads the picture from a resource path.
    void set_texture_path(std::string_view path);
    /// The drawn rectangle in the node's units.
    Rect2 get_rect() const;
    void draw(Canvas& canvas) override;
};

}  // namespace engine
