#pragma once
// The game's one theme: fonts, colours and box styles by name ("Button/normal",
// "Custom/Themes/CosmeticButtons/normal", ...).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/draw/font.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

/// Looks that controls share; a control asks for its styles and colours by name.
class Theme {
  public:
    /// The process-wide theme.
    static Theme& get();
    /// Restores the built-in looks (tests).
    void reset();

    /// Font resource of ordinary text.
    std::string font_path = k_default_font;
    /// Font resource of bold text.
    std::string bold_font_path = k_default_bold_font;
    /// Pixel size of text when a control sets none.
    int default_font_size = 32;

    /// Registers (or replaces) a named style.
    void set_style(const std::string& name, StyleBox style);
    /// A named style, or null when unknown.
    const StyleBox* find_style(const std::string& name) const;
    /// A named style; an unknown name logs once and gives an empty box.
    const StyleBox& style(const std::string& name) const;
    /// Registers (or replaces) a named colour.
    void set_color(const std::string& name, Color c) { colors_[name] = c; }
    /// A named colour, or `fallback` when unknown.
    Color color(std::string_view name, Color fallback = {}) const;
    /// The theme's font at a pixel size.
    std::shared_ptr<Font> font(int size, bool bold = false, int outline = 0) const;

  private:
    Theme();
    std::map<std::string, StyleBox> styles_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
