/*
 * Builds the settings panel and the joystick band, and connects the band to the run's interface.
 * In both panels a fixed rectangle is set for the outer content box, and nested containers place
 * what is inside it from minimum sizes, gaps and size flags. Sliders take their limits from
 * SettingsRanges instead of repeating numbers here. Connecting is a separate step because it needs
 * the interface and the band to exist already.
 */
#include "scenes/settings_builder.hpp"

#include "engine/core/tween.hpp"
#include "engine/ui/container.hpp"
#include "hud/joystick_visibility.hpp"
#include "hud/run_hud.hpp"
#include "scenes/panel_parts.hpp"
#include "state/settings_ranges.hpp"

using panel_parts::heading;
using panel_parts::note;
using panel_parts::slider;
using panel_parts::style;
using panel_parts::switch_button;
using panel_parts::text;
using panel_parts::text_button;

namespace {

using R = quorvel::SettingsRanges;

// Only the width is prescribed; the zero minimum leaves the height to the rows inside. Clearing
// the horizontal flags turns off filling and expanding, so the column keeps its width when the
// parent has room to spare.
engine::VBoxContainer* column(engine::Node* parent, const std::string& name, float width, float gap) {
    auto* c = parent->make_child<engine::VBoxContainer>(name);
    c->separation = gap;
    c->rect_min_size = {width, 0.0f};
    c->size_flags_horizontal = 0;
    return c;
}

// Changes the minimum height alone, so a width set earlier by another helper survives. Being a
// minimum, it still lets taller content grow.
void sized(engine::Control* c, float height) {
    c->rect_min_size.y = height;
}

// The column stacks its children in the order they are made, so the order of these calls is the
// order on the screen.
void build_sound_and_display(engine::VBoxContainer* left, const SettingsLayout& l) {
    sized(heading(left, "VolumesLabel", "settings_panel_volumes_label"), l.heading_height);
    sized(text(left, "MusicLabel", "settings_panel_music_label", style().body_font, style().ink),
          l.caption_height);
    slider(left, "MusicSlider", R::k_volume_min, R::k_volume_max, 1.0, l.slider_width);
    sized(text(left, "EffectsLabel", "settings_panel_effects_label", style().body_font, style().ink),
          l.caption_height);
    slider(left, "EffectsSlider", R::k_volume_min, R::k_volume_max, 1.0, l.slider_width);
    sized(heading(left, "GraphicsLabel", "settings_panel_graphics_label"), l.heading_height);
    auto* row = left->make_child<engine::HBoxContainer>("GraphicsRow");
    row->separation = 30.0f;
    auto* graphics =
        slider(row, "GraphicsSlider", R::k_graphics_min, R::k_graphics_max, 1.0, l.graphics_slider_width);
    graphics->size_flags_vertical = engine::Control::k_size_shrink_center;
    auto* name = text(row, "GraphicsName", "", style().body_font, style().heading);
    // The name takes the width that the slider leaves in the row, so a change in its length does
    // not move the slider.
    name->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;
    sized(name, 56.0f);
    switch_button(left, "Fullscreen", "settings_panel_fullscreen");
    switch_button(left, "ReduceFlashing", "settings_panel_reduce_flashing");
}

// The button's horizontal flags are cleared so that it keeps its width instead of stretching
// across the column. The note reserves its height from the start, so the rows below stay put as
// long as its text fits.
void button_with_note(engine::VBoxContainer* parent, const std::string& name, const std::string& note_name,
                      const std::string& key, const SettingsLayout& l) {
    auto* b = text_button(parent, name, key, l.button_width);
    b->size_flags_horizontal = 0;
    sized(note(parent, note_name), l.note_height);
}

// Works like the left column, with a note below the buttons that need one. The row for exporting
// and importing saves is built on every platform, so its nodes can be found even where it is not
// shown.
void build_controls_and_other(engine::VBoxContainer* right, const SettingsLayout& l) {
    sized(heading(right, "ControlsLabel", "settings_panel_controls_label"), l.heading_height);
    switch_button(right, "JoystickMode", "settings_panel_joystick_speed");
    button_with_note(right, "JoystickPosition", "JoystickNote", "settings_panel_customize_joystick_button",
                     l);
    sized(heading(right, "OtherLabel", "settings_panel_other_label"), l.heading_height);
    switch_button(right, "MuteOnFocusLoss", "settings_panel_mute_on_focus_loss");
    button_with_note(right, "ResetSave", "ResetNote", "settings_panel_reset_button", l);
    button_with_note(right, "ChangeLanguage", "LanguageNote", "settings_panel_change_language", l);
    // Shown only where the platform hands files to the player (the browser page).
    auto* transfer = right->make_child<engine::HBoxContainer>("SaveTransfer");
    transfer->separation = l.transfer_gap;
    text_button(transfer, "ExportSave", "settings_panel_export_save", l.transfer_button_width);
    text_button(transfer, "ImportSave", "settings_panel_import_save", l.transfer_button_width);
    sized(note(right, "TransferNote"), l.note_height);
}

}  // namespace

