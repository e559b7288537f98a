/*
 * Passes the camera's scroll and zoom to the parallax layers just before the background is drawn.
 */
#include "engine/draw/parallax_background.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/draw/camera_2d.hpp"
#include "engine/draw/parallax_layer.hpp"
#include "engine/draw/viewport.hpp"

namespace engine {

ParallaxBackground::ParallaxBackground(std::string name) : CanvasLayer(std::move(name)) {
    layer = -100;
}

void ParallaxBackground::prepare_draw() {
    update_layers();
}

void ParallaxBackground::update_layers() {
    float zoom_scale = 1.0f;
    Vec2 screen_offset;
    // Without a tree or camera, scroll_offset keeps the value the game gave it and the zoom counts
    // as 1.
    if (Camera2D* cam = get_tree() ? Viewport::get().camera(get_tree()) : nullptr) {
        Transform2D ct = cam->get_canvas_transform();
        scroll_offset = ct.origin;
        zoom_scale = (ct.x.length() + ct.y.length()) * 0.5f;
        if (cam->anchor_centered) screen_offset = screen_size() * 0.5f;
    }
    Vec2 ofs = scroll_base_offset + scroll_offset * scroll_base_scale;
    float scale = scroll_ignore_camera_zoom ? 1.0f : zoom_scale;
    // Only the scroll is divided by the zoom, not the base offset: at zoom 2 and base scale 1, a
    // scroll of -200 counts as -100.
    if (scroll_ignore_camera_zoom) ofs = scroll_base_offset + scroll_offset * scroll_base_scale / zoom_scale;
    for (const auto& child : get_children())
        if (auto* layer = dynamic_cast<ParallaxLayer*>(child.get()))
            layer->set_base_offset_and_scale(ofs, scale, screen_offset);
}

}  // namespace engine
