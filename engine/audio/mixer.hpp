#pragma once
// The audio mixer: voices on three buses, rendered on the SDL audio callback or on the virtual clock.

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/echo_effect.hpp"
#include "engine/audio/low_pass_filter.hpp"
#include "engine/audio/spsc_queue.hpp"

namespace engine {

class StreamPlayback;

/// Mixes every playing voice into the buses "Master", "Music" and "Effects" and out to the device.
/// The main thread sends commands through a lock-free queue; the mixing side answers with finished events.
class Mixer {
  public:
    /// Most voices that can exist at once.
    static constexpr int k_max_voices = 256;
    /// Bus indices: the master bus, the music bus and the effects bus.
    static constexpr int k_master = 0, k_music = 1, k_effects = 2, k_bus_count = 3;
    /// Volume that counts as silence, in dB.
    static constexpr double k_silence_db = -80.0;
    /// Frames per second of the null device.
    static constexpr int k_default_rate = 48000;

    /// The process-wide mixer; it starts on the null device.
    static Mixer& get();

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // --- devices ---
    /// Opens the default SDL audio device; false (and the null device stays) when none can be opened.
    bool open_device();
    /// Closes any device and mixes on the main thread from `advance`, at `rate` frames per second.
    void open_null(int rate = k_default_rate);
    /// True while a real device pulls the samples.
    bool has_device() const { return device_ != 0; }
    /// Frames per second of the output.
    int mix_rate() const { return rate_; }
    /// Called once per frame on the main thread: the null device mixes exactly `dt` seconds of frames;
    /// in both modes finished events are delivered here.
    void advance(double dt);
    /// Renders interleaved stereo frames; the device's thread calls it, or the null device from `advance`.
    void mix(float* stereo_out, int frames);
    /// Frames mixed so far on the null device.
    std::int64_t mixed_frames() const { return mixed_frames_; }
    /// With the null device, decodes and mixes every voice (true) instead of only counting each voice's
    /// frames to its end (false, the default: nobody hears it, and `finished` comes on the same frame).
    void set_null_decoding(bool on) { null_decoding_ = on; }
    /// True when the null device decodes and mixes.
    bool null_decoding() const { return null_decoding_; }
    /// Stops every voice, restores every bus to 0 dB, unmuted and open, and drops pending events (null
    /// device).
    void reset();

    // --- buses, by name ("Master", "Music", "Effects") ---
    /// The index of a bus, or -1 when there is none of that name.
    static int get_bus_index(std::string_view name);
    /// Sets a bus's volume in dB (-80 dB and below is silence).
    void set_bus_volume_db(std::string_view bus, double db);
    /// A bus's volume in dB.
    double get_bus_volume_db(std::string_view bus) const;
    /// Mutes or unmutes a bus.
    void set_bus_mute(std::string_view bus, bool mute);
    /// True when the bus is muted.
    bool is_bus_mute(std::string_view bus) const;
    /// Sets the cutoff of a bus's low-pass slot in Hz; it glides there within a few milliseconds.
    void set_bus_lowpass_cutoff(std::string_view bus, double hz);
    /// The cutoff last set on a bus's low-pass slot, in Hz.
    double get_bus_lowpass_cutoff(std::string_view bus) const;
    /// The loudest sample a bus has sent on (after its volume and mute) since the last call, and starts
    /// counting afresh; 0 for a bus that was silent (the null device mixes only with `set_null_decoding`).
    float take_bus_peak(std::string_view bus);
    /// Switches a bus's echo slot on or off.
    void set_bus_echo_enabled(std::string_view bus, bool on);
    /// True when a bus's echo slot is on.
    bool is_bus_echo_enabled(std::string_view bus) const;

    // --- voices (used by players) ---
    /// Reserves a voice; `on_finished` runs on the main thread when its sound ends. -1 when none is free.
    int acquire_voice(std::function<void()> on_finished);
    /// Stops a voice and gives it back.
    void release_voice(int voice);
    /// Starts a voice from the beginning of `playback` on a bus, at a pitch and a volume in dB.
    void play_voice(int voice, StreamPlayback* playback, int bus, double pitch, double volume_db);
    /// Stops a voice; no finished event follows.
    void stop_voice(int voice);
    /// Changes the pitch of a voice (1.0 is the recorded speed; 2.0 is twice as fast and an octave up).
    void set_voice_pitch(int voice, double pitch);
    /// Changes the volume of a voice in dB.
    void set_voice_volume_db(int voice, double db);
    /// True from `play_voice` until the voice's sound ends or it is stopped.
    bool is_voice_playing(int voice) const;
    /// Keeps a playback alive until the mixing side can no longer be reading it, then frees it.
    void retire(std::unique_ptr<StreamPlayback> playback);

  private:
    enum class Op : std::uint8_t { Play, Stop, Pitch, Volume, BusVolume, BusMute, BusCutoff, BusEcho, Reset };
    struct Command {
        Op op = Op::Stop;
        int target = 0;  // voice or bus
        int bus = 0;
        std::uint32_t generation = 0;
        StreamPlayback* playback = nullptr;
        double value = 0.0;
        double value2 = 0.0;
    };
    struct Finished {
        int voice = 0;
        std::uint32_t generation = 0;
    };
    struct Voice;
    struct Bus;
    struct VoiceInfo {
        bool used = false;
        bool playing = false;
        std::uint32_t generation = 0;
        int source_rate = 0;
        std::function<void()> on_finished;
    };
    struct BusInfo {
        double volume_db = 0.0;
        bool mute = false;
        double cutoff = LowPassFilter::k_open_cutoff;
        bool echo = false;
    };
    std::array<std::atomic<float>, k_bus_count> peaks_{};
    struct Retired {
        std::uint64_t sequence;
        std::unique_ptr<StreamPlayback> playback;
    };

    static void sdl_callback(void* self, Uint8* stream, int length);
    void send(const Command& command);
    void send(Op op, int target, double value = 0.0);
    void apply_commands();
    void apply(const Command& command);
    void mix_block(float* out, int frames);
    void count_voices(std::int64_t frames);
    bool mix_voice(Voice& voice, float* bus_out, int frames);
    bool refill(Voice& voice);
    void deliver_events();
    void free_retired();
    void configure_rate(int rate);
    double step_for(int voice, double pitch) const;
    int bus_or_log(std::string_view name) const;

    // Mixing side: touched only by whoever mixes (the device's thread, or the main thread with the null
    // device).
    std::unique_ptr<Voice[]> voices_;
    std::unique_ptr<Bus[]> buses_;
    std::vector<float> scratch_;

    // Main side: mirrors of what was asked, for the getters and the finished bookkeeping.
    std::array<VoiceInfo, k_max_voices> voice_info_{};
    std::array<BusInfo, k_bus_count> bus_info_{};
    std::vector<Retired> retired_;
    std::vector<float> null_buffer_;
    double null_fraction_ = 0.0;
    bool null_decoding_ = false;
    std::int64_t mixed_frames_ = 0;

    SpscQueue<Command, 4096> commands_;
    SpscQueue<Finished, 1024> finished_;
    std::uint64_t sent_ = 0;
    std::atomic<std::uint64_t> applied_{0};
    SDL_AudioDeviceID device_ = 0;
    int rate_ = k_default_rate;
};

}  // namespace engine
