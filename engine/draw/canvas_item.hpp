#pragma once
// Base of everything drawn: visibility, tints, draw order and the transform chain up to its layer.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"
#include "engine/draw/canvas.hpp"

namespace engine {

class CanvasLayer;

/// A node that draws: it has a place in a layer, a tint and a visibility, and draws itself in `draw`.
class CanvasItem : public Node {
    QV_DUPLICABLE(CanvasItem)
  public:
    /// A visible, untinted item.
    explicit CanvasItem(std::string name = "CanvasItem") : Node(std::move(name)) {}

    /// Hidden items and everything below them are not drawn.
    bool visible = true;
    /// Tint and opacity for this item and its children; components above 1 draw brighter.
    Color modulate;
    /// Tint and opacity for this item alone.
    Color self_modulate;
    /// Lifts the item above its siblings (and everything with a lower value) in its layer.
    int z_index = 0;
    /// When true the z index adds to the parent's.
    bool z_as_relative = true;
    /// How the item's drawing mixes with what is below.
    BlendMode blend_mode = BlendMode::Mix;

    /// Makes the item visible.
    void show() { visible = true; }
    /// Hides the item.
    void hide() { visible = false; }
    /// Sets the visibility.
    void set_visible(bool on) { visible = on; }
    /// The item's own visibility flag.
    bool is_visible() const { return visible; }
    /// True when this item and every drawable ancestor up to its layer is visible.
    bool is_visible_in_tree() const;

    /// The transform from this item's coordinates to its parent's.
    virtual Transform2D get_transform() const { return {}; }
    /// The transform from this item's coordinates to its layer's (the world, or a canvas layer).
    Transform2D get_global_transform() const;
    /// The layer's transform to frame pixels (the camera's for the world).
    Transform2D get_canvas_transform() const;
    /// The transform from this item's coordinates to frame pixels.
    Transform2D get_global_transform_with_canvas() const {
        return get_canvas_transform() * get_global_transform();
    }
    /// The canvas layer the item draws in, or null for the world.
    CanvasLayer* get_canvas_layer() const;
    /// The drawn frame's rectangle at the origin.
    Rect2 get_viewport_rect() const;
    /// The pointer position in this item's layer coordinates.
    Vec2 get_global_mouse_position() const;
    /// The pointer position in this item's own coordinates.
    Vec2 get_local_mouse_position() const;

    /// Called by the renderer before the item's transform is read (containers arrange their children here).
    virtual void prepare_draw() {}
    /// Draws the item in its own coordinates; the canvas already holds its transform and tint.
    virtual void draw(Canvas& canvas) { (void)canvas; }
    /// True when the children are cut to `clip_rect()` (scroll areas).
    virtual bool clips_children() const { return false; }
    /// The rectangle children are cut to, in this item's coordinates.
    virtual Rect2 clip_rect() const { return {}; }
    /// Distance after which the children are drawn again (a repeating background); zero draws them once.
    virtual Vec2 get_mirroring() const { return {}; }

    /// The parent when it draws too, else null; remembered until the parent changes.
    const CanvasItem* drawable_parent() const;

  private:
    // What the parent is, worked out once per parent: transform and layer queries climb the tree every
    // frame, and a type test at every step of the climb dominated them.
    struct ParentKind {
        const Node* parent = nullptr;
        std::weak_ptr<const void> parent_life;  // tells a freed parent from a new one at the same address
        const CanvasItem* drawable = nullptr;
        CanvasLayer* layer = nullptr;
        ParentKind() = default;
        ParentKind(const ParentKind&) {}  // a copy has a parent of its own
        ParentKind& operator=(const ParentKind&) { return *this; }
    };
    const ParentKind& parent_kind() const;

    mutable ParentKind parent_kind_;
};

}  // namespace engine
