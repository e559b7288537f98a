#pragma once
// The run's smoke layer: drifting puffs tinted by the background's published colour.

#include "engine/draw/parallax_layer.hpp"

namespace quorvel {

/// A parallax layer of smoke, shown only when the background sits in the run scene.
class SmokeParallax : public engine::ParallaxLayer {
    QV_DUPLICABLE(SmokeParallax)
  public:
    /// Opacity of the smoke over the background.
    static constexpr float k_opacity = 0.9f;

    /// A smoke layer named "SmokeParallax".
    explicit SmokeParallax(std::string name = "SmokeParallax");

    void ready() override;
    void process(double dt) override;
};

}  // namespace quorvel
