#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <limits>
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
    sweep_.clear();
    order_dirty_ = true;
}

void PhysicsWorld::remove_area(Area2D* area) {
    std::erase(areas_, area);
    sweep_.clear();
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
    tree_->call_deferred([weak = weak_from_this()]() {
        if (auto w = weak.lock()) {
            w->flush_queued_ = false;
            w->apply_switches();
        }
    });
}

void PhysicsWorld::apply_switches() {
    // Switches queued while applying wait for the next round.
    auto pending = std::move(switches_);
    switches_.clear();
    for (const Switch& s : pending)
        if (!s.life.expired()) s.shape->set_disabled(s.disabled);
}

void PhysicsWorld::sort_areas() {
    order_dirty_ = false;
    sweep_.clear();
    std::vector<std::pair<std::vector<int>, Area2D*>> keyed;
    keyed.reserve(areas_.size());
    for (Area2D* a : areas_) {
        std::vector<int> path;
        for (const Node* n = a; n && n->get_parent(); n = n->get_parent()) path.push_back(n->get_index());
        std::reverse(path.begin(), path.end());
        keyed.emplace_back(std::move(path), a);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i < keyed.size(); ++i) areas_[i] = keyed[i].second;
}

void PhysicsWorld::order_sweep() {
    // Areas barely move between steps, so last step's order is almost sorted and an insertion sort
    // finishes it in about one pass; a changed set of areas starts from tree order.
    const int n = static_cast<int>(areas_.size());
    if (static_cast<int>(sweep_.size()) != n) {
        sweep_.resize(n);
        for (int i = 0; i < n; ++i) sweep_[i] = i;
    }
    auto key = [this](int i) {
        const Entry& e = entries_[i];
        return e.active ? e.bounds.position.x : std::numeric_limits<float>::infinity();
    };
    for (int i = 1; i < n; ++i) {
        const int moving = sweep_[i];
        const float k = key(moving);
        int j = i;
        for (; j > 0 && key(sweep_[j - 1]) > k; --j) sweep_[j] = sweep_[j - 1];
        sweep_[j] = moving;
    }
    active_count_ = 0;
    while (active_count_ < n && entries_[sweep_[active_count_]].active) ++active_count_;
}

void PhysicsWorld::step() {
    in_step_ = true;
    if (order_dirty_) sort_areas();
    const int n = static_cast<int>(areas_.size());
    entries_.resize(n);
    shapes_.clear();
    for (int i = 0; i < n; ++i) {
        Area2D* a = areas_[i];
        Entry& e = entries_[i];
        e = {a,
             {},
             static_cast<int>(shapes_.size()),
             0,
             false,
             a->monitoring ? a->collision_mask : 0u,
             a->monitorable ? a->collision_layer : 0u};
        if ((!a->monitoring && !a->monitorable) || a->shapes_.empty()) continue;
        const Transform2D area_transform = a->get_global_transform();
        for (CollisionShape2D* cs : a->shapes_) {
            if (cs->is_disabled()) continue;
            shapes_.push_back(place_shape(cs->shape, area_transform * cs->get_transform()));
            e.bounds = e.shape_count == 0 ? shapes_.back().bounds : e.bounds.merge(shapes_.back().bounds);
            ++e.shape_count;
        }
        e.active = e.shape_count > 0;
    }
    if (static_cast<int>(found_.size()) < n) found_.resize(n);
    for (int i = 0; i < n; ++i) found_[i].clear();
    order_sweep();

    // Sweep along x: only areas whose bounds share an x range are tested further. An area that watches
    // nothing only meets the watchers after it, so it skips straight from one to the next.
    next_watcher_.resize(static_cast<size_t>(active_count_) + 1);
    next_watcher_[active_count_] = active_count_;
    for (int k = active_count_ - 1; k >= 0; --k)
        next_watcher_[k] = entries_[sweep_[k]].watches ? k : next_watcher_[k + 1];
    for (int ii = 0; ii < active_count_; ++ii) {
        const Entry& ei = entries_[sweep_[ii]];
        const float right = ei.bounds.end().x;
        const bool watches = ei.watches != 0;
        for (int jj = watches ? ii + 1 : next_watcher_[ii + 1]; jj < active_count_;
             jj = watches ? jj + 1 : next_watcher_[jj + 1]) {
            const Entry& ej = entries_[sweep_[jj]];
            if (ej.bounds.position.x > right) break;
            const bool a_sees_b = (ei.watches & ej.shows) != 0;
            const bool b_sees_a = (ej.watches & ei.shows) != 0;
            if (!a_sees_b && !b_sees_a) continue;
            if (ej.bounds.position.y > ei.bounds.end().y || ei.bounds.position.y > ej.bounds.end().y)
                continue;
            bool touch = false;
            for (int si = 0; si < ei.shape_count && !touch; ++si)
                for (int sj = 0; sj < ej.shape_count && !touch; ++sj)
                    touch = shapes_overlap(shapes_[ei.first_shape + si], shapes_[ej.first_shape + sj]);
            if (!touch) continue;
            if (a_sees_b) found_[sweep_[ii]].push_back(sweep_[jj]);
            if (b_sees_a) found_[sweep_[jj]].push_back(sweep_[ii]);
        }
    }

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
    apply_switches();
    in_step_ = false;
}

}  // namespace engine
