// Overlap detection for moving areas (circles, boxes and capsules spread over the screen) in one physics
// step, from 100 to 10,000 areas. Goals: 100 areas under 20 microseconds a step, 10,000 within 1 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/physics_world.hpp"

using namespace engine;

namespace {

void BM_OverlapStep(benchmark::State& state) {
    Log::get().set_console(false);
    SceneTree tree;
    rng().seed(3);
    auto* world = tree.root()->make_child<Node2D>("World");
    std::vector<Area2D*> areas;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Items live under their spawners, as in a run.
        auto* spawner = world->make_child<Node2D>("Spawner" + std::to_string(i));
        auto* a = spawner->make_child<Area2D>("Item");
        a->position = {static_cast<float>(rng().randf_range(0, 1920)),
                       static_cast<float>(rng().randf_range(0, 1080))};
        a->scale = {0.3f, 0.3f};
        auto* shape = a->make_child<CollisionShape2D>("Shape");
        if (i % 3 == 0) shape->shape = Shape2D::circle(150);
        if (i % 3 == 1) shape->shape = Shape2D::rectangle({160, 120});
        if (i % 3 == 2) shape->shape = Shape2D::capsule(80, 200);
        a->collision_layer = i == 0 ? 1u : 2u;
        a->collision_mask = i == 0 ? 2u : 1u;
        areas.push_back(a);
    }
    auto physics = PhysicsWorld::of(tree);
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f;
        // Everything moves a little every step, as items do.
        for (size_t i = 0; i < areas.size(); ++i) areas[i]->position.x += (i % 2 ? 1.0f : -1.0f);
        physics->step();
    }
    benchmark::DoNotOptimize(t);
}
BENCHMARK(BM_OverlapStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
