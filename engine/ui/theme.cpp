/*
 * Keeps the looks that controls share in two tables keyed by name, one for box styles and one for
 * colours. The constructor fills them through reset(), later registrations add to or replace the
 * entries, and lookups read them. An unknown name never stops drawing: a style falls back to an
 * empty box and a colour to the caller's choice.
 */
#include "engine/ui/theme.hpp"

#include "engine/core/log.hpp"

namespace engine {

Theme& Theme::get() {
    // Made on first use and never deleted, so the theme still exists while other static objects
    // are torn down.
    static auto* theme = new Theme;
    return *theme;
}

Theme::Theme() {
    reset();
}

void Theme::reset() {
    // Registered custom looks go too, and any style pointer or reference handed out earlier
    // dangles after this.
    styles_.clear();
    colors_.clear();
    font_path = k_default_font;
    bold_font_path = k_default_bold_font;
    default_font_size = 32;
    // Built-in looks: dark rounded boxes with a light edge, readable on the game's colourful backgrounds.
    const Color edge{0.85f, 0.88f, 0.95f};
    set_style("Button/normal", StyleBox::flat({0.16f, 0.18f, 0.26f, 0.92f}, 14.0f, 3.0f, edge));
    set_style("Button/hover", StyleBox::flat({0.24f, 0.27f, 0.38f, 0.95f}, 14.0f, 3.0f, {1, 1, 1}));
    set_style("Button/pressed",
              StyleBox::flat({0.10f, 0.11f, 0.16f, 0.95f}, 14.0f, 3.0f, {0.25f, 0.74f, 0.93f}));
    set_style("Button/disabled",
              StyleBox::flat({0.16f, 0.16f, 0.18f, 0.6f}, 14.0f, 3.0f, {0.45f, 0.45f, 0.5f}));
    // Registered although it is empty, so that looking it up counts as known and logs nothing.
    set_style("Button/focus", StyleBox::empty());
    set_style("Panel/panel", StyleBox::flat({0.10f, 0.11f, 0.17f, 0.88f}, 24.0f, 4.0f, edge));
    set_style("LineEdit/normal",
              StyleBox::flat({0.06f, 0.07f, 0.10f, 0.92f}, 10.0f, 2.0f, {0.6f, 0.62f, 0.7f}));
    set_style("LineEdit/focus",
              StyleBox::flat({0.06f, 0.07f, 0.10f, 0.95f}, 10.0f, 3.0f, {0.25f, 0.74f, 0.93f}));
    set_style("ProgressBar/bg", StyleBox::flat({0.06f, 0.07f, 0.10f, 0.85f}, 10.0f, 2.0f, edge));
    set_style("ProgressBar/fg", StyleBox::flat({0.25f, 0.80f, 0.45f, 1.0f}, 10.0f));
    set_style("HSlider/slider", StyleBox::flat({0.06f, 0.07f, 0.10f, 0.9f}, 6.0f, 2.0f, edge));
    set_style("HSlider/grabber_area", StyleBox::flat({0.25f, 0.74f, 0.93f, 1.0f}, 6.0f));
    set_style("ItemList/bg", StyleBox::flat({0.06f, 0.07f, 0.10f, 0.85f}, 10.0f, 2.0f, edge));
    set_style("ItemList/selected", StyleBox::flat({0.25f, 0.74f, 0.93f, 0.45f}, 8.0f));
    set_style("ScrollContainer/bg", StyleBox::empty());
    set_color("font_color", {0.96f, 0.96f, 0.98f});
    set_color("font_color_disabled", {0.55f, 0.55f, 0.6f});
    set_color("font_color_pressed", {0.25f, 0.74f, 0.93f});
    set_color("font_outline_color", {0.05f, 0.05f, 0.08f});
    set_color("placeholder_color", {0.6f, 0.6f, 0.66f});
    set_color("caret_color", {1.0f, 1.0f, 1.0f});
    set_color("check_on", {0.25f, 0.80f, 0.45f});
    set_color("check_off", {0.35f, 0.36f, 0.42f});
    set_color("grabber", {1.0f, 1.0f, 1.0f});
}

void Theme::set_style(const std::string& name, StyleBox style) {
    // Replacing a style assigns into the same map entry, so references already handed out stay
    // valid and show the new look.
    styles_[name] = std::move(style);
}

const StyleBox* Theme::find_style(const std::string& name) const {
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}

const StyleBox& Theme::style(const std::string& name) const {
    // Static because the function returns a reference, which must outlive the call.
    static const StyleBox none = StyleBox::empty();
    if (const StyleBox* s = find_style(name)) return *s;
    log_once("Unknown style: " + name);
    return none;
}

Color Theme::color(std::string_view name, Color fallback) const {
    // The map's transparent comparator lets a string_view be searched for without building a
    // string.
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

std::shared_ptr<Font> Theme::font(int size, bool bold, int outline) const {
    // A size of zero or less means the theme's default, 32 after a reset.
    return Font::get(bold ? bold_font_path : font_path, size > 0 ? size : default_font_size, outline);
}

}  // namespace engine
