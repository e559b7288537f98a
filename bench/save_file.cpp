// Cost of saving: building the file's JSON, sealing it, the whole durable write, and the start-up loads.
// Goals: building + sealing under 0.5 ms; the start-up sequence (two loads, one key derivation) under 150 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "state/global_state.hpp"
#include "state/save_container.hpp"
#include "state/save_file.hpp"

namespace {

using quorvel::GlobalState;

// A scratch folder on the disk the save would use (the system's temporary folder).
class Scratch {
  public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
        engine::Log::get().set_console(false);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file() const { return path_ + "/quorvel_saves.json"; }

  private:
    std::string path_;
};

// A loaded state with some progress, so the file is the size a player's file is.
void fill(GlobalState& g) {
    g.loading();
    g.CASH = 12345;
    g.TOTAL_SCORE = 6000;
    g.NOTES_ORDER = {"1", "2", "3", "4", "5"};
    g.PLAYER_SKINS_DICT["Joker"]["Is_Bought"] = true;
}

void BM_BuildText(benchmark::State& state) {
    Scratch dir;
    GlobalState g(dir.file());
    fill(g);
    for (auto _ : state) benchmark::DoNotOptimize(g.save_file().build_text(0, g.CURR_SAVE_NAMES.size()));
}
BENCHMARK(BM_BuildText)->Unit(benchmark::kMicrosecond);

void BM_Seal(benchmark::State& state) {
    Scratch dir;
    GlobalState g(dir.file());
    fill(g);
    const std::string text = g.save_file().build_text(0, g.CURR_SAVE_NAMES.size());
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) benchmark::DoNotOptimize(g.save_file().container().seal(text));
}
BENCHMARK(BM_Seal)->Unit(benchmark::kMicrosecond);

void BM_BuildAndSeal(benchmark::State& state) {
    Scratch dir;
    GlobalState g(dir.file());
    fill(g);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            g.save_file().container().seal(g.save_file().build_text(0, g.CURR_SAVE_NAMES.size())));
}
BENCHMARK(BM_BuildAndSeal)->Unit(benchmark::kMicrosecond);

void BM_SaveAllDurable(benchmark::State& state) {
    Scratch dir;
    GlobalState g(dir.file());
    fill(g);
    for (auto _ : state) {
        ++g.CASH;
        g.save_all();
    }
}
BENCHMARK(BM_SaveAllDurable)->Unit(benchmark::kMillisecond);

// Every round is a new run of the game: a save under a salt this process has not derived a key for, so
// the start pays one derivation as a real start does.
void BM_StartUp(benchmark::State& state) {
    Scratch dir;
    for (auto _ : state) {
        state.PauseTiming();
        {
            GlobalState seed(dir.file());
            fill(seed);
            seed.save_file().container().new_salt();
            seed.save_all();
        }
        // Push the seed's key out of the process-wide key cache.
        for (int i = 0; i < 8; ++i) {
            quorvel::SaveContainer other(QUORVEL_SAVE_PASS);
            benchmark::DoNotOptimize(other.seal("{}"));
        }
        state.ResumeTiming();
        GlobalState g(dir.file());
        g.start_up();
        benchmark::DoNotOptimize(g.CURRENT_LEVEL);
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
