#pragma once
// A background layer whose parallax layers scroll with the camera at their own rates.

#include "engine/draw/canvas_layer.hpp"

namespace engine {

/// A canvas layer (index -100) that scrolls its `ParallaxLayer` children by the camera's movement.
class ParallaxBackground : public CanvasLayer {
    QV_DUPLICABLE(ParallaxBackground)
  public:
    /// A background layer behind the world.
    explicit ParallaxBackground(std::string name = "ParallaxBackground");

    /// The scroll; follows the current camera when there is one, otherwise set by the game.
    Vec2 scroll_offset;
    /// Added to the scroll.
    Vec2 scroll_base_offset;
    /// Multiplies the scroll.
    Vec2 scroll_base_scale{1.0f, 1.0f};
    /// When true the layers keep their size whatever the camera's zoom.
    bool scroll_ignore_camera_zoom = false;

    /// Places every parallax layer for the current scroll.
    void update_layers();
    void prepare_draw() override;
};

}  // namespace engine
