// One frame of the player's work (controls, movement, look, wraparound, drain, the rings, the figure's
// blinkers and the overlap tests of its three areas), alone and with 50 items flying around it.

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "player/magnet_target.hpp"
#include "player/player.hpp"
#include "player/player_host.hpp"
#include "scenes/player_builder.hpp"
#include "state/global_state.hpp"

namespace {

struct BenchRun : engine::Node2D, quorvel::PlayerHost {
    BenchRun() : engine::Node2D("Main") {}
    void add_points(int value) override { points += value; }
    int get_points_for_dodge() const override { return 5; }
    int points = 0;
};

// Stands in for an item spawner: it circles on its own track so that items keep entering and leaving the
// player's areas.
struct Orbiter : engine::Node2D, quorvel::MagnetTarget {
    Orbiter() : engine::Node2D("Spawner") { set_physics_process(true); }
    void set_is_item_in_magnet(bool on) override { in_magnet = on; }
    void physics_process(double dt) override {
        phase += speed * dt;
        position =
            centre +
            engine::Vec2{std::cos(static_cast<float>(phase)), std::sin(static_cast<float>(phase))} * radius;
    }
    engine::Vec2 centre;
    float radius = 0.0f;
    double phase = 0.0, speed = 1.0;
    bool in_magnet = false;
};

const char* const k_names[] = {"StandardUnderpants", "ChargedUnderpants", "X2", "Shield", "Magnet", "Bomb",
                               "ChasingBomb"};

void BM_PlayerFrame(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    engine::Log::get().set_console(false);
    std::string dir = (std::filesystem::temp_directory_path() / "quorvel-bench-player-XXXXXX").string();
    std::vector<char> buf(dir.begin(), dir.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data())) dir = buf.data();
    engine::Viewport::get().set_size({1920.0f, 1080.0f});
    engine::rng().seed(3);
    {
        engine::SceneTree tree;
        auto* g = static_cast<quorvel::GlobalState*>(
            tree.add_autoload(std::make_unique<quorvel::GlobalState>(dir + "/save.json")));
        g->CAM_POS = {960.0f, 540.0f};
        g->PLAYER_LIVETIME = 1e9;
        g->START_MAGNET_QUANTITY = 1000000;
        g->START_SHIELD_QUANTITY = 1000000;
        auto* main = static_cast<BenchRun*>(tree.root()->add_child(std::make_unique<BenchRun>()));
        auto* player = main->add(build_player());
        player->invulnerable = true;
        auto& rng = engine::rng();
        for (int i = 0; i < items; ++i) {
            auto* item = main->make_child<Orbiter>();
            item->centre = {960.0f + static_cast<float>(rng.randf_range(-500, 500)),
                            540.0f + static_cast<float>(rng.randf_range(-300, 300))};
            item->radius = static_cast<float>(rng.randf_range(100, 500));
            item->phase = rng.randf_range(0, 6.28);
            item->speed = rng.randf_range(0.5, 2.0);
            auto* area = item->make_child<engine::Area2D>(k_names[i % 7]);
            area->make_child<engine::CollisionShape2D>()->shape = engine::Shape2D::circle(55.0f);
        }
        g->IS_GAME_STARTED = true;
        g->JOYSTICK_OUTPUT = {0.7f, 0.4f};
        int frame = 0;
        for (auto _ : state) {
            // Keep both bonuses cycling, as a busy run does.
            if (frame % 300 == 0) {
                player->magnet_enabling();
                player->shield_enabling();
            }
            tree.frame(1.0 / 60, 1);
            ++frame;
        }
        state.SetItemsProcessed(state.iterations());
        benchmark::DoNotOptimize(main->points);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// The player alone, and with the 50 items of a busy run.
BENCHMARK(BM_PlayerFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
