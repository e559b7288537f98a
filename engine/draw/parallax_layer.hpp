#pragma once
// One layer of a parallax background: it moves by a share of the scroll and may repeat.

#include "engine/draw/node_2d.hpp"

namespace engine {

/// A child of `ParallaxBackground` that scrolls at `motion_scale` of the camera's speed.
class ParallaxLayer : public Node2D {
    QV_DUPLICABLE(ParallaxLayer)
  public:
    /// A layer that scrolls with the camera.
    explicit ParallaxLayer(std::string name = "ParallaxLayer") : Node2D(std::move(name)) {}

    /// Share of the scroll this layer follows (0 stays still, 1 moves with the world).
    Vec2 motion_scale{1.0f, 1.0f};
    /// Extra shift of this layer.
    Vec2 motion_offset;
    /// Size after which the layer's content repeats (0 does not repeat).
    Vec2 motion_mirroring;
    /// The layer's position and scale before scrolling (taken when it enters the tree).
    Vec2 base_position;
    /// The layer's scale before scrolling.
    Vec2 base_scale{1.0f, 1.0f};

    /// Moves the layer for a scroll offset, a zoom scale and the screen's anchor.
    void set_base_offset_and_scale(Vec2 offset, float scale, Vec2 screen_offset);
    Vec2 get_mirroring() const override { return motion_mirroring * scale; }
    void enter_tree() override;

  private:
    bool base_taken_ = false;
};

}  // namespace engine
