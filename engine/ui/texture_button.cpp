/*
 * Draws the picture that matches the button's state, at its own size or stretched over the
 * control.
 */
#include "engine/ui/texture_button.hpp"

namespace engine {

std::shared_ptr<Texture> TextureButton::current_texture() const {
    std::shared_ptr<Texture> t;
    switch (get_draw_mode()) {
        case DrawMode::Disabled:
            t = texture_disabled;
            break;
        case DrawMode::Pressed:
        case DrawMode::HoverPressed:
            t = texture_pressed;
            break;
        case DrawMode::Hover:
            t = texture_hover;
            break;
        case DrawMode::Normal:
            break;
    }
    // A state without its own picture falls back to the normal one, which may itself be null;
    // draw() then paints nothing.
    return t ? t : texture_normal;
}

Vec2 TextureButton::get_minimum_size() const {
    // Uses the normal picture whatever the state, so the minimum size doesn't change on hover or
    // press.
    if (expand || !texture_normal) return {};
    return texture_normal->get_size();
}

void TextureButton::draw(Canvas& canvas) {
    auto t = current_texture();
    if (!t) return;
    Rect2 r = expand ? Rect2{{}, get_size()} : Rect2{{}, t->get_size()};
    // Without its own disabled picture a disabled button fades its normal one.
    Color tint = disabled && !texture_disabled ? Color{1, 1, 1, 0.5f} : Color{};
    canvas.draw_texture_rect(*t, r, tint, flip_h, flip_v);
}

}  // namespace engine
