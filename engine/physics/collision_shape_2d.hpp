#pragma once
// The shape of an overlap area, as a child node that can be switched off.

#include "engine/draw/node_2d.hpp"
#include "engine/physics/shape_2d.hpp"

namespace engine {

class Area2D;

/// A shape of its parent `Area2D`; a disabled shape touches nothing.
class CollisionShape2D : public Node2D {
    QV_DUPLICABLE(CollisionShape2D)
  public:
    /// A circle of radius 10.
    explicit CollisionShape2D(std::string name = "CollisionShape2D") : Node2D(std::move(name)) {}

    /// The shape in this node's coordinates.
    Shape2D shape;
    /// Draws the shape in a translucent colour (a debugging aid).
    bool debug_draw = false;

    /// True when the shape touches nothing.
    bool is_disabled() const { return disabled_; }
    /// Switches the shape at once (outside a physics step this is always safe).
    void set_disabled(bool on) { disabled_ = on; }
    /// Switches the shape at the end of the current physics step (or at the frame's flush point),
    /// the safe way to do it from an overlap signal.
    void set_disabled_deferred(bool on);

    void draw(Canvas& canvas) override;
    void enter_tree() override;
    void exit_tree() override;

  private:
    bool disabled_ = false;
    Area2D* area_ = nullptr;  // the parent area this shape counts for while in the tree
};

}  // namespace engine
