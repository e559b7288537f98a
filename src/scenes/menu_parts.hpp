#pragma once
// Small helpers the menu scene's builders share: the reference frame every screen is laid out in, plates,
// and picture buttons with a caption.

#include <string>

#include "engine/draw/viewport.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/texture_button.hpp"
#include "scenes/gui_builder_parts.hpp"

namespace menu_parts {

/// Height of the frame the menus are laid out in.
inline constexpr float k_ref_height = 1080.0f;

/// Scale from the layout's units to the view's.
inline float unit_scale() {
    return engine::screen_size().y / k_ref_height;
}

/// Width of the view in the layout's units (1920 at 16:9, 1440 at 4:3 ...).
inline float ref_width() {
    return engine::screen_size().x / unit_scale();
}

/// Centre of the view across, in the layout's units.
inline float ref_centre_x() {
    return ref_width() * 0.5f;
}

/// A control covering the view whose children are placed in layout units; it lets touches through.
inline engine::Control* frame(engine::Node* parent, const std::string& name) {
    auto* f = parent->make_child<engine::Control>(name);
    f->mouse_filter = engine::Control::MouseFilter::Ignore;
    const float k = unit_scale();
    f->rect_scale = {k, k};
    f->set_rect({{}, {ref_width(), k_ref_height}});
    return f;
}

/// A style drawn with a picture stretched as a nine-patch with `margin` on every side.
inline engine::StyleBox plate(const std::string& picture_name, float margin) {
    engine::StyleBox box = engine::StyleBox::textured(gui_parts::picture(picture_name), margin);
    box.content_margin_left = box.content_margin_right = 0.0f;
    box.content_margin_top = box.content_margin_bottom = 0.0f;
    return box;
}

/// A picture button stretched over `rect`, with a centred caption "Caption" in the given area of it.
inline engine::TextureButton* captioned(engine::Node* parent, const std::string& name,
                                        const std::string& picture_name, engine::Rect2 rect,
                                        const std::string& caption_key, engine::Rect2 caption_area, int font,
                                        engine::Color color, int outline = 0) {
    auto* b = gui_parts::button(parent, name, picture_name);
    b->expand = true;
    b->rect_min_size = {};
    b->set_rect(rect);
    b->rect_pivot_offset = rect.size * 0.5f;
    auto* caption = gui_parts::label(b, "Caption", caption_area, font, color, outline);
    caption->set_text(caption_key);
    return b;
}

}  // namespace menu_parts
