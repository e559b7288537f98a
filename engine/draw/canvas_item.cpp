/*
 * Answers questions about an item by climbing its ancestors: whether it shows, which layer it is
 * in, and how its coordinates map to the layer and the frame. The climbs go through `parent_kind`,
 * which caches the type tests on the direct parent. A plain node between two items ends the
 * transform chain, but visibility and layer lookups carry on above it. The cache is mutable and
 * refreshed inside const queries, so these are not free of writes across threads.
 */
#include "engine/draw/canvas_item.hpp"

#include "engine/core/input.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/viewport.hpp"

namespace engine {

namespace {

// The first canvas layer at or above a node that is not a canvas item.
CanvasLayer* layer_above(Node* n) {
    for (; n; n = n->get_parent())
        if (auto* layer = dynamic_cast<CanvasLayer*>(n)) return layer;
    return nullptr;
}

}  // namespace

const CanvasItem::ParentKind& CanvasItem::parent_kind() const {
    ParentKind& k = parent_kind_;
    Node* p = get_parent();
    // A null parent has no life token, so it is accepted on the pointer alone; for a real parent
    // the token must still be alive too.
    if (p == k.parent && (p == nullptr || !k.parent_life.expired())) return k;
    k.parent = p;
    k.parent_life = p ? p->life_token() : std::weak_ptr<const void>{};
    k.drawable = dynamic_cast<const CanvasItem*>(p);
    k.layer = k.drawable ? nullptr : dynamic_cast<CanvasLayer*>(p);
    return k;
}

const CanvasItem* CanvasItem::drawable_parent() const {
    return parent_kind().drawable;
}

bool CanvasItem::is_visible_in_tree() const {
    const CanvasItem* item = this;
    for (;;) {
        if (!item->visible) return false;
        const ParentKind& k = item->parent_kind();
        if (k.drawable) {
            item = k.drawable;
            continue;
        }
        if (k.layer) return k.layer->visible;
        // Above a plain node the climb goes on to the first layer or the root.
        for (const Node* n = k.parent; n; n = n->get_parent()) {
            // The item found above continues with its own climb, so hiding it also hides what
            // hangs below the plain node.
            if (auto* ci = dynamic_cast<const CanvasItem*>(n)) return ci->is_visible_in_tree();
            if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) return layer->visible;
        }
        return true;
    }
}

Transform2D CanvasItem::get_global_transform() const {
    // A plain node or a layer starts a fresh chain, as drawing does.
    Transform2D t = get_transform();
    // Parents multiply on the left so that the item's own transform applies first: x = 5 under a
    // parent scaled by 2 and placed at 10 becomes 20.
    for (const CanvasItem* ci = drawable_parent(); ci; ci = ci->drawable_parent())
        t = ci->get_transform() * t;
    return t;
}

CanvasLayer* CanvasItem::get_canvas_layer() const {
    const CanvasItem* item = this;
    for (;;) {
        const ParentKind& k = item->parent_kind();
        if (k.drawable) {
            item = k.drawable;
            continue;
        }
        if (k.layer) return k.layer;
        // The parent is already known to be neither an item nor a layer, so the search starts one
        // level higher.
        return k.parent ? layer_above(k.parent->get_parent()) : nullptr;
    }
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
