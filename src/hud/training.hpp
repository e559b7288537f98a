#pragma once
// Training: the first-run tutorial over the paused run. Eight lines one after another, mock-ups of the HUD
// fading in at the real elements' places, and, after a tap, the run's get-ready countdown.

#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/control.hpp"

namespace engine {
class CanvasItem;
class Object;
class Timer;
class TouchScreenButton;
class Tween;
}  // namespace engine

namespace quorvel {

class Instructions;

/// The scene "Scenes&Scripts/Training": it runs while the tree is paused and unpauses it when it is done.
class Training : public engine::Control {
  public:
    /// Number of steps (and lines).
    static constexpr int k_steps = 8;
    /// First and last step that fades a HUD mock-up in before its line.
    static constexpr int k_first_mockup_step = 3, k_last_mockup_step = 6;

    /// An empty training; the scene builder adds its children.
    explicit Training(std::string name = "Training");

    /// Pause before each next step, seconds.
    double time_between_text = 2.0;
    /// Fade-in of a HUD mock-up, seconds.
    double time_for_gui_appear = 1.0;
    /// Fade-out of the whole training, seconds.
    double time_for_gui_disappear = 1.0;
    /// The current step.
    int instruction_num = 0;
    /// The real joystick layer's draw layer, kept while it is raised above the training.
    int gui_joystick_orig_layer = 0;
    /// When true the mock-ups keep their layout positions.
    bool test_mode = false;

    // --- layout values ---
    /// Opacity of the dimming for the last line.
    float dim_alpha = 0.8f;
    /// Draw layer the real joystick goes to while the training fades out (higher when the training is
    /// higher).
    int raised_joystick_layer = 10;
    /// Halo round each mock-up's picture: its top-left corner sits this far up and left of the element's.
    float mockup_margin = 24.0f;
    /// Where the health bar's top-left corner lies in the health-bar mock-up.
    engine::Vec2 hp_bar_offset{64.0f, 44.0f};
    /// The real HUD's joystick layer.
    std::string joystick_layer_path = "/root/Main/GUI/Joystick";
    /// The real joystick ring.
    std::string joystick_ring_path = "/root/Main/GUI/Joystick/JoystickRing";
    /// The real HUD's bonus layer; its bonus box is `bonus_box_name` or else its first control.
    std::string bonuses_layer_path = "/root/Main/GUI/Bonuses";
    /// Name of the bonus box inside the bonus layer.
    std::string bonus_box_name = "BonusBox";
    /// The real pause button.
    std::string pause_button_path = "/root/Main/GUI/PauseButton";
    /// The real HUD, searched for its "HealthBar".
    std::string gui_path = "/root/Main/GUI";

    /// True once a tap has started the fade-out.
    bool is_fading_out() const { return fading_out_; }
    /// The mock-up a step fades in, or null for a step that has none.
    engine::CanvasItem* mockup_for_step(int step) const;

    void ready() override;
    /// Enter, Space or the gamepad's A go on as a tap on the last line does.
    void input(const engine::InputEvent& event) override;

  private:
    void place_mockups();
    void _on_StepTimer_timeout();
    void _on_Tween_tween_completed(engine::Object* object, const std::string& key);
    void _on_TouchButton_pressed();
    void fade(engine::CanvasItem* item, const std::string& key, float from, float to, double seconds);
    void finish();
    engine::Tween* tween() const;
    engine::Timer* step_timer() const;
    Instructions* instructions() const;

    bool fading_out_ = false;
    bool finished_ = false;
};

}  // namespace quorvel
