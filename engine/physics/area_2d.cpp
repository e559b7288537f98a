/*
 * Keeps an overlap area registered with its tree's physics world while it is in the tree, and
 * edits its layer and mask bits.
 */
#include "engine/physics/area_2d.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

// Copies the settings only; listeners, overlaps and the shape list start empty, since shapes add
// themselves on entering a tree.
Area2D::Area2D(const Area2D& other)
    : Node2D(other),
      collision_layer(other.collision_layer),
      collision_mask(other.collision_mask),
      monitoring(other.monitoring),
      monitorable(other.monitorable) {}

Area2D::~Area2D() {
    // An area destroyed while still in a tree must not stay listed in the world.
    if (get_tree())
        if (auto w = PhysicsWorld::find(get_tree())) w->remove_area(this);
}

void Area2D::set_collision_layer_bit(int bit, bool on) {
    if (bit < 1 || bit > 32) return;
    // Layers count from 1, so bit 3 gives mask 4; the range check keeps the shift below 32.
    std::uint32_t m = 1u << (bit - 1);
    collision_layer = on ? (collision_layer | m) : (collision_layer & ~m);
}

void Area2D::set_collision_mask_bit(int bit, bool on) {
    if (bit < 1 || bit > 32) return;
    std::uint32_t m = 1u << (bit - 1);
    collision_mask = on ? (collision_mask | m) : (collision_mask & ~m);
}

bool Area2D::overlaps_area(const Area2D* other) const {
    return std::find(overlapping_.begin(), overlapping_.end(), other) != overlapping_.end();
}

void Area2D::enter_tree() {
    PhysicsWorld::of(*get_tree())->add_area(this);
}

void Area2D::exit_tree() {
    if (auto w = PhysicsWorld::find(get_tree())) w->remove_area(this);
}

}  // namespace engine
