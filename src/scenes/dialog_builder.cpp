/*
 * Builds the dialog as a full-screen tap area with a line panel over it, which carries the
 * portrait, name plate, text, tap hint and two buttons. The panel's parts are placed in reference
 * pixels and only the panel itself is scaled, so they all shrink or grow with it. Node names and
 * the portrait table are what the dialog gets to work with later, and the tween is left idle here.
 */
#include "scenes/dialog_builder.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "scenes/gui_builder_parts.hpp"
#include "state/global_state.hpp"

namespace {

// Adds the hint picture and a looping animation that moves it. The player is a child of the
// picture its track captures, so the captured pointer lives as long as the player does.
void add_tap_hint(engine::Control* panel, const DialogLayout& l) {
    auto* hint = gui_parts::image(panel, "TapHint", l.tap_hint_picture, l.tap_hint_rect.position,
                                  l.tap_hint_rect.size);
    const engine::Vec2 rest = l.tap_hint_rect.position;
    const engine::Vec2 up{rest.x, rest.y - l.tap_hint_rise};
    const double half = l.tap_hint_period * 0.5;
    auto* bobbing = hint->make_child<engine::AnimationPlayer>("AnimationPlayer");
    // The first and last keys are the same point, so the loop restarts without a jump. With the
    // defaults the hint goes from y 232 to 222 at 0.4 seconds and is back at 0.8.
    bobbing->add_animation("bobbing", l.tap_hint_period, true)
        .add_track<engine::Vec2>([hint](engine::Vec2 p) { hint->set_position(p); },
                                 {{0.0, rest}, {half, up}, {l.tap_hint_period, rest}}, false,
                                 engine::Trans::Sine, engine::Ease::InOut);
}

}  // namespace

std::unique_ptr<quorvel::DialogSystem> build_dialog_system(const DialogLayout& l) {
    auto dialog = std::make_unique<quorvel::DialogSystem>();
    dialog->set_anchors_preset(engine::Control::LayoutPreset::FullRect);
    const engine::Vec2 screen = quorvel::G().SCREEN_SIZE;
    // The scale follows the screen's width alone: a screen 1280 wide gives about 0.67, which draws
    // the 300 pixel panel 200 high.
    const float k = screen.x / 1920.0f;

    // Taps anywhere go on; it lies under the panel, whose pictures let touches through to it.
    auto* touch = dialog->make_child<engine::BaseButton>("NextLineTouch");
    touch->set_anchors_preset(engine::Control::LayoutPreset::FullRect);
    touch->add_to_group(engine::FocusNavigator::k_skip_group);  // keys use the panel's own buttons

    // The panel's top edge starts exactly on the screen's bottom edge, so its body is out of view
    // until it is moved up.
    auto* panel =
        gui_parts::image(dialog.get(), "DialogLinePanel", l.panel_picture, {0.0f, screen.y}, l.panel_size);
    panel->rect_scale = {k, k};

    auto* portrait =
        gui_parts::image(panel, "Portrait", l.van_portrait, l.portrait_rect.position, l.portrait_rect.size);
    portrait->stretch_mode = engine::TextureRect::StretchMode::KeepAspectCentered;
    // The pictures are stored by speaker up front, so a change of speaker needs no new load. The
    // Van's is also the one the portrait starts with.
    dialog->portraits[quorvel::DialogSystem::k_van] = gui_parts::picture(l.van_portrait);
    dialog->portraits[quorvel::DialogSystem::k_velantro] = gui_parts::picture(l.velantro_portrait);
    dialog->portraits[quorvel::DialogSystem::k_slaves] = gui_parts::picture(l.slaves_portrait);

    gui_parts::image(panel, "NamePlate", l.name_plate_picture, l.name_plate_rect.position,
                     l.name_plate_rect.size);
    // The label reuses the plate's rectangle, so name and plate move together when the layout
    // changes.
    gui_parts::label(panel, "Name", l.name_plate_rect, l.name_font, l.name_color);

    auto* line = gui_parts::label(panel, "DialogLine", l.text_area, l.line_font, l.line_color, 0,
                                  engine::HAlign::Left, false);
    line->valign = engine::VAlign::Top;
    line->autowrap = true;

    add_tap_hint(panel, l);

    auto* back = gui_parts::button(panel, "Back", l.back_picture);
    back->set_rect(l.back_rect);
    auto* next = gui_parts::button(panel, "Next", l.next_picture);
    next->set_rect(l.next_rect);

    dialog->make_child<engine::Tween>("Tween");
    return dialog;
}
