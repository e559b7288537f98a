#pragma once
// A bar filled from the left by the value's share of the range, with an optional percentage.

#include "engine/ui/range.hpp"

namespace engine {

/// Draws the styles "bg" and "fg" (theme group "ProgressBar"); `self_modulate` tints it.
class ProgressBar : public Range {
    QV_DUPLICABLE(ProgressBar)
  public:
    /// A bar that ignores touches.
    explicit ProgressBar(std::string name = "ProgressBar");

    /// Shows the percentage over the bar.
    bool percent_visible = true;
    /// Colour the fill is tinted with.
    Color fill_color{1.0f, 1.0f, 1.0f, 1.0f};

    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "ProgressBar"; }
    void draw(Canvas& canvas) override;

  private:
    std::string percent_text_;
};

}  // namespace engine
