#pragma once
// Boxes and pictures for layouts: a styled panel, a picture, a plain colour.

#include <memory>
#include <string>

#include "engine/ui/control.hpp"

namespace engine {

/// A box drawn with a named theme style ("Panel/panel" unless `style` names another).
class Panel : public Control {
    QV_DUPLICABLE(Panel)
  public:
    /// A panel with the theme's panel style.
    explicit Panel(std::string name = "Panel") : Control(std::move(name)) {}

    /// Name of the theme style to draw with; empty uses "Panel/panel".
    std::string style;

    const char* theme_type() const override { return "Panel"; }
    void draw(Canvas& canvas) override;
};

}  // namespace engine
