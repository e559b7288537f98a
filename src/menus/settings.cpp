/*
 * Ties the controls of the settings panel to the global state, the sounds and the window. ready()
 * finds the parts, disables what does not fit the place, fills the controls from the state and
 * then connects them; from there each change is written through its handler at once. showing()
 * fills the controls again, because the settings can change elsewhere. Exporting hands over a
 * freshly written save, while importing ends in a later callback that rebuilds the scene.
 */
#include "menus/settings.hpp"

#include <algorithm>
#include <cmath>

#include "audio/sounds.hpp"
#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/storage.hpp"
#include "engine/services/file_transfer.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/label.hpp"
#include "state/global_state.hpp"
#include "state/save_file.hpp"
#include "state/settings_ranges.hpp"

namespace quorvel {

namespace {

// The layout may lack a label, so a null one is skipped, as with the other parts of this panel.
void set_label(engine::Label* label, const std::string& key) {
    if (label) label->set_text(key);
}

// The note is shown as well as filled in, so calling this for a note that was hidden on purpose
// brings it back.
void disable_with_note(engine::BaseButton* button, engine::Label* note, const char* note_key) {
    if (button) button->disabled = true;
    if (note) {
        note->set_text(note_key);
        note->show();
    }
}

}  // namespace

Settings::Settings(std::string name) : SlidingPanel(std::move(name)) {
    hidden_y = -1000.0f;
    // The graphics and toggle handlers change the state without calling save_all, so the writing
    // is left to the moment the panel hides.
    saves_on_hide = true;
}

// The parts must be found before the later steps, which use the stored pointers and silently skip
// null ones.
void Settings::ready() {
    SlidingPanel::ready();
    music_ = part<engine::HSlider>("MusicSlider");
    effects_ = part<engine::HSlider>("EffectsSlider");
    graphics_ = part<engine::HSlider>("GraphicsSlider");
    graphics_name_ = part<engine::Label>("GraphicsName");
    joystick_mode_ = part<engine::BaseButton>("JoystickMode");
    reduce_flashing_ = part<engine::BaseButton>("ReduceFlashing");
    mute_on_focus_loss_ = part<engine::BaseButton>("MuteOnFocusLoss");
    fullscreen_ = part<engine::BaseButton>("Fullscreen");
    joystick_position_ = part<engine::BaseButton>("JoystickPosition");
    reset_save_ = part<engine::BaseButton>("ResetSave");
    change_language_ = part<engine::BaseButton>("ChangeLanguage");
    import_save_ = part<engine::BaseButton>("ImportSave");
    transfer_note_ = part<engine::Label>("TransferNote");
    // Without file transfer the whole group goes. disable_for_place() asks the same question
    // again, because disabling the import there would show the note hidden here.
    if (!engine::FileTransfer::available()) {
        if (auto* transfer = part<engine::Control>("SaveTransfer")) transfer->hide();
        if (transfer_note_) transfer_note_->hide();
    }
    set_texts();
    disable_for_place();
    refresh_from_state();
    connect_controls();
}

void Settings::set_texts() {
    set_label(part<engine::Label>("VolumesLabel"), "settings_panel_volumes_label");
    set_label(part<engine::Label>("GraphicsLabel"), "settings_panel_graphics_label");
    set_label(part<engine::Label>("ControlsLabel"), "settings_panel_controls_label");
    set_label(part<engine::Label>("OtherLabel"), "settings_panel_other_label");
    set_label(part<engine::Label>("MusicLabel"), "settings_panel_music_label");
    set_label(part<engine::Label>("EffectsLabel"), "settings_panel_effects_label");
}

// Called once from ready(), and nothing in this class enables the buttons again, so the place must
// not change during the panel's life. Exporting stays possible in a run; importing does not.
void Settings::disable_for_place() {
    if (in_main_menu()) {
        disable_with_note(joystick_position_, part<engine::Label>("JoystickNote"),
                          "settings_unavaliable_joystick");
    } else {
        disable_with_note(reset_save_, part<engine::Label>("ResetNote"), "settings_unavaliable_other");
        disable_with_note(change_language_, part<engine::Label>("LanguageNote"),
                          "settings_unavaliable_other");
        // A save taken in the middle of a run would be written over by the run's own end.
        if (engine::FileTransfer::available())
            disable_with_note(import_save_, transfer_note_, "settings_unavaliable_other");
    }
}

// Uses the setters that raise no signal, so showing a value does not count as the player changing
// it. This matters most for the joystick mode, whose handler flips the state whenever it is
// called.
void Settings::refresh_from_state() {
    const GlobalState& g = G();
    if (music_) music_->set_value_no_signal(g.MUSIC_VOLUME);
    if (effects_) effects_->set_value_no_signal(g.EFFECTS_VOLUME);
    if (graphics_) graphics_->set_value_no_signal(g.GRAPHICS_LEVEL);
    set_graphics_name(g.GRAPHICS_LEVEL);
    if (joystick_mode_) joystick_mode_->set_pressed_no_signal(g.JOYSTICK_SPEED_CONTROL);
    if (reduce_flashing_) reduce_flashing_->set_pressed_no_signal(g.REDUCE_FLASHING);
    if (mute_on_focus_loss_) mute_on_focus_loss_->set_pressed_no_signal(g.MUTE_ON_FOCUS_LOSS);
    // The window itself is asked where there is one, since it may have been switched without this
    // panel; the stored setting serves when no app or platform is present. The stored value is not
    // corrected here.
    bool full = g.FULLSCREEN;
    if (engine::App* app = engine::App::current(); app && app->platform())
        full = app->platform()->is_fullscreen();
    if (fullscreen_) fullscreen_->set_pressed_no_signal(full);
}

void Settings::showing() {
    refresh_from_state();
    SlidingPanel::showing();
}

// Belongs after refresh_from_state() and runs once per panel. Missing controls are skipped, and
// the two small helpers differ in the handler they take: toggles pass the new on or off value,
// presses pass nothing.
void Settings::connect_controls() {
    if (music_) music_->value_changed.connect(this, &Settings::_on_MusicSlider_value_changed);
    if (effects_) effects_->value_changed.connect(this, &Settings::_on_EffectsSlider_value_changed);
    if (graphics_) graphics_->value_changed.connect(this, &Settings::_on_GraphicsSlider_value_changed);
    auto toggle = [this](engine::BaseButton* b, void (Settings::*handler)(bool)) {
        if (b) b->toggled.connect(this, handler);
    };
    toggle(joystick_mode_, &Settings::_on_JoystickMode_toggled);
    toggle(reduce_flashing_, &Settings::_on_ReduceFlashing_toggled);
    toggle(mute_on_focus_loss_, &Settings::_on_MuteOnFocusLoss_toggled);
    toggle(fullscreen_, &Settings::_on_Fullscreen_toggled);
    auto press = [this](engine::BaseButton* b, void (Settings::*handler)()) {
        if (b) b->pressed.connect(this, handler);
    };
    press(joystick_position_, &Settings::_on_JoystickPosition_pressed);
    press(reset_save_, &Settings::_on_ResetSave_pressed);
    press(change_language_, &Settings::_on_ChangeLanguage_pressed);
    press(part<engine::BaseButton>("ExportSave"), &Settings::_on_ExportSave_pressed);
    press(import_save_, &Settings::_on_ImportSave_pressed);
    // The file transfer is shared, not a part of this panel, so its answer comes through this
    // signal rather than from the import button.
    engine::FileTransfer::get().file_chosen.connect(this, &Settings::on_save_file_chosen);
    press(part<engine::BaseButton>("Back"), &Settings::_on_Back_pressed);
}

void Settings::set_graphics_name(int level) {
    // Level 2 gives the key "settings_graphics_lvl2", so each level in the slider's range needs a
    // text under such a key.
    if (graphics_name_) graphics_name_->set_text("settings_graphics_lvl" + std::to_string(level));
}

void Settings::_on_MusicSlider_value_changed(double value) {
    SOUNDS().change_music_volume(value);
}

void Settings::_on_EffectsSlider_value_changed(double value) {
    SOUNDS().change_effects_volume(value);
}

void Settings::_on_GraphicsSlider_value_changed(double value) {
    // The slider gives a double: 1.6 is rounded to 2, where a plain cast would give 1. The clamp
    // then keeps the level within the limits set for the setting, whatever the slider's own range
    // is.
    const int level = std::clamp(static_cast<int>(std::lround(value)), SettingsRanges::k_graphics_min,
                                 SettingsRanges::k_graphics_max);
    // Stored before the signal goes out, so a listener that reads the state finds the new level.
    G().GRAPHICS_LEVEL = level;
    set_graphics_name(level);
    graphics_level_changed.emit(level);
}

// Flips the stored value instead of taking the button's, so the two must agree beforehand;
// refresh_from_state() sees to that without raising the signal.
void Settings::_on_JoystickMode_toggled(bool) {
    G().JOYSTICK_SPEED_CONTROL = !G().JOYSTICK_SPEED_CONTROL;
}

void Settings::_on_ReduceFlashing_toggled(bool on) {
    G().REDUCE_FLASHING = on;
}

void Settings::_on_MuteOnFocusLoss_toggled(bool on) {
    G().MUTE_ON_FOCUS_LOSS = on;
}

// The wish is stored even when there is no platform to carry it out at once.
void Settings::_on_Fullscreen_toggled(bool on) {
    G().FULLSCREEN = on;
    if (engine::App* app = engine::App::current(); app && app->platform())
        app->platform()->set_fullscreen(on);
}

void Settings::_on_JoystickPosition_pressed() {
    show_joystick_settings.emit();
    SOUNDS().play_effect("Button_Click");
}

// Opens the confirming panel and closes this one; nothing is reset here. Where the holder has no
// such sibling, the settings still close.
void Settings::_on_ResetSave_pressed() {
    if (QuickSettingsPanelBase* reset = sibling("ResetSave")) reset->showing();
    hiding();
    SOUNDS().play_effect("Button_Click");
}

// Unlike the reset, this does not call hiding() itself.
void Settings::_on_ChangeLanguage_pressed() {
    if (QuickSettingsPanelBase* language = sibling("Language")) language->showing();
    SOUNDS().play_effect("Button_Click");
}

void Settings::_on_ExportSave_pressed() {
    SOUNDS().play_effect("Button_Click");
    // The file handed over is the sealed save as it stands now, which quorvel-save reads as well.
    G().save_all();
    // Reads the file back after save_all, so the player gets exactly what is on the disk. Anything
    // but a clean read, within the size limit, ends with a log line and a note, and no file is
    // offered.
    auto file = engine::Storage::read_regular(G().SAVE_PATH, SaveFile::k_max_file);
    if (file.status != engine::Storage::ReadStatus::Ok) {
        engine::log_line(std::string("Cannot export the save: ") + engine::Storage::describe(file.status));
        show_transfer_note("settings_panel_export_failed");
        return;
    }
    engine::FileTransfer::get().offer("quorvel_saves.json", file.data);
    show_transfer_note("settings_panel_export_done");
}

void Settings::_on_ImportSave_pressed() {
    SOUNDS().play_effect("Button_Click");
    // This just asks for a file; on_save_file_chosen gets the outcome later. The size limit is the
    // one used for exporting, so an exported save fits.
    engine::FileTransfer::get().request(SaveFile::k_max_file);
}

// A filled `why` means there is nothing to import, and import_file is then not tried. Otherwise
// import_file receives `refused` to put its own reason in, so the log line below serves both kinds
// of failure.
void Settings::on_save_file_chosen(const std::string& bytes, const std::string& why) {
    std::string refused = why;
    if (refused.empty() && G().save_file().import_file(bytes, refused)) {
        // Every screen shows the imported progress once the menu is built again.
        get_tree()->reload_current_scene();
        return;
    }
    engine::log_line("The chosen file was not imported: " + refused);
    show_transfer_note("settings_panel_import_failed");
}

// Replaces whatever the note said before; it stays until another text is set or the panel is built
// again.
void Settings::show_transfer_note(const char* key) {
    if (!transfer_note_) return;
    transfer_note_->set_text(key);
    transfer_note_->show();
}

// The sibling "Panel" is the pause menu of a run; where there is none, that step is skipped. The
// signal is raised in both cases.
void Settings::_on_Back_pressed() {
    hiding();
    if (QuickSettingsPanelBase* pause = sibling("Panel")) pause->showing();
    show_main_menu.emit();
    SOUNDS().play_effect("button_click_back");
}

}  // namespace quorvel
