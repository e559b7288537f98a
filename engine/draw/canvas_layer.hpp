#pragma once
// A draw layer by index: its children draw together, above lower layers, and never follow the camera.

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"

namespace engine {

/// A layer of drawing; the world is layer 0 and layers with a higher index draw on top.
class CanvasLayer : public Node {
    QV_DUPLICABLE(CanvasLayer)
  public:
    /// A layer at index 1.
    explicit CanvasLayer(std::string name = "CanvasLayer") : Node(std::move(name)) {}

    /// Draw order among layers; the world draws at 0 before layers of the same index.
    int layer = 1;
    /// Offset of the whole layer in frame pixels.
    Vec2 offset;
    /// Rotation of the whole layer in radians.
    float rotation = 0.0f;
    /// Scale of the whole layer.
    Vec2 scale{1.0f, 1.0f};
    /// A hidden layer draws nothing.
    bool visible = true;
    /// A colour multiplied into everything the layer draws, on top of each item's own modulate.
    Color modulate;

    /// The transform from layer coordinates to frame pixels.
    virtual Transform2D get_transform() const { return Transform2D::from_parts(offset, rotation, scale); }
    /// Called by the renderer just before the layer is drawn (parallax follows the camera here).
    virtual void prepare_draw() {}
};

}  // namespace engine
