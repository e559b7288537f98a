#pragma once
// JoystickSettings: the run's joystick settings, a band across the top of the screen over the live HUD:
// the ring's size, its place (the ring follows the finger anywhere below the band), automatic placing,
// the interface side and a reset.

#include <string>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "menus/sliding_panel.hpp"

namespace engine {
class BaseButton;
class Button;
class HSlider;
class Label;
}  // namespace engine

namespace quorvel {

/// The panel "JoystickSettings" of the run's "QuickSettingsMenu"; its events are handled by the HUD.
class JoystickSettings : public SlidingPanel {
  public:
    /// A hidden panel named "JoystickSettings".
    explicit JoystickSettings(std::string name = "JoystickSettings");

    /// Raised when the ring was moved or confirmed: the HUD re-places the joystick and the interface.
    engine::Signal<> change_joystick_align;
    /// Raised when the interface side changed: the HUD re-places the interface.
    engine::Signal<> set_interface_offset;
    /// Raised when the scale changed: the HUD rescales the ring.
    engine::Signal<> change_joystick_scale;
    /// Raised with whether the ring should show (hidden in automatic-position mode).
    engine::Signal<bool> set_joystick_visibility;
    /// Raised when the panel starts to show: the joystick and bonus layers rise above it.
    engine::Signal<> panel_showing;
    /// Raised when the panel starts to hide: those layers go back.
    engine::Signal<> panel_hiding;

    /// The panel is on the screen (set when its slide ends).
    bool is_showing = false;
    /// The pointer when the panel opened; (-1, -1) once the ring has been moved.
    engine::Vec2 button_touch_coords{-1.0f, -1.0f};
    /// The pointer is over the scale slider.
    bool mouse_inside_slider = false;
    /// The last pointer position tested.
    float pos_x = 0.0f;
    /// The last pointer position tested.
    float pos_y = 0.0f;
    /// Extra room below the band that still counts as the panel, in screen pixels.
    float touch_margin_below = 50.0f;

    /// Slides the band down from above the screen.
    void showing() override;
    /// Slides it back up.
    void hiding() override;
    /// True when a screen point lies on the band or just below it.
    bool is_touch_inside_panel(engine::Vec2 point) const;

    void ready() override;
    void process(double dt) override;

  protected:
    void slide_finished() override;

  private:
    engine::Vec2 band_position(bool shown) const;
    void refresh_texts();
    void place_under_pointer();
    void _on_JoystickScaleSlider_value_changed(double value);
    void _on_SideButton_pressed();
    void _on_ModeButton_pressed();
    void _on_Mount_pressed();
    void _on_Reset_pressed();
    void advance_side();
    void flip_mode();

    engine::HSlider* scale_slider_ = nullptr;
    engine::Button* mode_button_ = nullptr;
    engine::Button* side_button_ = nullptr;
    engine::Label* tip_ = nullptr;
    bool settled_ = false;
};

}  // namespace quorvel
