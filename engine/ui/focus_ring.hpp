#pragma once
// The ring around the keyboard focus: a rounded outline a little larger than the control, breathing gently.

#include "engine/draw/canvas_item.hpp"

namespace engine {

class FocusNavigator;

/// Draws a pulsing rounded outline around the navigator's focus while the ring is visible.
class FocusRing : public CanvasItem {
  public:
    /// A ring that follows no navigator yet.
    explicit FocusRing(std::string name = "FocusRing") : CanvasItem(std::move(name)) {}

    /// The navigator whose focus it outlines (set by the navigator).
    FocusNavigator* navigator = nullptr;
    /// Colour of the bright stroke.
    Color color{1.0f, 0.86f, 0.36f, 1.0f};
    /// Colour of the dark stroke under it, so the ring reads on light and dark plates alike.
    Color shadow_color{0.16f, 0.1f, 0.3f, 0.55f};
    /// Stroke width in units of a 1080-unit-high frame.
    float width = 7.0f;
    /// Room between the control and the ring at the pulse's smallest, in the same units.
    float margin = 6.0f;
    /// How much further out the ring breathes at the pulse's largest, in the same units.
    float pulse_reach = 6.0f;
    /// Seconds of one breath.
    float pulse_period = 1.2f;
    /// Largest corner rounding, in the same units.
    float max_corner = 80.0f;

    /// The pulse now, 0 (smallest, dimmest) to 1 (largest, brightest).
    float pulse() const;
    /// The rectangle the ring's outer edge follows now, in frame coordinates (empty when hidden).
    Rect2 ring_rect() const;

    void ready() override;
    void process(double dt) override;
    void draw(Canvas& canvas) override;

  private:
    float scale() const;
    void draw_outline(Canvas& canvas, const Rect2& r, float stroke, Color c) const;
    double time_ = 0.0;
};

}  // namespace engine
