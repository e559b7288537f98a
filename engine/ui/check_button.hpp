#pragma once
// An on/off switch with a caption.

#include "engine/ui/button.hpp"

namespace engine {

/// A toggle button drawn as a sliding switch after its caption.
class CheckButton : public Button {
    QV_DUPLICABLE(CheckButton)
  public:
    /// A switch that is off.
    explicit CheckButton(std::string name = "CheckButton");

    Vec2 get_minimum_size() const override;
    void draw(Canvas& canvas) override;
};

}  // namespace engine
