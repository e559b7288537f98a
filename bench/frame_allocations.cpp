// Heap allocations per frame in a steady headless run: the pilot plays STORY at level 5 and, after its
// first 600 frames, every frame's allocations are counted, apart for the frames in which an item is
// spawned. Goal: none in a frame that spawns nothing.
// `bench_frame_allocations --stacks` also prints where the quiet frames allocate: each call stack once,
// with its count, as offsets into the program (`addr2line -f -C -e bench_frame_allocations` names them).

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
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

// The call stacks of one frame's allocations, kept in fixed room: recording must not allocate.
constexpr int k_stack_depth = 14;
constexpr int k_stacks_kept = 4096;
using Stack = std::array<void*, k_stack_depth>;
bool g_recording = false;
thread_local bool g_in_backtrace = false;
Stack g_stacks[k_stacks_kept];
int g_stack_count = 0;

void record_stack() {
    if (!g_recording || g_in_backtrace || g_stack_count >= k_stacks_kept) return;
    g_in_backtrace = true;
    Stack& s = g_stacks[g_stack_count++];
    s.fill(nullptr);
    backtrace(s.data(), k_stack_depth);
    g_in_backtrace = false;
}
}  // namespace

// Every allocation of the program passes through here and is counted.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    record_stack();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    record_stack();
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

// Each quiet frame's stacks, folded by stack: how many allocations each made over the run.
std::map<Stack, long>& quiet_stacks() {
    static std::map<Stack, long> stacks;
    return stacks;
}

void print_stacks() {
    std::vector<std::pair<long, Stack>> by_count;
    for (const auto& [stack, count] : quiet_stacks()) by_count.emplace_back(count, stack);
    std::sort(by_count.begin(), by_count.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, stack] : by_count) {
        std::printf("%ld allocations at:", count);
        // The first two entries are the recorder and the operator itself.
        for (int i = 2; i < k_stack_depth && stack[i]; ++i) {
            Dl_info info{};
            const bool known = dladdr(stack[i], &info) != 0 && info.dli_fbase;
            const auto offset = reinterpret_cast<const char*>(stack[i]) -
                                (known ? static_cast<const char*>(info.dli_fbase) : nullptr);
            // Return addresses point past the call: one back lands on it.
            std::printf(" 0x%zx", static_cast<std::size_t>(offset - 1));
        }
        std::printf("\n");
    }
}

double median(std::vector<long> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return static_cast<double>(v[v.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
    const bool stacks = argc > 1 && std::string(argv[1]) == "--stacks";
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
            g_stack_count = 0;
            g_recording = stacks;
            const long before = g_allocations.load(std::memory_order_relaxed);
            frame();
            const long used = g_allocations.load(std::memory_order_relaxed) - before;
            g_recording = false;
            const bool quiet = created_items() == items_before;
            (quiet ? figures.quiet : figures.spawning).push_back(used);
            if (quiet)
                for (int k = 0; k < g_stack_count; ++k) ++quiet_stacks()[g_stacks[k]];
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
    if (stacks) print_stacks();
    return 0;
}
