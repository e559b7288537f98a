#pragma once
// Instructions: the training's text line, revealed letter by letter.

#include <array>
#include <string>
#include <vector>

#include "engine/ui/label.hpp"

namespace engine {
class Tween;
}

namespace quorvel {

/// The training's line "Instructions": one instruction at a time, revealed by the training's value animator.
class Instructions : public engine::Label {
  public:
    /// The translation keys of the eight steps, in order.
    static constexpr std::array<const char*, 8> k_line_keys{
        "training_underpants", "training_bonuses",          "training_rest",  "training_joystick",
        "training_hp",         "training_bonuses_controls", "training_pause", "training_ending"};
    /// Characters revealed per second.
    static constexpr double k_chars_per_second = 30.0;
    /// The step whose line moves up to `last_line_y`.
    static constexpr int k_last_line = 7;

    /// A hidden line named "Instructions".
    explicit Instructions(std::string name = "Instructions");

    /// The lines in the current language, translated when the line joins the tree.
    std::vector<std::string> lines;
    /// Height at which the last line is shown.
    float last_line_y = 200.0f;

    /// Shows a step's line and reveals it over its number of characters ÷ 30 seconds.
    void show_line(int line);
    /// Seconds a text takes to reveal.
    static double reveal_time(const std::string& text);

    void ready() override;

  private:
    engine::Tween* tween() const;
};

}  // namespace quorvel
