#pragma once
// A horizontal slider: drag the grabber (or tap the track) to set the value.

#include "engine/ui/range.hpp"

namespace engine {

/// A slider across its rectangle; a drag sets the value from the finger's position.
class HSlider : public Range {
    QV_DUPLICABLE(HSlider)
  public:
    /// A slider that can be used.
    explicit HSlider(std::string name = "HSlider") : Range(std::move(name)) {}

    /// Whether touches change the value.
    bool editable = true;
    /// Radius of the round grabber.
    float grabber_radius = 22.0f;

    /// True while a finger drags it.
    bool is_dragging() const { return finger_ >= 0; }
    Vec2 get_minimum_size() const override { return {2.0f * grabber_radius, 2.0f * grabber_radius}; }
    const char* theme_type() const override { return "HSlider"; }
    bool on_gui_input(const InputEvent& event) override;
    void on_gui_cancel() override { finger_ = -1; }
    void draw(Canvas& canvas) override;

  private:
    void set_from(float x);
    int finger_ = -1;
};

}  // namespace engine
