#pragma once
// The joystick's draw layer; in automatic-position mode it summons the ring under a new touch.

#include <functional>

#include "engine/core/input_event.hpp"
#include "engine/draw/canvas_layer.hpp"

namespace quorvel {

class JoystickRing;

/// The layer "Joystick" holding "JoystickRing"; shows and hides the ring by touch when the ring places
/// itself.
class JoystickVisibility : public engine::CanvasLayer {
    QV_DUPLICABLE(JoystickVisibility)
  public:
    /// A layer named "Joystick".
    explicit JoystickVisibility(std::string name = "Joystick");

    /// True while a bonus button of the HUD is held, so its touch does not summon the ring.
    bool is_bonus_pressed = false;
    /// The touch that made the ring appear, or -1.
    int joystick_touch_index = -1;

    /// True while an in-run panel (pause/end, settings, leaderboard) is shown; the HUD fills it in.
    std::function<bool()> are_panels_shown;
    /// True when a frame point lies inside the joystick settings panel; the HUD fills it in.
    std::function<bool(engine::Vec2)> is_touch_inside_panel;
    /// The HUD's interface placement; when empty the ring just places itself.
    std::function<void()> set_GUI_pos;

    /// The ring below this layer, or null.
    JoystickRing* get_ring() const;
    /// Connected to the bonus buttons' press.
    void _on_bonus_button_pressed() { is_bonus_pressed = true; }
    /// Connected to the bonus buttons' release.
    void _on_bonus_button_released() { is_bonus_pressed = false; }

    void ready() override;
    /// Hides the layer while a game controller is in use; the next touch brings it back.
    void process(double dt) override;
    void input(const engine::InputEvent& event) override;

  private:
    bool is_active_now() const;
    void summon(int index, engine::Vec2 frame_point);

    bool summon_pending_ = false;
    bool hidden_for_gamepad_ = false;
};

}  // namespace quorvel
