/*
 * Runs the joystick band: it reads the saved settings into its controls, writes each change to the
 * shared GlobalState and tells the HUD by signal. Every frame process() may hand the pointer to
 * place_under_pointer(), which moves the ring only for a press outside the band. Sliding is driven
 * by showing() and hiding(), and slide_finished() opens the gate for ring placement. Dragging and
 * the single buttons change the state in memory; the Mount and Reset handlers are what write it to
 * the save.
 */
#include "menus/joystick_settings.hpp"

#include "audio/sounds.hpp"
#include "engine/core/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/label.hpp"
#include "hud/quick_settings_menu.hpp"
#include "state/global_state.hpp"
#include "state/settings_ranges.hpp"

namespace quorvel {

JoystickSettings::JoystickSettings(std::string name) : SlidingPanel(std::move(name)) {}

void JoystickSettings::ready() {
    SlidingPanel::ready();
    scale_slider_ = part<engine::HSlider>("JoystickScaleSlider");
    mode_button_ = part<engine::Button>("ModeButton");
    side_button_ = part<engine::Button>("SideButton");
    tip_ = part<engine::Label>("Tip");
    if (auto* l = part<engine::Label>("ScaleLabel")) l->set_text("joystick_settings_joystick_scale");
    if (auto* l = part<engine::Label>("ModeLabel")) l->set_text("joystick_settings_joystick_mode");
    if (auto* l = part<engine::Label>("SideLabel")) l->set_text("joystick_settings_ui_offset");
    if (scale_slider_) {
        // Filled in without a signal, so opening the scene does not count as a change of scale.
        scale_slider_->set_value_no_signal(G().JOYSTICK_SCALE);
        scale_slider_->value_changed.connect(this, &JoystickSettings::_on_JoystickScaleSlider_value_changed);
        scale_slider_->mouse_entered.connect([this] { mouse_inside_slider = true; });
        scale_slider_->mouse_exited.connect([this] { mouse_inside_slider = false; });
    }
    if (side_button_) side_button_->pressed.connect(this, &JoystickSettings::_on_SideButton_pressed);
    if (mode_button_) mode_button_->pressed.connect(this, &JoystickSettings::_on_ModeButton_pressed);
    if (auto* b = part<engine::BaseButton>("Mount"))
        b->pressed.connect(this, &JoystickSettings::_on_Mount_pressed);
    if (auto* b = part<engine::BaseButton>("Reset"))
        b->pressed.connect(this, &JoystickSettings::_on_Reset_pressed);
    refresh_texts();
    set_joystick_visibility.emit(!G().JOYSTICK_AUTO_POS);
    set_global_position(band_position(false));
    set_process(true);
}

// Centres the band by its scaled width and parks it a full screen height up when hidden. A band
// 800 wide at scale 1.5 on a 1920 screen takes 1200, so x is (1920 - 1200) / 2 = 360.
engine::Vec2 JoystickSettings::band_position(bool shown) const {
    const engine::Vec2 screen = G().SCREEN_SIZE;
    const float width = get_size().x * screen_scale();
    return {(screen.x - width) * 0.5f, shown ? 0.0f : -screen.y};
}

void JoystickSettings::refresh_texts() {
    const GlobalState& g = G();
    if (tip_) tip_->set_text(g.JOYSTICK_AUTO_POS ? "joystick_settings_tip_automod" : "joystick_settings_tip");
    if (mode_button_)
        mode_button_->set_text(g.JOYSTICK_AUTO_POS ? "joystick_settings_automode"
                                                   : "joystick_settings_manual");
    if (side_button_) side_button_->set_text("joystick_settings_ui_" + std::to_string(g.UI_OFFSET));
}

void JoystickSettings::showing() {
    show();
    slide_to(band_position(true), slide_time);
    is_showing = true;
    // The base class keeps its own flag, and this override does not call the base showing(), so
    // both flags are set by hand here and cleared in hiding().
    SlidingPanel::is_showed = true;
    if (QuickSettingsMenu* menu = holder()) menu->hide_inactives(get_name());
    panel_showing.emit();
    // Remembers where the opening press was. Until the pointer leaves this exact point,
    // place_under_pointer() ignores it, so the press that opened the band does not drag the ring
    // along.
    button_touch_coords = engine::Input::get().pointer_position();
}

void JoystickSettings::hiding() {
    slide_to(band_position(false), slide_time);
    is_showing = false;
    SlidingPanel::is_showed = false;
    panel_hiding.emit();
}

void JoystickSettings::slide_finished() {
    // The ring may follow the finger only once the band has come to rest.
    settled_ = is_showing;
}

bool JoystickSettings::is_touch_inside_panel(engine::Vec2 point) const {
    engine::Rect2 area = get_global_rect();
    // Only the lower edge grows: a band from 0 to 200 with a margin of 50 also claims presses down
    // to 250.
    area.size.y += touch_margin_below;
    return area.has_point(point);
}

void JoystickSettings::process(double) {
    // While the pointer is on the slider, or still dragging it from outside, the press belongs to
    // the scale and must not move the ring.
    if (!settled_ || !is_showing || mouse_inside_slider) return;
    if (scale_slider_ && scale_slider_->is_dragging()) return;
    place_under_pointer();
}

void JoystickSettings::place_under_pointer() {
    const engine::Input& input = engine::Input::get();
    const engine::Vec2 pointer = input.pointer_position();
    pos_x = pointer.x;
    pos_y = pointer.y;
    if (is_touch_inside_panel(pointer)) return;
    // On a desktop the pointer also moves without a press; the ring follows a held finger or button only.
    if (!input.is_touch_down(0)) return;
    GlobalState& g = G();
    if (g.JOYSTICK_AUTO_POS || pointer == button_touch_coords) return;
    g.JOYSTICK_ALIGN_X = pointer.x;
    g.JOYSTICK_ALIGN_Y = pointer.y;
    change_joystick_align.emit();
    // After the first move the opening point is forgotten, so the ring can be placed there too.
    button_touch_coords = {-1.0f, -1.0f};
}

void JoystickSettings::_on_JoystickScaleSlider_value_changed(double value) {
    G().JOYSTICK_SCALE = value;
    change_joystick_scale.emit();
}

void JoystickSettings::advance_side() {
    GlobalState& g = G();
    // Wraps round: with three sides the offset goes 0, 1, 2 and back to 0.
    g.UI_OFFSET = (g.UI_OFFSET + 1) % SettingsRanges::k_ui_offset_count;
    refresh_texts();
    set_interface_offset.emit();
}

void JoystickSettings::flip_mode() {
    GlobalState& g = G();
    g.JOYSTICK_AUTO_POS = !g.JOYSTICK_AUTO_POS;
    refresh_texts();
    set_joystick_visibility.emit(!g.JOYSTICK_AUTO_POS);
}

void JoystickSettings::_on_SideButton_pressed() {
    SOUNDS().play_effect("Button_Click");
    advance_side();
}

void JoystickSettings::_on_ModeButton_pressed() {
    flip_mode();
    SOUNDS().play_effect("Button_Click");
}

void JoystickSettings::_on_Mount_pressed() {
    change_joystick_align.emit();
    hiding();
    // Saved before the settings panel returns; until here a dragged position or a new scale lives
    // only in memory.
    G().save_all();
    if (QuickSettingsPanelBase* settings = sibling("Settings")) settings->showing();
    SOUNDS().play_effect("Button_Click");
}

void JoystickSettings::_on_Reset_pressed() {
    GlobalState& g = G();
    g.JOYSTICK_ALIGN_X = g.DEFAULT_SAVE.value("JOYSTICK_ALIGN_X", -100.0);
    g.JOYSTICK_ALIGN_Y = g.DEFAULT_SAVE.value("JOYSTICK_ALIGN_Y", -100.0);
    const double scale = g.DEFAULT_SAVE.value("JOYSTICK_SCALE", 0.6);
    if (scale_slider_) {
        // Goes through the slider so that the knob moves and its handler stores the scale and
        // raises the signal; without a slider the value is stored directly.
        scale_slider_->set_value(scale);
    } else {
        g.JOYSTICK_SCALE = scale;
    }
    SOUNDS().play_effect("Button_Click");
    // Through the buttons' own actions, so the texts and the ring's visibility follow as a press would.
    g.JOYSTICK_AUTO_POS = true;
    // The flag was just forced to true, so the flip ends in manual mode whatever was set before.
    flip_mode();
    // One step before the wrap: with three sides, 2 becomes (2 + 1) % 3 = 0, so the reset ends on
    // side 0.
    g.UI_OFFSET = SettingsRanges::k_ui_offset_count - 1;
    advance_side();
    change_joystick_align.emit();
    g.save_all();
}

}  // namespace quorvel
