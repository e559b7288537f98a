/*
 * Puts together the custom-game panel as a sliding plate with a title, a wrapped text, a centred
 * row of mode icons and a close button. Positions are worked out from the layout's panel size, so
 * a wider panel keeps its content centred and its close button in the corner.
 */
#include "scenes/custom_flex_builder.hpp"

#include "engine/core/tween.hpp"
#include "engine/ui/panel.hpp"
#include "scenes/menu_parts.hpp"

namespace {
const engine::Color k_ink{0.114f, 0.106f, 0.180f};
}

std::unique_ptr<quorvel::SlidingPanel> build_custom_flex(const CustomFlexLayout& l) {
    auto panel = std::make_unique<quorvel::SlidingPanel>("CustomFlex");
    panel->saves_on_hide = true;
    panel->shows_main_menu_on_hide = true;
    panel->add_stylebox_override("panel", menu_parts::plate("GUI/Panel/panel", 80.0f));
    // Hands the panel its slide settings together with its size.
    panel_parts::give_slides(*panel, l.slide, l.size);
    auto* title = gui_parts::label(
        panel.get(), "Title", {{l.margin, 40.0f}, {l.size.x - 2.0f * l.margin, 90.0f}}, l.title_font, k_ink);
    title->set_text("custom_title");
    auto* text = gui_parts::label(panel.get(), "Text",
                                  {{l.margin, 150.0f}, {l.size.x - 2.0f * l.margin, l.text_height}},
                                  l.text_font, k_ink, 0, engine::HAlign::Center, false);
    text->autowrap = true;
    // The text starts at the top of its box, so a short translation stays under the title. With
    // the default layout the box ends at 150 + 230 = 380, which is 20 above the icons.
    text->valign = engine::VAlign::Top;
    text->set_text("custom_text");
    // The four modes whose rules a custom game mixes, in a row under the text.
    const char* modes[] = {"story", "chill", "golden", "events"};
    // Four icons have three gaps between them, so the factors 4 and 3 must follow the length of
    // the modes array. By default the row is 4 * 150 + 3 * 70 = 810 wide and starts at (1100 -
    // 810) / 2 = 145; the next icons stand at 365, 585 and 805.
    const float row_width = 4.0f * l.mode_icon_size + 3.0f * l.mode_icon_gap;
    float x = (l.size.x - row_width) * 0.5f;
    for (const char* mode : modes) {
        gui_parts::image(panel.get(), std::string("Mode_") + mode, std::string("Menu/Modes/") + mode,
                         {x, l.mode_icons_y}, {l.mode_icon_size, l.mode_icon_size});
        x += l.mode_icon_size + l.mode_icon_gap;
    }
    auto* close = gui_parts::button(panel.get(), "CloseButton", "GUI/Panel/close_button");
    // Keeps the button 24 units from the top and right edges: at a width of 1100 its left side is
    // at 980.
    close->set_rect({{l.size.x - 96.0f - 24.0f, 24.0f}, {96.0f, 96.0f}});
    return panel;
}
