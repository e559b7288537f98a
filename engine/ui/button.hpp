#pragma once
// A push button with a translated caption, an optional icon and a box style per state.

#include <memory>

#include "engine/draw/text_layout.hpp"
#include "engine/ui/base_button.hpp"

namespace engine {

/// A button drawn with the styles "normal", "hover", "pressed" and "disabled" (theme group "Button").
class Button : public BaseButton {
    QV_DUPLICABLE(Button)
  public:
    /// A button with no caption.
    explicit Button(std::string name = "Button") : BaseButton(std::move(name)) {}

    /// Draws no box, only the caption and icon.
    bool flat = false;
    /// A picture before the caption.
    std::shared_ptr<Texture> icon;
    /// Size the icon is drawn at (zero: its own size).
    Vec2 icon_size;
    /// Horizontal placement of the caption.
    HAlign align = HAlign::Center;
    /// Outline thickness of the caption (0 for none).
    int outline_size = 0;

    /// Sets the caption or its translation key.
    void set_text(std::string text) { text_ = std::move(text); }
    /// The caption or key as set.
    const std::string& get_text() const { return text_; }

    /// The rectangle, in the button's own units, that its caption covers as drawn; empty without one.
    Rect2 get_text_rect() const;

    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "Button"; }
    void draw(Canvas& canvas) override;

  protected:
    /// The style of the current state.
    const StyleBox& state_style() const;

  private:
    Vec2 icon_draw_size() const;
    /// Where drawing puts the icon's left edge and the caption's top-left corner.
    struct Placement {
        float icon_x;
        Vec2 text;
    };
    Placement placement(const Rect2& inner) const;
    TextLayout& layout() const;
    std::string text_;
    mutable TextLayout layout_;
};

}  // namespace engine
