/*
 * Assembles the remarks area from a layout and hands ownership to the caller. One helper makes
 * both text templates, which differ in name, sizes and text colour; a tween and a timer are added
 * beside them. Nothing is started here.
 */
#include "scenes/compliments_builder.hpp"

#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "hud/compliment_label.hpp"

namespace {

quorvel::ComplimentLabel* add_text_template(quorvel::ComplimentsSystem* area, const char* name, int size,
                                            int outline, engine::Color color, engine::Color outline_color,
                                            engine::HAlign align) {
    auto* label = area->make_child<quorvel::ComplimentLabel>(name);
    label->add_font_override(size, true);
    label->outline_size = outline;
    label->align = align;
    label->add_color_override("font_color", color);
    label->add_color_override("font_outline_color", outline_color);
    // A template is not meant to be seen itself, so it stays hidden from the start.
    label->hide();
    return label;
}

}  // namespace

std::unique_ptr<quorvel::ComplimentsSystem> build_compliments(const ComplimentsLayout& layout) {
    auto area = std::make_unique<quorvel::ComplimentsSystem>();
    area->set_anchors_preset(engine::Control::LayoutPreset::FullRect);
    area->test_mode = layout.test_mode;
    area->event_type = layout.event_type;
    add_text_template(area.get(), "ComplimentLabel", layout.font_size, layout.outline_size, layout.font_color,
                      layout.outline_color, engine::HAlign::Center);
    // The banner shares `outline_color` with the ordinary remark, so changing that value recolours
    // both outlines.
    add_text_template(area.get(), "Label2", layout.banner_font_size, layout.banner_outline_size,
                      layout.banner_color, layout.outline_color, engine::HAlign::Center);
    area->make_child<engine::Tween>("Tween");
    auto* hold = area->make_child<engine::Timer>("HoldTimer");
    hold->wait_time = layout.hold_time;
    // One run of the timer gives one hold of `hold_time` seconds; it does not repeat by itself.
    hold->one_shot = true;
    return area;
}
