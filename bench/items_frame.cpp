// One frame of the flying items' work with 50 live items of a busy run: the spawners' per-frame and
// physics-step work alone, and the whole tree frame with their emitters, sprites and notifiers.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "items/item_spawner_host.hpp"
#include "items/items_player_view.hpp"
#include "scenes/items_builder.hpp"
#include "state/global_state.hpp"

namespace {

struct BenchRun : engine::Node2D, quorvel::ItemSpawnerHost {
    BenchRun() : engine::Node2D("Main") {}
    std::string type, name;
    std::string get_need_item_type() const override { return type; }
    std::string get_need_item_name() const override { return name; }
    void rush_rocket_deleted() override {}
    void add_points_for_chasing_bomb() override {}
    void add_points_for_standard_bomb() override {}
    void interim_save() override {}
    void count_statistic(int& counter) override { quorvel::GlobalState::count_one(counter); }
};

// Fixed answers: the player is alive and has no magnet, so neither state changes during a
// measurement.
struct BenchPlayer : engine::Node2D, quorvel::ItemsPlayerView {
    BenchPlayer() : engine::Node2D("Player") {}
    bool get_is_player_dead() const override { return false; }
    bool get_is_magnet_active() const override { return false; }
};

// A run with 50 live items: underpants, bonuses, an invasion's bombs and chasing bombs.
struct LiveRun {
    // Declared before the tree, so it is destroyed after it: nodes can still reach the state while
    // they are torn down.
    std::unique_ptr<quorvel::GlobalState> g;
    engine::SceneTree tree;
    // Borrowed pointers: the spawners belong to the tree through the Main node.
    std::vector<quorvel::ItemSpawner*> spawners;

    LiveRun() {
        engine::Log::get().set_console(false);
        // Seeded before anything is built, so that draws from this generator repeat from one run
        // to the next.
        engine::rng().seed(7);
        g = std::make_unique<quorvel::GlobalState>(
            (std::filesystem::temp_directory_path() / "quorvel_bench_items_save.json").string());
        g->CAM_POS = {960.0f, 540.0f};
        g->CAM_ZOOM = {0.8f, 0.8f};
        g->PLAYER_CORDINATES = {960.0f, 540.0f};
        g->GAME_MODE = "STORY";
        g->BOMB_MAX_SPAWN_TIME = 4;
        g->BONUSES_MAX_SPAWN_TIME = 4;
        g->CHARGED_UNDERPANTS_PROB = 10;
        g->DID_BOMB_APPEARS = g->DID_ROCKET_APPEARS = true;
        auto root = std::make_unique<BenchRun>();
        // Taken before the move below; moving the unique_ptr hands over ownership but leaves the
        // node at the same address.
        BenchRun* main = root.get();
        main->add(build_item_catalogue());
        main->make_child<BenchPlayer>();
        main->make_child<engine::CanvasLayer>("GUI");
        tree.root()->add_child(std::move(root));
        const std::vector<std::pair<std::string, std::string>> requests = {
            {"Underpants", "Random"},   {"Bonuses", "Random"},     {"Bombs", "Invasion_Bomb"},
            {"Bombs", "Standard_Bomb"}, {"Bombs", "Chasing_Bomb"},
        };
        // Matches requests by index: 20 + 8 + 12 + 6 + 4 = 50 spawners.
        const int per_kind[] = {20, 8, 12, 6, 4};
        for (size_t k = 0; k < requests.size(); ++k) {
            for (int i = 0; i < per_kind[k]; ++i) {
                // Set before the spawner is built and added, since the host's getters return
                // whatever was set last. After the loops they stay at "Bombs" and "Chasing_Bomb".
                main->type = requests[k].first;
                main->name = requests[k].second;
                spawners.push_back(
                    main->add(build_item_spawner(quorvel::spawner_variant_for(main->type, main->name))));
            }
        }
        // Long enough for every item to be live, short enough that none has expired; then their lives are
        // held, so that every iteration sees the same 50 live items.
        for (int i = 0; i < 60 * 7; ++i) tree.frame(1.0 / 60.0, 1);
        for (auto* s : spawners) s->get_live_timer()->set_paused(true);
    }

    int live() const {
        int n = 0;
        // A spawner counts once its item has appeared and until it is deleted, so a figure below
        // 50 means a lighter load was timed.
        for (auto* s : spawners) n += s->is_item_spawned && !s->is_item_deleted;
        return n;
    }
};

void BM_ItemsSpawnerWork50(benchmark::State& state) {
    LiveRun run;
    for (auto _ : state) {
        // Called directly, without a tree frame, so timers and child nodes do not advance here.
        for (auto* s : run.spawners) s->physics_process(1.0 / 60.0);
        for (auto* s : run.spawners) s->process(1.0 / 60.0);
    }
    state.counters["live_items"] = run.live();
}
BENCHMARK(BM_ItemsSpawnerWork50)->Unit(benchmark::kMicrosecond);

void BM_ItemsTreeFrame50(benchmark::State& state) {
    LiveRun run;
    for (auto _ : state) run.tree.frame(1.0 / 60.0, 1);
    state.counters["live_items"] = run.live();
}
BENCHMARK(BM_ItemsTreeFrame50)->Unit(benchmark::kMicrosecond);

}  // namespace
