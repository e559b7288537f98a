/*
 * Measures and draws an optional icon followed by a caption inside the style box of the current
 * state. Measuring, drawing and `get_text_rect()` share `layout()` and `icon_draw_size()`, and the
 * latter two also share `placement()`, so the reported caption rectangle matches what is drawn.
 */
#include "engine/ui/button.hpp"

#include "engine/ui/text_source.hpp"

namespace engine {

namespace {
constexpr float k_icon_gap = 10.0f;
}

// Font and text are set again at each call, so a new font or a changed shown text takes effect
// without the button being told. The returned reference is to the one shared `layout_`.
TextLayout& Button::layout() const {
    layout_.set_font(get_font());
    layout_.set_text(shown_text(text_));
    return layout_;
}

const StyleBox& Button::state_style() const {
    switch (get_draw_mode()) {
        case DrawMode::Disabled:
            return get_stylebox("disabled");
        case DrawMode::Pressed:
        case DrawMode::HoverPressed:
            return get_stylebox("pressed");
        case DrawMode::Hover:
            return get_stylebox("hover");
        case DrawMode::Normal:
            break;
    }
    return get_stylebox("normal");
}

// `icon_size` counts only when both sides are positive; with 32 by 0 the texture's own size is
// used.
Vec2 Button::icon_draw_size() const {
    if (!icon) return {};
    return icon_size.x > 0.0f && icon_size.y > 0.0f ? icon_size : icon->get_size();
}

// A 60 by 20 caption with a 24 by 24 icon needs 60 + 24 + 10 = 94 by 24, plus the box. The
// "normal" box is used in every state, so hovering or pressing does not change the box's share of
// the layout.
Vec2 Button::get_minimum_size() const {
    Vec2 text = text_.empty() ? Vec2{} : layout().size();
    Vec2 s = text;
    if (icon) {
        Vec2 is = icon_draw_size();
        s.x += is.x + (text_.empty() ? 0.0f : k_icon_gap);
        s.y = std::max(s.y, is.y);
    }
    return s + get_stylebox("normal").minimum_size();
}

Button::Placement Button::placement(const Rect2& inner) const {
    Vec2 text = text_.empty() ? Vec2{} : layout().size();
    float content_w = text.x;
    if (icon) content_w += icon_draw_size().x + (text_.empty() ? 0.0f : k_icon_gap);
    float x = inner.position.x;
    // With 94 pixels of content in an inner width of 200, centering gives floor(53) = 53, so the
    // caption starts at 53 + 24 + 10 = 87. Flooring keeps the added shift on whole pixels.
    if (align == HAlign::Center) x += std::floor((inner.size.x - content_w) * 0.5f);
    if (align == HAlign::Right) x += inner.size.x - content_w;
    const float text_x = icon ? x + icon_draw_size().x + k_icon_gap : x;
    return {x, {text_x, inner.position.y + std::floor((inner.size.y - text.y) * 0.5f)}};
}

Rect2 Button::get_text_rect() const {
    if (text_.empty()) return {};
    const Rect2 inner = state_style().content_rect({{}, get_size()});
    return {placement(inner).text, layout().size()};
}

void Button::draw(Canvas& canvas) {
    Rect2 box{{}, get_size()};
    const StyleBox& style = state_style();
    if (!flat) style.draw(canvas, box);
    const Placement at = placement(style.content_rect(box));
    Color tint = disabled ? Color{1, 1, 1, 0.5f} : Color{};
    if (icon) {
        Vec2 is = icon_draw_size();
        const Rect2 inner = style.content_rect(box);
        canvas.draw_texture_rect(
            *icon, {{at.icon_x, inner.position.y + std::floor((inner.size.y - is.y) * 0.5f)}, is}, tint);
    }
    if (text_.empty()) return;
    Color c = get_color("font_color");
    if (disabled)
        c = get_color("font_color_disabled");
    else if (get_draw_mode() == DrawMode::Pressed || get_draw_mode() == DrawMode::HoverPressed)
        c = get_color("font_color_pressed");
    // Held in a local because `draw` below takes a bare pointer, which must stay valid through the
    // call.
    std::shared_ptr<Font> outline = outline_size > 0 ? get_outline_font(outline_size) : nullptr;
    layout().draw(canvas, at.text, c, -1, 0, -1, outline.get(), get_color("font_outline_color"));
}

}  // namespace engine
