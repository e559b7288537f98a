#pragma once
// "TotalColor": one colour multiplied into everything its draw layer holds.

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"

namespace quorvel {

/// Tints its draw layer as a whole (the layer's modulate), leaving each item's own modulate to its owner; the
/// HUD dims its layers with it during the flex effect.
class RunHudTint : public engine::Node {
    QV_DUPLICABLE(RunHudTint)
  public:
    /// A white (neutral) tint named "TotalColor".
    explicit RunHudTint(std::string name = "TotalColor");

    /// Sets the colour and applies it at once.
    void set_color(engine::Color c);
    /// The colour.
    engine::Color get_color() const { return color_; }

    void ready() override;

  private:
    void apply() const;

    engine::Color color_;
};

}  // namespace quorvel
