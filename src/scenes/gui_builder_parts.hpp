#pragma once
// Small helpers the HUD's builders share: pictures by name, labels, picture buttons.

#include <memory>
#include <string>

#include "engine/draw/resource_loader.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_rect.hpp"

namespace gui_parts {

/// The picture "Custom/Images/<name>.png".
inline std::shared_ptr<engine::Texture> picture(const std::string& name) {
    return engine::load_texture("Custom/Images/" + name + ".png");
}

/// A label in a rectangle with a font size, colour and outline; bold unless asked otherwise.
inline engine::Label* label(engine::Node* parent, const std::string& name, engine::Rect2 rect, int font_size,
                            engine::Color color, int outline = 0,
                            engine::HAlign align = engine::HAlign::Center, bool bold = true) {
    auto* l = parent->make_child<engine::Label>(name);
    l->set_rect(rect);
    l->add_font_override(font_size, bold);
    l->add_color_override("font_color", color);
    l->outline_size = outline;
    l->align = align;
    l->valign = engine::VAlign::Center;
    return l;
}

/// A picture at its own size (or a given one) that lets touches through.
inline engine::TextureRect* image(engine::Node* parent, const std::string& name,
                                  const std::string& picture_name, engine::Vec2 at, engine::Vec2 size = {}) {
    auto* r = parent->make_child<engine::TextureRect>(name);
    r->texture = picture(picture_name);
    r->expand = true;
    r->mouse_filter = engine::Control::MouseFilter::Ignore;
    r->set_rect({at, size.x > 0.0f ? size : r->texture->get_size()});
    return r;
}

/// A button drawn with "<picture_name>" and "<picture_name>_pressed", its pivot at its centre.
inline engine::TextureButton* button(engine::Node* parent, const std::string& name,
                                     const std::string& picture_name) {
    auto* b = parent->make_child<engine::TextureButton>(name);
    b->texture_normal = picture(picture_name);
    b->texture_pressed = picture(picture_name + "_pressed");
    b->rect_min_size = b->texture_normal->get_size();
    b->rect_pivot_offset = b->rect_min_size * 0.5f;
    return b;
}

/// A plate drawn with "<picture_name>" stretched around fixed corners of `margin`, with no inner margins.
inline engine::StyleBox plate_style(const std::string& picture_name, float margin) {
    engine::StyleBox box = engine::StyleBox::textured(picture(picture_name), margin);
    box.content_margin_left = box.content_margin_right = 0.0f;
    box.content_margin_top = box.content_margin_bottom = 0.0f;
    return box;
}

/// A name field on the pencil plate "GUI/Panel/name_field", sized to it, centred in its row.
inline engine::LineEdit* name_field(engine::Node* parent, const std::string& name, int font_size,
                                    engine::Color ink) {
    auto* field = parent->make_child<engine::LineEdit>(name);
    engine::StyleBox box = plate_style("GUI/Panel/name_field", 30.0f);
    box.content_margin_left = 24.0f;
    box.content_margin_right = 80.0f;  // the pencil's room
    field->add_stylebox_override("normal", box);
    field->add_stylebox_override("focus", box);
    field->add_font_override(font_size);
    field->add_color_override("font_color", ink);
    field->rect_min_size = picture("GUI/Panel/name_field")->get_size();
    field->size_flags_vertical = engine::Control::k_size_shrink_center;
    return field;
}

}  // namespace gui_parts
