#pragma once
// Per-tree overlap detection: once per physics step, in tree order, then deferred shape switches.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/overlap_grid.hpp"
#include "engine/physics/shape_2d.hpp"

namespace engine {

class SceneTree;
class Area2D;
class CollisionShape2D;

/// The areas of one tree and the overlaps between them.
class PhysicsWorld {
  public:
    /// The world of a tree, made (and hooked after each physics step) on first use.
    static std::shared_ptr<PhysicsWorld> of(SceneTree& tree);
    /// The world of a tree if it has one.
    static std::shared_ptr<PhysicsWorld> find(const SceneTree* tree);

    /// Starts watching an area (it entered the tree).
    void add_area(Area2D* area);
    /// Stops watching an area (it leaves the tree); watchers are told at once when it is being freed.
    void remove_area(Area2D* area);
    /// Queues a shape switch for the end of the step (or the frame's flush point outside a step).
    void queue_shape_switch(CollisionShape2D* shape, bool disabled);
    /// Detects overlaps, raises the signals and applies queued shape switches (the tree calls this).
    void step();
    /// Number of watched areas.
    int area_count() const { return static_cast<int>(areas_.size()); }

  private:
    explicit PhysicsWorld(SceneTree* tree) : tree_(tree) {}
    struct Entry {
        int first_shape;
        int shape_count;
        std::uint32_t watches;  // the mask while monitoring, else 0
        std::uint32_t shows;    // the layer while monitorable, else 0
    };
    struct Event {
        std::weak_ptr<const void> receiver_life;
        Area2D* receiver;
        std::weak_ptr<const void> other_life;
        Area2D* other;
        bool entered;
    };
    struct Switch {
        std::weak_ptr<const void> life;
        CollisionShape2D* shape;
        bool disabled;
    };
    struct Path {
        int start;  // in path_indices_
        int length;
        Area2D* area;
    };
    void sort_areas();
    void place_areas();
    void find_overlaps();
    bool touching(int i, int j) const;
    void raise_signals();
    void apply_switches();

    SceneTree* tree_;
    bool order_dirty_ = false;
    bool in_step_ = false;
    bool flush_queued_ = false;
    std::vector<Area2D*> areas_;
    std::vector<Entry> entries_;
    std::vector<Rect2> bounds_;  // per area: the bounds of its placed shapes
    std::vector<int> active_;    // the areas with a shape that counts, in tree order
    std::vector<PlacedShape> shapes_;
    // One grid per layer bit, of the areas shown on it: a watcher only ever meets what it can see, so a
    // crowd on a layer nobody near watches costs nothing but its bucketing.
    std::array<OverlapGrid, 32> grids_;
    std::array<std::vector<int>, 32> shown_on_;
    std::vector<int> seen_by_;  // per area: the watcher whose search last met it
    std::vector<std::vector<int>> found_;
    std::vector<Event> events_;
    std::vector<Switch> switches_;
    std::vector<Switch> applying_;  // the switches being applied, while new ones queue in switches_
    std::vector<int> path_indices_;
    std::vector<Path> paths_;
};

}  // namespace engine
