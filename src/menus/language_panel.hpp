#pragma once
// LanguagePanel: English or Russian. On the very first start it comes before anything else and cannot be
// closed without a choice.

#include <string>

#include "engine/core/signal.hpp"
#include "menus/sliding_panel.hpp"

namespace engine {
class BaseButton;
}  // namespace engine

namespace quorvel {

/// The panel "Language" of the main menu's panel layer.
class LanguagePanel : public SlidingPanel {
  public:
    /// A hidden panel named "Language".
    explicit LanguagePanel(std::string name = "Language");

    /// Raised after a language was chosen and saved: the main menu re-applies it and reloads the menu.
    engine::Signal<> change_language;
    /// Raised by Back: the settings panel shows again.
    engine::Signal<> language_panel_closed;

    /// Seconds the first-start slide takes, so the choice is there almost at once.
    double first_slide_time = 0.01;

    /// Slides in; almost at once while no language has ever been chosen.
    void showing() override;
    /// Picks a language ("en" or "ru"), saves it and raises `change_language`.
    void choose(const std::string& language);

    void ready() override;

  private:
    void _on_Back_pressed();

    engine::BaseButton* english_ = nullptr;
    engine::BaseButton* russian_ = nullptr;
    engine::BaseButton* back_ = nullptr;
};

}  // namespace quorvel
