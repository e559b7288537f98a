#pragma once
// ResetSavePanel: asks before the save is reset. A reset cannot be undone and ends the game, so the
// panel says so, waits a moment for the player to read it, then resets and closes.

#include <string>

#include "engine/core/signal.hpp"
#include "menus/sliding_panel.hpp"

namespace engine {
class BaseButton;
class Label;
}  // namespace engine

namespace quorvel {

/// The panel "ResetSave" opened from the settings panel.
class ResetSavePanel : public SlidingPanel {
  public:
    /// A hidden panel named "ResetSave".
    explicit ResetSavePanel(std::string name = "ResetSave");

    /// Raised once the save has been reset: the main menu refreshes what it shows before the game closes.
    engine::Signal<> reset_all;

    /// Seconds the closing message stays before the reset and the end of the game.
    double closing_delay = 2.0;

    /// True from the yes button until the game ends.
    bool is_closing() const { return closing_left_ >= 0.0; }

    void ready() override;
    void process(double dt) override;
    void notification(engine::Notification what) override;

  private:
    void _on_Yes_pressed();
    void _on_No_pressed();
    void reset_and_close();

    engine::Label* text_ = nullptr;
    engine::Label* text2_ = nullptr;
    engine::BaseButton* yes_ = nullptr;
    engine::BaseButton* no_ = nullptr;
    double closing_left_ = -1.0;
    bool reset_done_ = false;
};

}  // namespace quorvel
