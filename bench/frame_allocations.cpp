// Heap allocations per frame in a steady headless run: the pilot plays STORY at level 5 and, after its
// first 600 frames, every frame's allocations are counted, apart for the frames in which an item is
// spawned. Goal: none in a frame that spawns nothing.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/run_aids.hpp"
#include "audio/sounds.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/storage.hpp"
#include "engine/services/ad_provider.hpp"
#include "run/ad_slot.hpp"
#include "scenes/run_scene_builder.hpp"
#include "scenes/scene_registry.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"
#include "state/state_autoloads.hpp"

// The counting operators below pass memory to and from malloc themselves; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every allocation of the program passes through here and is counted.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr int k_settle_frames = 600;
constexpr int k_counted_frames = 6000;
constexpr int k_level_five_score = 4500;

// Items spawned so far, by the report's counters.
int created_items() {
    int n = 0;
    for (const auto& [item, counters] : engine::Report::get().items())
        if (auto it = counters.find("created"); it != counters.end()) n += it->second;
    return n;
}

struct Figures {
    std::vector<long> quiet;  // allocations in frames that spawned nothing
    std::vector<long> spawning;
};

double median(std::vector<long> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return static_cast<double>(v[v.size() / 2]);
}

}  // namespace

int main() {
    engine::Log::get().set_console(false);
    const auto dir = std::filesystem::temp_directory_path() / "quorvel_bench_allocations";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "quorvel_saves.json")
        << "{\"TOTAL_SCORE\": " << k_level_five_score << ", \"WAS_TRAINING_SHOWED\": true}";
    engine::Storage::get().set_user_dir(dir.string());
    engine::rng().seed(5);
    engine::Mixer::get().open_null();
    engine::Report::get().begin([] { return std::uint64_t{0}; });

    Figures figures;
    {
        engine::SceneTree tree;
        quorvel::add_state_autoloads(tree);
        quorvel::add_sounds_autoload(tree);
        auto* ads = tree.add_autoload(std::make_unique<engine::MissingAdProvider>());
        quorvel::AdSlot::install_provider(static_cast<engine::AdProvider*>(ads));
        run_aids().autoplay = true;
        run_aids().invulnerable = true;
        register_run_scene(tree);
        quorvel::G().GAME_MODE = "STORY";
        quorvel::D().set_difficulty();
        tree.change_scene(k_run_scene);
        tree.flush();
        auto frame = [&tree] {
            tree.frame(1.0 / 60.0, 1);
            engine::Mixer::get().advance(1.0 / 60.0);
        };
        for (int f = 0; f < k_settle_frames; ++f) frame();
        for (int f = 0; f < k_counted_frames; ++f) {
            const int items_before = created_items();
            const long before = g_allocations.load(std::memory_order_relaxed);
            frame();
            const long used = g_allocations.load(std::memory_order_relaxed) - before;
            (created_items() > items_before ? figures.spawning : figures.quiet).push_back(used);
        }
        quorvel::AdSlot::install_provider(nullptr);
    }
    std::filesystem::remove_all(dir);

    long quiet_total = 0, quiet_max = 0, quiet_frames_allocating = 0;
    for (long n : figures.quiet) {
        quiet_total += n;
        quiet_max = std::max(quiet_max, n);
        quiet_frames_allocating += n > 0;
    }
    std::printf("%-34s %8s %10s %10s %10s\n", "frames", "count", "mean", "median", "max");
    std::printf("%-34s %8zu %10.2f %10.1f %10ld\n", "without a new item", figures.quiet.size(),
                figures.quiet.empty() ? 0.0 : static_cast<double>(quiet_total) / figures.quiet.size(),
                median(figures.quiet), quiet_max);
    long spawn_max = 0, spawn_total = 0;
    for (long n : figures.spawning) spawn_max = std::max(spawn_max, n), spawn_total += n;
    std::printf("%-34s %8zu %10.2f %10.1f %10ld\n", "spawning an item", figures.spawning.size(),
                figures.spawning.empty() ? 0.0 : static_cast<double>(spawn_total) / figures.spawning.size(),
                median(figures.spawning), spawn_max);
    std::printf("quiet frames that allocated: %ld of %zu\n", quiet_frames_allocating, figures.quiet.size());
    return 0;
}
