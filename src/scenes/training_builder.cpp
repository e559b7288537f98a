/*
 * Builds the tutorial as one full-screen control with its parts in drawing order: dimmer, HUD
 * mock-ups, instruction line and tapping hand. The mock-ups take fixed positions from the layout,
 * while the line and the tapping hand are placed from the screen size read during the build. The
 * dimmer and the tapping hand start hidden. The tween, step timer and touch button are added last,
 * with nothing started here.
 */
#include "scenes/training_builder.hpp"

#include <algorithm>

#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "hud/instructions.hpp"
#include "hud/training.hpp"

namespace {

// The picture ignores the mouse, so it does not swallow presses meant for what lies beneath it.
engine::TextureRect* add_mockup(engine::Node* parent, const std::string& name, const std::string& texture,
                                engine::Vec2 position) {
    auto* picture = parent->make_child<engine::TextureRect>(name);
    picture->texture = engine::load_texture(texture);
    picture->mouse_filter = engine::Control::MouseFilter::Ignore;
    picture->set_position(position);
    return picture;
}

}  // namespace

std::unique_ptr<engine::Node> build_training() {
    return build_training(TrainingLayout{});
}

std::unique_ptr<engine::Node> build_training(const TrainingLayout& layout) {
    auto training = std::make_unique<quorvel::Training>();
    training->set_anchors_preset(engine::Control::LayoutPreset::FullRect);
    training->test_mode = layout.test_mode;

    // Drawn first, so the mock-ups and the line stay bright over the darkened run.
    auto* dimmer = training->make_child<engine::ColorRect>("Dimmer");
    dimmer->set_anchors_preset(engine::Control::LayoutPreset::FullRect);
    dimmer->color = layout.dim_color;
    // The dimmer is both transparent and hidden, so showing it takes a show call as well as a fade
    // of its alpha.
    dimmer->modulate.a = 0.0f;
    dimmer->mouse_filter = engine::Control::MouseFilter::Ignore;
    dimmer->hide();

    add_mockup(training.get(), "HP", layout.hp_texture, layout.hp_position);
    auto* joystick = training->make_child<engine::Node2D>("Joystick");
    joystick->position = layout.joystick_position;
    joystick->make_child<engine::Sprite>("JoystickRing")->set_texture_path(layout.ring_texture);
    auto* hand = joystick->make_child<engine::Sprite>("Hand");
    hand->set_texture_path(layout.drag_hand_texture);
    hand->centered = false;
    // With centring off the sprite's origin is its top-left corner, so moving it by minus the
    // fingertip, here (-150, -68), puts the fingertip on the ring's centre.
    hand->position = engine::Vec2{} - layout.drag_hand_fingertip;
    add_mockup(training.get(), "Bonuses", layout.bonuses_texture, layout.bonuses_position);
    add_mockup(training.get(), "PauseButton", layout.pause_texture, layout.pause_position);

    // Built once the frame's size is settled: the centred parts follow its width.
    const engine::Vec2 screen = engine::screen_size();
    // A 1920-wide screen gives min(1500, 1760) = 1500 and a left edge at 210; a 1600-wide one
    // gives min(1500, 1440) = 1440 and a left edge at 80.
    const float width =
        std::min(layout.instructions_width, screen.x - 2.0f * layout.instructions_side_margin);
    auto* line = training->make_child<quorvel::Instructions>();
    line->set_rect(
        {{(screen.x - width) * 0.5f, layout.instructions_top}, {width, layout.instructions_height}});
    // Only handed over here; the box starts at the ordinary top set above.
    line->last_line_y = layout.last_line_y;
    line->autowrap = true;
    line->align = engine::HAlign::Center;
    line->valign = engine::VAlign::Center;
    line->add_font_override(layout.font_size, true);
    line->outline_size = layout.outline_size;
    line->add_color_override("font_color", layout.font_color);
    line->add_color_override("font_outline_color", layout.outline_color);

    // The offset leads to the picture's top-left corner: on a 1920 x 1080 screen that is (870,
    // 560).
    auto* tap_hand = add_mockup(training.get(), "TapHand", layout.tap_hand_texture,
                                screen * 0.5f + layout.tap_hand_offset);
    tap_hand->modulate.a = 0.0f;
    tap_hand->hide();

    training->make_child<engine::Tween>("Tween");
    auto* timer = training->make_child<engine::Timer>("StepTimer");
    // One shot per start, so a step's timeout does not repeat by itself.
    timer->one_shot = true;
    training->make_child<engine::TouchScreenButton>("TouchButton");
    return training;
}
