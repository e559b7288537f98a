#pragma once
// The drawn beam of the laser divider: an aiming line, a solid core and an additive glow, all as long as the
// laser asks.

#include <memory>

#include "engine/draw/node_2d.hpp"
#include "engine/draw/texture.hpp"

namespace quorvel {

/// The beam graphic "Beam": it runs along +x from its root at the origin, centred on y = 0.
class LaserBeam : public engine::Node2D {
    QV_DUPLICABLE(LaserBeam)
  public:
    /// A beam named "Beam" with nothing showing.
    explicit LaserBeam(std::string name = "Beam");

    /// The core picture, stretched along the beam (it only changes across its height).
    std::shared_ptr<engine::Texture> core_texture;
    /// The thin aiming line shown before the beam grows.
    std::shared_ptr<engine::Texture> warning_texture;

    /// Length of the beam in this node's units; the laser sets it to the screen diagonal.
    float width = 0.0f;
    /// Height of the full beam in this node's units (the laser scales it with the screen).
    float height = 72.0f;
    /// Height of the aiming line in this node's units.
    float warning_height = 24.0f;
    /// Share of the full height the core shows now (animated; 0 hides it).
    float thickness = 0.0f;
    /// Opacity of the additive glow around the core (animated).
    float glow = 0.0f;
    /// Opacity of the aiming line (animated).
    float warning = 0.0f;
    /// How much taller than the core the glow spreads.
    float glow_spread = 2.6f;
    /// How far the glow's brightness wavers, as a share of it.
    float flicker_depth = 0.25f;
    /// Waver cycles per second of the glow.
    float flicker_rate = 9.0f;
    /// With reduced flashing, the most the drawn glow and aiming line change per second, so neither strobes.
    float steady_change_rate = 2.0f;

    /// True when any part of the beam shows.
    bool is_showing() const { return thickness > 0.0f || glow > 0.0f || warning > 0.0f; }
    /// The glow's opacity as drawn (it trails `glow` when flashing is reduced).
    float drawn_glow() const;
    /// The aiming line's opacity as drawn (it trails `warning` when flashing is reduced).
    float drawn_warning() const;

    void ready() override;
    void process(double dt) override;
    void draw(engine::Canvas& canvas) override;

  private:
    double phase_ = 0.0;
    float shown_glow_ = 0.0f;
    float shown_warning_ = 0.0f;
};

}  // namespace quorvel
