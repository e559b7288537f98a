#pragma once
// ModeChooser: the game-mode chooser that zooms in over the main menu. STORY is always open; CHILL, GOLDEN
// and EVENTS open with the total score. A tap starts an open mode; a locked mode, or a long press, shows a
// card about the mode.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
class BaseButton;
class Label;
class RichTextLabel;
class TextureRect;
class Timer;
}  // namespace engine

namespace quorvel {

/// The chooser "FlexModes": the mode buttons (group "gm_buttons"), title, tip, exit button and the card
/// "InfoCard" (with "Headline", "Icon", "Text", "CloseButton" and an "AnimationPlayer" with "enabling").
class ModeChooser : public engine::Control {
  public:
    /// A hidden chooser named "FlexModes".
    explicit ModeChooser(std::string name = "FlexModes");

    /// Raised by a tap on an open mode.
    engine::Signal<std::string> start_game;
    /// Raised by the exit button.
    engine::Signal<> exit_pressed;

    /// The mode button being held, "" when none.
    std::string curr_hold;
    /// The information card is open.
    bool info_showed = false;
    /// Opacity of a locked mode's button.
    float locked_alpha = 0.33f;
    /// Share of the background colour the open buttons are tinted with.
    float tint_share = 0.25f;
    /// Height of the card for GOLDEN, whose text is shorter.
    float golden_card_height = 500.0f;
    /// Height of the card for every other mode.
    float card_height = 565.0f;
    /// Keys that open the card of the mode whose button has the keys' focus, as a long press does.
    std::vector<std::string> card_keys{"I", "Pad Y"};
    /// The control the keys' focus rests on (set by the scene's focus builder); unset: the keys open no card.
    std::function<engine::Control*()> focused_control;

    /// Opens the modes whose threshold the total score has reached, then redraws the locks.
    void check_for_gamemodes();
    /// Draws locked modes faint and opened ones solid.
    void lock_gamemodes();
    /// Tints STORY and the opened modes with the background colour.
    void update_button_colors();
    /// Sizes the card for the mode it shows.
    void panel_reposition();
    /// Opens the card of a mode.
    void open_card(const std::string& mode);
    /// True when the mode can be started.
    static bool is_open(const std::string& mode);

    void ready() override;
    void input(const engine::InputEvent& event) override;

  private:
    void hook_button(const std::string& mode);
    void _on_mode_pressed(const std::string& mode);
    void _on_InfoTimer_timeout();
    void _on_CloseCard_pressed();
    void _on_ExitButton_pressed();

    engine::Control* card_ = nullptr;
    engine::AnimationPlayer* card_player_ = nullptr;
    engine::Timer* info_timer_ = nullptr;
    engine::Label* tip_ = nullptr;
    engine::BaseButton* exit_ = nullptr;
    std::string card_mode_;
};

}  // namespace quorvel