std::unique_ptr<quorvel::Settings> build_settings_panel(const SettingsLayout& l) {
    auto panel = std::make_unique<quorvel::Settings>();
    panel_parts::plate(panel.get());
    panel_parts::give_slides(*panel, l.slide, l.size);

    auto* content = panel->make_child<engine::VBoxContainer>("Content");
    // The side margins are full and the top and bottom ones are 0.8 of that, which is why 1.6
    // margins come off the height. A 1000 by 800 panel with a margin of 50 gets a box at (50, 40)
    // that is 900 wide and 720 high.
    content->set_rect(
        {{l.margin, l.margin * 0.8f}, {l.size.x - 2.0f * l.margin, l.size.y - 1.6f * l.margin}});
    content->separation = 20.0f;
    auto* columns = content->make_child<engine::HBoxContainer>("Columns");
    columns->separation = l.column_gap;
    // The columns take the spare height, which pushes the Back button down to the bottom of the
    // panel.
    columns->size_flags_vertical = engine::Control::k_size_fill | engine::Control::k_size_expand;
    const float inner = l.size.x - 2.0f * l.margin;
    // The gap lies between the columns, so it is taken off once before halving: an inner width of
    // 900 with a gap of 60 gives (900 - 60) / 2 = 420 each.
    const float half = (inner - l.column_gap) * 0.5f;
    build_sound_and_display(column(columns, "Left", half, l.row_gap), l);
    build_controls_and_other(column(columns, "Right", half, l.row_gap), l);
    auto* back = text_button(content, "Back", "settings_panel_back", l.back_width, true);
    back->size_flags_horizontal = engine::Control::k_size_shrink_center;
    return panel;
}

std::unique_ptr<quorvel::JoystickSettings> build_joystick_settings(const JoystickSettingsLayout& l) {
    auto band = std::make_unique<quorvel::JoystickSettings>();
    band->slide_time = l.slide_time;
    band->touch_margin_below = l.touch_margin_below;
    panel_parts::plate(band.get());
    // The band starts above its parent's top edge, out of view as long as it is no taller than
    // 1080: a band 300 high has its lower edge at -1080 + 300 = -780.
    band->set_rect({{0.0f, -1080.0f}, l.size});
    band->make_child<engine::Tween>("SlideTween");

    auto* rows = band->make_child<engine::HBoxContainer>("Content");
    rows->set_rect({{l.margin, l.margin}, {l.size.x - 2.0f * l.margin, l.size.y - 2.0f * l.margin}});
    rows->separation = 50.0f;
    // The scale row needs 300 for its label, 24 for the gap and the slider's width, so it fits
    // this column when the button is at least 284 wide (284 + 40 = 324). The button rows fit in
    // the same way when the slider is at least 284 wide.
    auto* settings = column(rows, "Choices", l.slider_width + l.button_width + 40.0f, 8.0f);
    // Captures by reference, which holds because the lambda is used only inside this function. The
    // rows stack in the order of the calls.
    auto line = [&](const std::string& name) {
        auto* r = settings->make_child<engine::HBoxContainer>(name);
        r->separation = 24.0f;
        return r;
    };
    auto* scale_row = line("ScaleRow");
    text(scale_row, "ScaleLabel", "", style().body_font, style().ink)->rect_min_size = {300.0f, 70.0f};
    auto* scale = slider(scale_row, "JoystickScaleSlider", R::k_joystick_scale_min, R::k_joystick_scale_max,
                         R::k_joystick_scale_step, l.slider_width);
    scale->size_flags_vertical = engine::Control::k_size_shrink_center;
    auto* mode_row = line("ModeRow");
    text(mode_row, "ModeLabel", "", style().body_font, style().ink)->rect_min_size = {300.0f, 80.0f};
    text_button(mode_row, "ModeButton", "", l.button_width);
    auto* side_row = line("SideRow");
    text(side_row, "SideLabel", "", style().body_font, style().ink)->rect_min_size = {300.0f, 80.0f};
    text_button(side_row, "SideButton", "", l.button_width);

    auto* tip = text(rows, "Tip", "", style().body_font, style().heading, engine::HAlign::Center);
    // The tip gets whatever width the two side columns leave, so its text has to wrap to that
    // width instead of setting it.
    tip->autowrap = true;
    tip->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;
    auto* actions = column(rows, "Actions", l.action_width, 24.0f);
    actions->alignment = engine::BoxContainer::Alignment::Center;
    text_button(actions, "Mount", "joystick_settings_mount", l.action_width, true);
    text_button(actions, "Reset", "joystick_settings_reset", l.action_width);
    return band;
}

// Takes both objects by reference and owns neither. The links run from the band's signals to the
// interface's handlers, apart from the touch test at the end, which the joystick calls on the
// band.
void connect_joystick_settings(quorvel::RunHud& gui, quorvel::JoystickSettings& band) {
    using quorvel::RunHud;
    band.change_joystick_align.connect(&gui, &RunHud::_on_JoystickSettings_change_joystick_align);
    // The offset signal shares the handler of the alignment signal, so a change to that handler
    // affects both.
    band.set_interface_offset.connect(&gui, &RunHud::_on_JoystickSettings_change_joystick_align);
    band.change_joystick_scale.connect(&gui, &RunHud::_on_JoystickSettings_change_joystick_scale);
    band.set_joystick_visibility.connect(&gui, &RunHud::_on_JoystickSettings_set_joystick_visibility);
    band.panel_showing.connect(&gui, &RunHud::_on_JoystickSettings_showing);
    band.panel_hiding.connect(&gui, &RunHud::_on_JoystickSettings_hiding);
    // The joystick is optional: when the child is absent or of another type the cast gives null
    // and no touch test is installed.
    if (auto* joystick = dynamic_cast<quorvel::JoystickVisibility*>(gui.find_child("Joystick", false)))
        joystick->is_touch_inside_panel =
            [&band, life = std::weak_ptr<const void>(band.life_token())](engine::Vec2 p) {
                return !life.expired() && band.is_touch_inside_panel(p);
            };
}
