// Mixing cost: 32 voices at assorted pitches through both muffled buses at 48 kHz stereo.
// The "core_%" counter is the share of one core the mixing takes in real time; the goal is under 3 %.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/audio/mixer.hpp"

namespace {

constexpr int k_rate = 48000;
constexpr int k_voices = 32;
constexpr int k_block = 1024;  // frames per device callback

std::shared_ptr<engine::AudioStream> looping_tone(double hz, int channels) {
    std::vector<float> samples(static_cast<size_t>(2 * k_rate * channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            0.05f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * double(i / channels) / k_rate));
    auto stream = engine::AudioStream::from_samples(std::move(samples), channels, k_rate);
    stream->set_loop(true);
    return stream;
}

void mix_voices(benchmark::State& state, bool echo) {
    auto& mixer = engine::Mixer::get();
    mixer.open_null(k_rate);
    mixer.reset();
    std::vector<std::unique_ptr<engine::AudioStreamPlayer>> players;
    for (int i = 0; i < k_voices; ++i) {
        auto player = std::make_unique<engine::AudioStreamPlayer>();
        player->set_stream(looping_tone(110.0 * (1 + i % 7), 1 + i % 2));
        player->set_bus(i % 2 ? "Music" : "Effects");
        player->set_pitch_scale(0.5 + 1.5 * i / (k_voices - 1));
        player->play();
        players.push_back(std::move(player));
    }
    mixer.set_bus_lowpass_cutoff("Music", 700.0);
    mixer.set_bus_lowpass_cutoff("Effects", 4500.0);
    mixer.set_bus_echo_enabled("Music", echo);
    std::vector<float> out(2 * k_block);
    double audio_seconds = 0.0;
    int block = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Keep the filters gliding now and then, as muffling does in play.
        if (++block % 64 == 0) mixer.set_bus_lowpass_cutoff("Music", block % 128 ? 20500.0 : 700.0);
        mixer.mix(out.data(), k_block);
        benchmark::DoNotOptimize(out.data());
        audio_seconds += double(k_block) / k_rate;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    state.counters["core_%"] = 100.0 * spent.count() / audio_seconds;
    players.clear();
    mixer.reset();
}

void BM_Mix32VoicesTwoFilters(benchmark::State& state) {
    mix_voices(state, false);
}
void BM_Mix32VoicesTwoFiltersAndEcho(benchmark::State& state) {
    mix_voices(state, true);
}

BENCHMARK(BM_Mix32VoicesTwoFilters);
BENCHMARK(BM_Mix32VoicesTwoFiltersAndEcho);

}  // namespace
