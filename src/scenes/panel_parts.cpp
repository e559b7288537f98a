/*
 * Makes the shared parts of the settings and small panels. Each function adds one control under
 * the parent it is given, dresses it from the single style and returns it for the caller to place;
 * the parent owns it. Pictures go through one helper that turns a name into a stretchable box, and
 * the labels all start from the same plain text part.
 */
#include "scenes/panel_parts.hpp"

#include "engine/draw/resource_loader.hpp"
#include "engine/ui/style_box.hpp"

namespace panel_parts {

namespace {

// Takes a name without folder root or ending: "GUI/Panel/panel" loads
// "Custom/Images/GUI/Panel/panel.png".
std::shared_ptr<engine::Texture> picture(const std::string& name) {
    return engine::load_texture("Custom/Images/" + name + ".png");
}

// `margin` is the border of the picture kept from stretching; `content` is the room left and right
// of the caption. Top and bottom get none, so the caption has the full height to centre in.
engine::StyleBox picture_box(const std::string& name, float margin, float content) {
    engine::StyleBox box = engine::StyleBox::textured(picture(name), margin);
    box.content_margin_left = box.content_margin_right = content;
    box.content_margin_top = box.content_margin_bottom = 0.0f;
    return box;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference may be held.
const PanelStyle& style() {
    static const PanelStyle s;
    return s;
}

void plate(engine::Panel* panel) {
    panel->add_stylebox_override("panel", picture_box("GUI/Panel/panel", 80.0f, 0.0f));
}

engine::Label* text(engine::Node* parent, const std::string& name, const std::string& key, int font,
                    engine::Color color, engine::HAlign align) {
    auto* l = parent->make_child<engine::Label>(name);
    l->add_font_override(font, true);
    l->add_color_override("font_color", color);
    l->align = align;
    l->valign = engine::VAlign::Center;
    l->set_text(key);
    return l;
}

// Capitals are a setting of the label, so the key itself stays as it was passed.
engine::Label* heading(engine::Node* parent, const std::string& name, const std::string& key) {
    auto* l = text(parent, name, key, style().heading_font, style().heading);
    l->uppercase = true;
    return l;
}

// Starts empty and hidden; the panel has to give it a text and show it.
engine::Label* note(engine::Node* parent, const std::string& name) {
    auto* l = text(parent, name, "", style().note_font, style().note);
    l->autowrap = true;
    l->hide();
    return l;
}

// The width is a minimum for the whole button: at 300, the 24 units of padding on each side leave
// 252 for the caption.
engine::Button* text_button(engine::Node* parent, const std::string& name, const std::string& key,
                            float width, bool green) {
    auto* b = parent->make_child<engine::Button>(name);
    // The pressed picture's name is built from this one, so each colour needs a pair, such as
    // "button_green" and "button_green_pressed".
    const std::string base = green ? "GUI/Panel/button_green" : "GUI/Panel/button";
    b->add_stylebox_override("normal", picture_box(base, 40.0f, 24.0f));
    b->add_stylebox_override("hover", picture_box(base, 40.0f, 24.0f));
    b->add_stylebox_override("pressed", picture_box(base + "_pressed", 40.0f, 24.0f));
    // A disabled button uses the plain picture at 45% opacity even when it is green, so the main
    // choice loses its colour while it can't be pressed.
    engine::StyleBox off = picture_box("GUI/Panel/button", 40.0f, 24.0f);
    off.modulate = {1.0f, 1.0f, 1.0f, 0.45f};
    b->add_stylebox_override("disabled", off);
    b->add_font_override(style().body_font, true);
    b->add_color_override("font_color", style().ink);
    b->add_color_override("font_color_pressed", style().ink);
    b->add_color_override("font_color_disabled", style().disabled_ink);
    b->rect_min_size = {width, style().button_height};
    b->set_text(key);
    return b;
}

// Has no minimum width of its own, only a height of 56; the panel's layout decides how wide the
// row gets.
engine::CheckButton* switch_button(engine::Node* parent, const std::string& name, const std::string& key) {
    auto* c = parent->make_child<engine::CheckButton>(name);
    c->flat = true;
    c->align = engine::HAlign::Left;
    c->add_font_override(style().body_font, true);
    c->add_color_override("font_color", style().ink);
    c->add_color_override("font_color_pressed", style().ink);
    c->add_color_override("check_on", style().accent);
    c->add_color_override("check_off", style().track);
    c->rect_min_size = {0.0f, 56.0f};
    c->set_text(key);
    return c;
}

engine::HSlider* slider(engine::Node* parent, const std::string& name, double min, double max, double step,
                        float width) {
    auto* s = parent->make_child<engine::HSlider>(name);
    s->set_min(min);
    s->set_max(max);
    s->set_step(step);
    s->rect_min_size = {width, style().slider_height};
    // Half of the default slider height of 48, so the grabber just fills it. It does not follow
    // slider_height if that changes.
    s->grabber_radius = 24.0f;
    s->add_stylebox_override("slider", engine::StyleBox::flat(style().track, 10.0f, 2.0f, style().ink));
    s->add_stylebox_override("grabber_area", engine::StyleBox::flat(style().accent, 10.0f));
    s->add_color_override("grabber", {1.0f, 1.0f, 1.0f});
    return s;
}

}  // namespace panel_parts
