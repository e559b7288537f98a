#include "engine/draw/canvas_item.hpp"

#include "engine/core/input.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/viewport.hpp"

namespace engine {

bool CanvasItem::is_visible_in_tree() const {
    const Node* n = this;
    while (n) {
        if (auto* ci = dynamic_cast<const CanvasItem*>(n)) {
            if (!ci->visible) return false;
        } else if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) {
            return layer->visible;
        }
        n = n->get_parent();
    }
    return true;
}

Transform2D CanvasItem::get_global_transform() const {
    Transform2D t = get_transform();
    for (const Node* n = get_parent(); n; n = n->get_parent()) {
        auto* ci = dynamic_cast<const CanvasItem*>(n);
        if (!ci) break;  // a plain node or a layer starts a fresh chain, as drawing does
        t = ci->get_transform() * t;
    }
    return t;
}

CanvasLayer* CanvasItem::get_canvas_layer() const {
    for (Node* n = get_parent(); n; n = n->get_parent())
        if (auto* layer = dynamic_cast<CanvasLayer*>(n)) return layer;
    return nullptr;
}

Transform2D CanvasItem::get_canvas_transform() const {
    if (CanvasLayer* layer = get_canvas_layer()) return layer->get_transform();
    return Viewport::get().canvas_transform(get_tree());
}

Rect2 CanvasItem::get_viewport_rect() const {
    return {{0, 0}, screen_size()};
}

Vec2 CanvasItem::get_global_mouse_position() const {
    return get_canvas_transform().affine_inverse().xform(Input::get().pointer_position());
}

Vec2 CanvasItem::get_local_mouse_position() const {
    return get_global_transform_with_canvas().affine_inverse().xform(Input::get().pointer_position());
}

}  // namespace engine
