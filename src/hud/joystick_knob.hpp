#pragma once
// The joystick's knob: follows the steering finger inside the ring, springs back, writes the steering.

#include "engine/core/input_event.hpp"
#include "engine/draw/sprite.hpp"

namespace quorvel {

/// The knob, a child of the ring; every frame it writes the steering vector into `G.JOYSTICK_OUTPUT`.
class JoystickKnob : public engine::Sprite {
    QV_DUPLICABLE(JoystickKnob)
  public:
    /// Tint while no finger drags the knob.
    static constexpr engine::Color k_rest_tint{1.0f, 1.0f, 1.0f};
    /// Tint while a finger drags the knob.
    static constexpr engine::Color k_drag_tint{0.25f, 0.74f, 0.93f};

    /// A knob at rest named "JoystickKnob"; its position is its top-left corner.
    explicit JoystickKnob(std::string name = "JoystickKnob");

    /// Half the knob's size in the ring's units.
    engine::Vec2 radius{150.0f, 150.0f};
    /// Largest distance of the knob's centre from the ring's centre, in the ring's units.
    float boundary = 292.5f;
    /// Spring-back rate per second.
    float return_accel = 20.0f;
    /// Dead zone: deflections up to this length give no output; chosen by `start`.
    float threshold = 20.0f;
    /// Index of the touch that drags the knob, or -1.
    int ongoing_drag = -1;
    /// True while a touch is in progress.
    bool is_joystick_active = false;

    /// The start routine: dead zone by the steering mode, knob at rest, rest tint.
    void start();
    /// The knob centre's offset from the ring's centre, in the ring's units.
    engine::Vec2 get_button_pos() const;
    /// The deflection that steers: zero inside the dead zone or with no touch, else the offset cut to the
    /// boundary.
    engine::Vec2 get_value() const;
    /// The steering vector the knob's value gives in the current steering mode.
    engine::Vec2 get_output() const;

    void ready() override;
    void process(double dt) override;
    void input(const engine::InputEvent& event) override;

  private:
    void follow_touch(int index, engine::Vec2 frame_point);
    void follow_stick();
    void release();

    bool stick_steering_ = false;  // a game controller's stick holds the knob
};

}  // namespace quorvel
