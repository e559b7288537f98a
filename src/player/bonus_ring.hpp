#pragma once
// A ring picture that fills clockwise from the top as its value rises, like a radial progress gauge.

#include "engine/draw/sprite.hpp"

namespace quorvel {

/// The ring of the shield or the magnet: the picture shows only the part its fill has reached.
class BonusRing : public engine::Sprite {
    QV_DUPLICABLE(BonusRing)
  public:
    /// A ring named `name`, empty.
    explicit BonusRing(std::string name = "BonusRing") : engine::Sprite(std::move(name)) {}

    /// Fill at which nothing shows.
    double min_value = 0.0;
    /// Fill at which the whole ring shows.
    double max_value = 100.0;
    /// Current fill.
    double value = 0.0;

    /// Share of the ring shown, 0 to 1.
    double fill_ratio() const;
    void draw(engine::Canvas& canvas) override;
};

}  // namespace quorvel
