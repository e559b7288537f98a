#pragma once
// Small helpers the shop, missions and notes builders share: plates, caption buttons, screen titles.

#include <algorithm>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/style_box.hpp"
#include "scenes/gui_builder_parts.hpp"

namespace shop_parts {

/// Ink of texts on the light plates.
inline const engine::Color k_ink{0.114f, 0.106f, 0.180f};
/// Light text over dark or coloured faces.
inline const engine::Color k_light{0.98f, 0.97f, 1.0f};

/// Share of its 1920-unit width the shop keeps across a narrower frame (1 at 16:9 and wider, 0.75 at 4:3):
/// its side panels and buttons narrow by it so the middle keeps room.
inline float squeeze(float frame_width) {
    return std::min(1.0f, frame_width / 1920.0f);
}

/// A picture box stretched as a nine-patch, with content margins of its own.
inline engine::StyleBox plate(const std::string& picture_name, float margin, float content = 0.0f) {
    engine::StyleBox box = engine::StyleBox::textured(gui_parts::picture(picture_name), margin);
    box.content_margin_left = box.content_margin_right = content;
    box.content_margin_top = box.content_margin_bottom = content;
    return box;
}

/// A panel drawn with the shop's light plate.
inline engine::Panel* plate_panel(engine::Node* parent, const std::string& name, engine::Rect2 rect) {
    auto* panel = parent->make_child<engine::Panel>(name);
    panel->add_stylebox_override("panel", plate("Shop/plate", 60.0f));
    panel->set_rect(rect);
    return panel;
}

/// A caption button drawn with the theme styles "<style>/normal", "/hover", "/pressed" and "/disabled".
inline engine::Button* caption_button(engine::Node* parent, const std::string& name, const std::string& key,
                                      engine::Rect2 rect, const std::string& style, int font,
                                      engine::Color color = k_light) {
    auto* b = parent->make_child<engine::Button>(name);
    b->set_text(key);
    b->set_rect(rect);
    b->rect_min_size = rect.size;
    b->add_font_override(font, true);
    b->add_color_override("font_color", color);
    b->add_color_override("font_color_disabled", color);
    for (const char* slot : {"normal", "hover", "pressed", "disabled"})
        b->add_stylebox_override(slot, style + "/" + slot);
    return b;
}

}  // namespace shop_parts
