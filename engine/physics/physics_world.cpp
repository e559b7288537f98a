#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <bit>
#include <map>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"

namespace engine {

namespace {

std::map<const SceneTree*, std::weak_ptr<PhysicsWorld>>& worlds() {
    static auto* w = new std::map<const SceneTree*, std::weak_ptr<PhysicsWorld>>;
    return *w;
}

// A shape's transform in the world. Most shapes sit at their area's origin, unturned and unscaled: they take
// the area's transform as it is, which the product would give again but for the sign of a zero.
Transform2D shape_transform(const Transform2D& area_transform, const CollisionShape2D& cs) {
    if (cs.position == Vec2{} && cs.rotation == 0.0f && cs.scale == Vec2{1.0f, 1.0f}) return area_transform;
    return area_transform * cs.get_transform();
}

bool being_freed(const Node* n) {
    for (; n; n = n->get_parent())
        if (n->is_queued_for_deletion()) return true;
    return false;
}

}  // namespace

std::shared_ptr<PhysicsWorld> PhysicsWorld::of(SceneTree& tree) {
    if (auto existing = find(&tree)) return existing;
    std::shared_ptr<PhysicsWorld> world(new PhysicsWorld(&tree));
    // The hook owns the world, so the world lives exactly as long as its tree.
    tree.after_physics_step.push_back([world]() { world->step(); });
    worlds()[&tree] = world;
    return world;
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::find(const SceneTree* tree) {
    auto it = worlds().find(tree);
    if (it == worlds().end()) return nullptr;
    auto w = it->second.lock();
    if (!w) worlds().erase(it);
    return w;
}

void PhysicsWorld::add_area(Area2D* area) {
    areas_.push_back(area);
    order_dirty_ = true;
}

void PhysicsWorld::remove_area(Area2D* area) {
    std::erase(areas_, area);
    const bool freed = being_freed(area);
    for (Area2D* other : areas_) {
        auto& list = other->overlapping_;
        auto it = std::find(list.begin(), list.end(), area);
        if (it == list.end()) continue;
        list.erase(it);
        // A freed area leaves whatever it was in; a scene being torn down as a whole tells nobody.
        if (freed && other->is_inside_tree() && !being_freed(other)) other->area_exited.emit(area);
    }
    area->overlapping_.clear();
}

void PhysicsWorld::queue_shape_switch(CollisionShape2D* shape, bool disabled) {
    switches_.push_back({shape->life_token(), shape, disabled});
    if (in_step_ || flush_queued_) return;
    flush_queued_ = true;
    // A bare pointer fits the call's own room where a weak one would be allocated: the world lives as long
    // as its tree, and a tree drops every pending call as it goes.
    tree_->call_deferred([world = this]() {
        world->flush_queued_ = false;
        world->apply_switches();
    });
}

void PhysicsWorld::apply_switches() {
    // Switches queued while applying wait for the next round; swapping keeps both lists' room.
    applying_.swap(switches_);
    for (const Switch& s : applying_)
        if (!s.life.expired()) s.shape->set_disabled(s.disabled);
    applying_.clear();
}

void PhysicsWorld::sort_areas() {
    order_dirty_ = false;
    // Each area's path of child indices from the root, all in one list, so that sorting allocates nothing
    // once the lists have grown.
    path_indices_.clear();
    paths_.clear();
    for (Area2D* a : areas_) {
        const int start = static_cast<int>(path_indices_.size());
        for (const Node* n = a; n && n->get_parent(); n = n->get_parent())
            path_indices_.push_back(n->get_index());
        std::reverse(path_indices_.begin() + start, path_indices_.end());
        paths_.push_back({start, static_cast<int>(path_indices_.size()) - start, a});
    }
    const int* indices = path_indices_.data();
    std::sort(paths_.begin(), paths_.end(), [indices](const Path& x, const Path& y) {
        return std::lexicographical_compare(indices + x.start, indices + x.start + x.length,
                                            indices + y.start, indices + y.start + y.length);
    });
    for (size_t i = 0; i < paths_.size(); ++i) areas_[i] = paths_[i].area;
}

void PhysicsWorld::place_areas() {
    const int n = static_cast<int>(areas_.size());
    entries_.resize(n);
    bounds_.resize(n);
    active_.clear();
    shapes_.clear();
    // Areas come in tree order, so siblings follow one another: their parent's transform is worked out once.
    const Node* parent = nullptr;
    Transform2D parent_transform;
    bool parent_known = false;
    for (int i = 0; i < n; ++i) {
        Area2D* a = areas_[i];
        Entry& e = entries_[i];
        e = {static_cast<int>(shapes_.size()), 0, a->monitoring ? a->collision_mask : 0u,
             a->monitorable ? a->collision_layer : 0u};
        if ((!a->monitoring && !a->monitorable) || a->shapes_.empty()) continue;
        if (!parent_known || a->get_parent() != parent) {
            parent = a->get_parent();
            const CanvasItem* above = a->drawable_parent();
            parent_transform = above ? above->get_global_transform() : Transform2D{};
            parent_known = true;
        }
        const Transform2D area_transform = parent_transform * a->get_transform();
        Rect2& bounds = bounds_[i];
        for (CollisionShape2D* cs : a->shapes_) {
            if (cs->is_disabled()) continue;
            shapes_.push_back(place_shape(cs->shape, shape_transform(area_transform, *cs)));
            bounds = e.shape_count == 0 ? shapes_.back().bounds : bounds.merge(shapes_.back().bounds);
            ++e.shape_count;
        }
        if (e.shape_count > 0) active_.push_back(i);
    }
}

bool PhysicsWorld::touching(int i, int j) const {
    const Rect2 &bi = bounds_[i], &bj = bounds_[j];
    if (bj.position.x > bi.end().x || bi.position.x > bj.end().x || bj.position.y > bi.end().y ||
        bi.position.y > bj.end().y)
        return false;
    const Entry &ei = entries_[i], &ej = entries_[j];
    for (int si = 0; si < ei.shape_count; ++si)
        for (int sj = 0; sj < ej.shape_count; ++sj)
            if (shapes_overlap(shapes_[ei.first_shape + si], shapes_[ej.first_shape + sj])) return true;
    return false;
}

void PhysicsWorld::find_overlaps() {
    const int n = static_cast<int>(areas_.size());
    if (static_cast<int>(found_.size()) < n) found_.resize(n);
    for (int i = 0; i < n; ++i) found_[i].clear();
    std::uint32_t watched = 0, shown = 0;
    std::array<int, 32> searches{};
    for (int i : active_) {
        watched |= entries_[i].watches;
        shown |= entries_[i].shows;
        for (std::uint32_t bits = entries_[i].watches; bits; bits &= bits - 1)
            ++searches[std::countr_zero(bits)];
    }
    const std::uint32_t used = watched & shown;
    for (std::uint32_t bits = used; bits; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        std::vector<int>& members = shown_on_[bit];
        members.clear();
        for (int i : active_)
            if (entries_[i].shows >> bit & 1u) members.push_back(i);
        grids_[bit].build(bounds_, members, searches[bit]);
    }
    seen_by_.assign(n, -1);
    // A pair that watches both ways is tested once, from its earlier area, and always with the earlier
    // area's shapes first, so both learn the same answer.
    for (int i : active_) {
        const Entry& ei = entries_[i];
        const std::uint32_t wanted = ei.watches & used;
        if (!wanted) continue;
        auto meet = [&](int j) {
            if (j == i || seen_by_[j] == i) return;
            seen_by_[j] = i;
            const Entry& ej = entries_[j];
            const bool both_ways = (ej.watches & ei.shows) != 0;
            if (both_ways && j < i) return;
            if (!(i < j ? touching(i, j) : touching(j, i))) return;
            found_[i].push_back(j);
            if (both_ways) found_[j].push_back(i);
        };
        for (std::uint32_t bits = wanted; bits; bits &= bits - 1)
            grids_[std::countr_zero(bits)].for_each_near(bounds_[i], meet);
    }
}

void PhysicsWorld::raise_signals() {
    const int n = static_cast<int>(areas_.size());
    events_.clear();
    for (int i = 0; i < n; ++i) {
        Area2D* a = areas_[i];
        auto& now = found_[i];
        auto& before = a->overlapping_;
        if (now.empty() && before.empty()) continue;
        std::sort(now.begin(), now.end());
        for (Area2D* old : before) {
            bool still = std::any_of(now.begin(), now.end(), [&](int k) { return areas_[k] == old; });
            if (!still) events_.push_back({a->life_token(), a, old->life_token(), old, false});
        }
        for (int k : now) {
            Area2D* b = areas_[k];
            if (std::find(before.begin(), before.end(), b) == before.end())
                events_.push_back({a->life_token(), a, b->life_token(), b, true});
        }
        before.clear();
        for (int k : now) before.push_back(areas_[k]);
    }
    // Signals go out after the whole step is known, so a receiver sees every area's new state.
    for (size_t i = 0; i < events_.size(); ++i) {
        Event ev = events_[i];
        if (ev.receiver_life.expired() || ev.other_life.expired()) continue;
        if (ev.entered)
            ev.receiver->area_entered.emit(ev.other);
        else
            ev.receiver->area_exited.emit(ev.other);
    }
}

void PhysicsWorld::step() {
    in_step_ = true;
    if (order_dirty_) sort_areas();
    place_areas();
    find_overlaps();
    raise_signals();
    apply_switches();
    in_step_ = false;
}

}  // namespace engine
