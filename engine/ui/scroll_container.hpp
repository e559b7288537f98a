#pragma once
// A clipped window onto one larger child, scrolled by dragging (with inertia) or by the wheel.

#include "engine/core/signal.hpp"
#include "engine/ui/container.hpp"

namespace engine {

/// Shows part of its first child control; a drag anywhere on it (even one started on a button) scrolls.
class ScrollContainer : public Container {
    QV_DUPLICABLE(ScrollContainer)
  public:
    /// A vertical scroll area.
    explicit ScrollContainer(std::string name = "ScrollContainer");

    /// Raised when the scroll position changes.
    Signal<> scroll_changed;

    /// Scrolling left and right is allowed.
    bool scroll_horizontal_enabled = false;
    /// Scrolling up and down is allowed.
    bool scroll_vertical_enabled = true;
    /// Share of the speed kept per second after the finger lifts (0 stops at once).
    float inertia_keep = 0.05f;
    /// Pixels per wheel notch.
    float wheel_step = 80.0f;

    /// The horizontal scroll in pixels.
    float get_h_scroll() const { return scroll_.x; }
    /// The vertical scroll in pixels.
    float get_v_scroll() const { return scroll_.y; }
    /// Sets the horizontal scroll (clamped to the content).
    void set_h_scroll(float px);
    /// Sets the vertical scroll (clamped to the content).
    void set_v_scroll(float px);
    /// The largest scroll on each axis.
    Vec2 get_max_scroll() const;
    /// True while a finger drags the content or it still glides.
    bool is_scrolling() const { return finger_ >= 0 || velocity_.length_squared() > 1.0f; }

    Vec2 get_minimum_size() const override { return {}; }
    bool takes_over_drags() const override { return true; }
    bool on_gui_input(const InputEvent& event) override;
    void arrange() override;
    void enter_tree() override;
    void internal_process(double dt) override;

  private:
    Control* content() const;
    void scroll_to(Vec2 s);

    Vec2 scroll_;
    Vec2 velocity_;
    Vec2 last_drag_;
    int finger_ = -1;
};

}  // namespace engine
