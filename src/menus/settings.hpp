#pragma once
// Settings: the settings panel of the main menu and of a run's pause menu: volumes, graphics level and
// display, joystick mode, and the ways on to the joystick settings, the save reset and the language; where
// the platform hands files to the player (the browser page), the save's export and import.

#include <string>

#include "engine/core/signal.hpp"
#include "menus/sliding_panel.hpp"

namespace engine {
class BaseButton;
class HSlider;
class Label;
}  // namespace engine

namespace quorvel {

/// The panel "Settings". In the main menu the joystick-position button is disabled with a note; in a run
/// the reset and language buttons are.
class Settings : public SlidingPanel {
  public:
    /// A hidden panel named "Settings".
    explicit Settings(std::string name = "Settings");

    /// Raised by the joystick-position button: the run's holder opens the joystick settings.
    engine::Signal<> show_joystick_settings;
    /// Raised with the new level when the graphics slider moves: a run re-grades its particles at once.
    engine::Signal<int> graphics_level_changed;

    /// Shows the level's name under the graphics slider.
    void set_graphics_name(int level);
    /// Makes every control show the settings as they are now.
    void refresh_from_state();
    /// Slides in showing the settings as they are now (the first launch's chooser or F11 may have changed
    /// them since the panel was built).
    void showing() override;

    void ready() override;

  private:
    void set_texts();
    void disable_for_place();
    void connect_controls();
    void _on_MusicSlider_value_changed(double value);
    void _on_EffectsSlider_value_changed(double value);
    void _on_GraphicsSlider_value_changed(double value);
    void _on_JoystickMode_toggled(bool on);
    void _on_ReduceFlashing_toggled(bool on);
    void _on_MuteOnFocusLoss_toggled(bool on);
    void _on_Fullscreen_toggled(bool on);
    void _on_JoystickPosition_pressed();
    void _on_ResetSave_pressed();
    void _on_ChangeLanguage_pressed();
    void _on_ExportSave_pressed();
    void _on_ImportSave_pressed();
    void on_save_file_chosen(const std::string& bytes, const std::string& why);
    void show_transfer_note(const char* key);
    void _on_Back_pressed();

    engine::HSlider* music_ = nullptr;
    engine::HSlider* effects_ = nullptr;
    engine::HSlider* graphics_ = nullptr;
    engine::Label* graphics_name_ = nullptr;
    engine::BaseButton* joystick_mode_ = nullptr;
    engine::BaseButton* reduce_flashing_ = nullptr;
    engine::BaseButton* mute_on_focus_loss_ = nullptr;
    engine::BaseButton* fullscreen_ = nullptr;
    engine::BaseButton* joystick_position_ = nullptr;
    engine::BaseButton* reset_save_ = nullptr;
    engine::BaseButton* change_language_ = nullptr;
    engine::BaseButton* import_save_ = nullptr;
    engine::Label* transfer_note_ = nullptr;
};

}  // namespace quorvel
