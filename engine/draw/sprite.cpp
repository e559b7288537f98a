/*
 * Picks the part of the texture to show, a free region or one sheet cell, and uses it for both the
 * node-space bounds and the drawing.
 */
#include "engine/draw/sprite.hpp"

#include "engine/draw/resource_loader.hpp"

namespace engine {

void Sprite::set_texture_path(std::string_view path) {
    texture = load_texture(path);
}

namespace {

Rect2 source_rect(const Sprite& s) {
    Vec2 size = s.texture->get_size();
    if (s.region_enabled) return s.region_rect;
    int cols = std::max(s.hframes, 1), rows = std::max(s.vframes, 1);
    Vec2 cell{size.x / static_cast<float>(cols), size.y / static_cast<float>(rows)};
    int f = clamp(s.frame, 0, cols * rows - 1);
    // Frames count along a row first: with 4 columns and 2 rows, frame 6 is column 2, row 1, and
    // frame 9 is clamped to 7.
    return {{cell.x * static_cast<float>(f % cols), cell.y * static_cast<float>(f / cols)}, cell};
}

}  // namespace

Rect2 Sprite::get_rect() const {
    if (!texture) return {};
    Vec2 size = source_rect(*this).size;
    Vec2 pos = offset;
    if (centered) pos -= size * 0.5f;
    return {pos, size};
}

void Sprite::draw(Canvas& canvas) {
    if (!texture) return;
    canvas.draw_texture_rect_region(*texture, get_rect(), source_rect(*this), {}, flip_h, flip_v);
}

}  // namespace engine
