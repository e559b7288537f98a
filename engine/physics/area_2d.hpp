#pragma once
// An overlap area: it reports other areas entering and leaving its shapes, once per physics step.

#include <cstdint>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/draw/node_2d.hpp"

namespace engine {

class CollisionShape2D;

/// Detects other areas through its `CollisionShape2D` children, filtered by layers and masks.
class Area2D : public Node2D {
    QV_DUPLICABLE(Area2D)
  public:
    /// An area on layer 1 that watches layer 1.
    explicit Area2D(std::string name = "Area2D") : Node2D(std::move(name)) {}
    Area2D(const Area2D& other);
    ~Area2D() override;

    /// Raised in the physics step where another area starts to overlap this one.
    Signal<Area2D*> area_entered;
    /// Raised in the physics step where another area stops overlapping this one, or when it is freed inside.
    Signal<Area2D*> area_exited;

    /// Bits of the layers this area is on.
    std::uint32_t collision_layer = 1;
    /// Bits of the layers this area watches.
    std::uint32_t collision_mask = 1;
    /// This area reports others when true.
    bool monitoring = true;
    /// Others can report this area when true.
    bool monitorable = true;

    /// Sets one bit (1..32) of the layers this area is on.
    void set_collision_layer_bit(int bit, bool on);
    /// Sets one bit (1..32) of the layers this area watches.
    void set_collision_mask_bit(int bit, bool on);
    /// The areas overlapping this one as of the last physics step, in tree order.
    const std::vector<Area2D*>& get_overlapping_areas() const { return overlapping_; }
    /// True when `other` overlapped this area in the last physics step.
    bool overlaps_area(const Area2D* other) const;

    void enter_tree() override;
    void exit_tree() override;

  private:
    friend class PhysicsWorld;
    friend class CollisionShape2D;
    std::vector<Area2D*> overlapping_;
    std::vector<CollisionShape2D*> shapes_;  // shape children in the tree, kept by the shapes themselves
};

}  // namespace engine
