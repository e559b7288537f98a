// Stepping a tree of 1,000 nodes that each own a running timer and a tween, one frame at a time.

#include <benchmark/benchmark.h>

#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"

namespace {

struct Mover : engine::Node {
    float x = 0;
};

void BM_TreeFrame1000Nodes(benchmark::State& state) {
    engine::SceneTree tree;
    for (int i = 0; i < 1000; ++i) {
        auto* m = tree.root()->make_child<Mover>();
        auto* t = m->make_child<engine::Timer>();
        t->wait_time = 0.5 + (i % 7) * 0.1;
        t->start();
        auto* tw = m->make_child<engine::Tween>();
        tw->interpolate<float>(m, "x", [m](float v) { m->x = v; }, 0.f, 100.f, 1e9);
        tw->start();
    }
    for (auto _ : state) tree.frame(1.0 / 60, 1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TreeFrame1000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
