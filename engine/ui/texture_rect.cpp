/*
 * Works out where a picture lands in its control: each stretch mode changes only the destination
 * or the source rectangle, and one draw call uses both.
 */
#include "engine/ui/texture_rect.hpp"

namespace engine {

Vec2 TextureRect::get_minimum_size() const {
    if (expand || !texture) return {};
    return texture->get_size();
}

void TextureRect::draw(Canvas& canvas) {
    if (!texture) return;
    Vec2 size = get_size(), ts = texture->get_size();
    // The aspect modes divide by these sizes, so an empty picture leaves first.
    if (ts.x <= 0.0f || ts.y <= 0.0f) return;
    Rect2 dest{{}, size};
    Rect2 src{{}, ts};
    switch (stretch_mode) {
        case StretchMode::Scale:
            break;
        case StretchMode::Keep:
            dest = {{}, ts};
            break;
        case StretchMode::KeepCentered:
            dest = {(size - ts) * 0.5f, ts};
            break;
        case StretchMode::KeepAspect:
        case StretchMode::KeepAspectCentered: {
            // The smaller ratio keeps the whole picture visible: 100x50 in 200x200 gives k = 2, a
            // 200x100 picture, centred 50 down.
            float k = std::min(size.x / ts.x, size.y / ts.y);
            Vec2 s = ts * k;
            dest = {stretch_mode == StretchMode::KeepAspectCentered ? (size - s) * 0.5f : Vec2{}, s};
            break;
        }
        case StretchMode::KeepAspectCovered: {
            // Fill the rectangle and cut the picture's overflow evenly on both sides.
            float k = std::max(size.x / ts.x, size.y / ts.y);
            // For the same sizes k is 4, so the middle 50x50 is cut out, starting at x = 25.
            Vec2 shown = size / k;
            src = {(ts - shown) * 0.5f, shown};
            break;
        }
    }
    canvas.draw_texture_rect_region(*texture, dest, src, {}, flip_h, flip_v);
}

}  // namespace engine
