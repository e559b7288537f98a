/*
 * Mixes the voices into three buses and sends the master bus to the output, from the SDL callback
 * when a device is open and from `advance` on the main thread otherwise. Main-thread setters
 * update a mirror of the requested state and queue a command. The mixing side drains that queue
 * before it mixes and reports ended voices through a second queue, which `advance` turns into
 * callbacks. Generation numbers weed out late reports. Counts of sent and applied commands tell
 * when a retired playback can be freed, so its stop has to be sent before `retire`.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_stream.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr int k_chunk = 256;  // source frames decoded per refill of a voice
constexpr int k_block = 512;  // output frames mixed per pass over the voices
// The order must match `k_master`, `k_music` and `k_effects`, because a name's place here is its
// bus index.
constexpr const char* k_bus_names[Mixer::k_bus_count] = {"Master", "Music", "Effects"};

// Amplitude gain is 10^(dB/20): 0 dB gives 1.0 and -20 dB gives 0.1. At -80 dB and below the
// result is exactly zero rather than a faint remainder.
float db_to_gain(double db) {
    return db <= Mixer::k_silence_db ? 0.0f : static_cast<float>(std::pow(10.0, db / 20.0));
}
}  // namespace

// The mixing side's state of one voice. The playback is borrowed: a Stop or Reset command clears
// the pointer before the owner's retired playback is freed.
struct Mixer::Voice {
    StreamPlayback* playback = nullptr;
    bool active = false;
    int bus = k_effects;
    std::uint32_t generation = 0;
    double step = 1.0;  // source frames per output frame
    float gain = 1.0f;
    double position = 0.0;  // in frames from the start of `buffer`
    int available = 0;      // frames held in `buffer`
    bool at_end = false;    // the source ran out; `buffer` ends with one silent frame
    double played = 0.0;    // source frames from the start, when frames are only counted
    // Room for one frame carried over from the last refill, a full chunk, and the closing silent
    // frame.
    float buffer[2 * (k_chunk + 2)] = {};
};

// Volume and mute are kept apart so that unmuting brings back the volume set before or during the
// mute.
struct Mixer::Bus {
    LowPassFilter low_pass;
    EchoEffect echo;
    float gain = 1.0f;         // applied now
    float target_gain = 1.0f;  // reached by the end of the next block
    double volume_gain = 1.0;
    bool mute = false;
    float buffer[2 * k_block] = {};
};

Mixer& Mixer::get() {
    static Mixer mixer;
    return mixer;
}

Mixer::Mixer()
    : voices_(std::make_unique<Voice[]>(k_max_voices)),
      buses_(std::make_unique<Bus[]>(k_bus_count)),
      scratch_(2 * k_chunk) {
    // Gives the echoes their delay lines; with a length of zero they would pass sound through
    // unchanged.
    configure_rate(k_default_rate);
}

Mixer::~Mixer() {
    // The callback uses this object, so the device has to close before the members are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
}

// Must run while nothing mixes: it reallocates the echo lines, which also drops their repeats, and
// makes the filters jump to their target cutoff.
void Mixer::configure_rate(int rate) {
    rate_ = rate;
    for (int b = 0; b < k_bus_count; ++b) {
        buses_[b].low_pass.set_sample_rate(rate);
        buses_[b].echo.set_sample_rate(rate);
    }
}

bool Mixer::open_device() {
    // Starting from the null device means that both failure returns below leave a working mixer,
    // still at its present rate.
    open_null(rate_);
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_line(std::string("No audio: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = k_default_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mixer::sdl_callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts format and channel count
    // itself, so `mix` can count on float stereo.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        log_line(std::string("No audio device: ") + SDL_GetError());
        return false;
    }
    // Nothing mixes while the device is paused, so the mixing side can be reconfigured here.
    apply_commands();
    if (have.freq != rate_) configure_rate(have.freq);
    device_ = device;
    // From here the callback is the one consumer of the command queue, which is why the drain and
    // the rate change come first.
    SDL_PauseAudioDevice(device_, 0);
    log_line("Audio device open at " + std::to_string(rate_) + " Hz");
    return true;
}

void Mixer::open_null(int rate) {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
    }
    // With the callback gone, this thread takes over as consumer and applies what was still
    // queued. A rate of zero or less keeps the current one.
    apply_commands();
    if (rate > 0 && rate != rate_) configure_rate(rate);
    null_fraction_ = 0.0;
}

void Mixer::sdl_callback(void* self, Uint8* stream, int length) {
    // SDL gives the length in bytes and a stereo float frame takes 8, so 8192 bytes are 1024
    // frames.
    static_cast<Mixer*>(self)->mix(reinterpret_cast<float*>(stream),
                                   length / static_cast<int>(2 * sizeof(float)));
}

void Mixer::advance(double dt) {
    if (!device_ && dt > 0.0) {
        // The null device mixes exactly the frames of the frame time, carrying the fraction over.
        const double wanted = dt * rate_ + null_fraction_;
        // A `dt` of 1/256 s at 48000 Hz wants 187.5 frames: one call mixes 187 and the next 188,
        // so the clock does not drift.
        const auto frames = static_cast<std::int64_t>(std::floor(wanted));
        null_fraction_ = wanted - static_cast<double>(frames);
        if (null_decoding_) {
            null_buffer_.resize(2 * k_block);
            for (std::int64_t done = 0; done < frames;) {
                const int n = static_cast<int>(std::min<std::int64_t>(k_block, frames - done));
                mix(null_buffer_.data(), n);
                done += n;
            }
        } else {
            count_voices(frames);
        }
        mixed_frames_ += frames;
    }
    // Runs after the mixing, so on the null device a sound that ends within this `dt` raises its
    // callback in the same call.
    deliver_events();
    free_retired();
}

void Mixer::reset() {
    send(Op::Reset, 0);
    if (!device_) apply_commands();
    // Voices stay reserved and keep their callbacks, so existing players can play again after a
    // reset.
    for (auto& info : voice_info_) {
        info.playing = false;
        ++info.generation;  // events already on their way are stale now
    }
    bus_info_ = {};
    while (finished_.pop()) {
    }
    free_retired();
    null_fraction_ = 0.0;
    mixed_frames_ = 0;
}

// --- commands ---

void Mixer::send(const Command& command) {
    while (!commands_.push(command)) {
        if (!device_) {
            apply_commands();  // the null device mixes on this very thread, so it can catch up at once
        } else {
            SDL_Delay(1);  // the callback drains the queue within one device period
        }
    }
    // Counted after the push succeeds, so `sent_` is the sequence number of the newest queued
    // command and can be compared with `applied_`.
    ++sent_;
}

void Mixer::send(Op op, int target, double value) {
    Command c;
    c.op = op;
    c.target = target;
    c.value = value;
    send(c);
}

void Mixer::apply_commands() {
    std::uint64_t applied = 0;
    while (auto command = commands_.pop()) {
        apply(*command);
        ++applied;
    }
    // Published after the whole batch; the release order makes the cleared playback pointers
    // visible to a thread that reads the new count with acquire.
    if (applied) applied_.fetch_add(applied, std::memory_order_release);
}

void Mixer::apply(const Command& c) {
    switch (c.op) {
        case Op::Play: {
            Voice& v = voices_[c.target];
            v.playback = c.playback;
            // Rewinding here rather than in `play_voice` keeps the playback's position in the
            // hands of the mixing side, which may still be reading it for an earlier play.
            v.playback->restart();
            v.active = true;
            v.bus = c.bus;
            v.generation = c.generation;
            v.step = c.value;
            v.gain = static_cast<float>(c.value2);
            v.position = 0.0;
            // An empty buffer makes the first mixed frame call `refill`, so nothing of the
            // previous sound is heard.
            v.available = 0;
            v.at_end = false;
            v.played = 0.0;
            break;
        }
        case Op::Stop:
            voices_[c.target].active = false;
            voices_[c.target].playback = nullptr;
            break;
        case Op::Pitch:
            voices_[c.target].step = c.value;
            break;
        case Op::Volume:
            voices_[c.target].gain = static_cast<float>(c.value);
            break;
        case Op::BusVolume:
            buses_[c.target].volume_gain = c.value;
            break;
        case Op::BusMute:
            buses_[c.target].mute = c.value != 0.0;
            break;
        case Op::BusCutoff:
            buses_[c.target].low_pass.set_cutoff(c.value);
            break;
        case Op::BusEcho:
            buses_[c.target].echo.set_enabled(c.value != 0.0);
            break;
        case Op::Reset:
            for (int i = 0; i < k_max_voices; ++i) {
                voices_[i].active = false;
                voices_[i].playback = nullptr;
            }
            for (int b = 0; b < k_bus_count; ++b) {
                Bus& bus = buses_[b];
                bus.volume_gain = 1.0;
                bus.mute = false;
                // Both gains are set so that no glide from the old volume follows; the filter's
                // `snap` and the echo's `reset` skip their fades likewise.
                bus.gain = bus.target_gain = 1.0f;
                bus.low_pass.set_cutoff(LowPassFilter::k_open_cutoff);
                bus.low_pass.snap();
                bus.low_pass.clear();
                bus.echo.reset();
            }
            break;
    }
}

// --- mixing ---

void Mixer::mix(float* out, int frames) {
    apply_commands();
    while (frames > 0) {
        // Bus buffers hold `k_block` frames, so longer requests are cut up: 1024 frames become two
        // passes, 600 become 512 and 88.
        const int n = std::min(frames, k_block);
        mix_block(out, n);
        out += 2 * n;
        frames -= n;
    }
}

void Mixer::mix_block(float* out, int frames) {
    const size_t samples = static_cast<size_t>(frames) * 2;
    // Voices and buses add into these buffers, so the last block's samples must be cleared first.
    for (int b = 0; b < k_bus_count; ++b) std::memset(buses_[b].buffer, 0, samples * sizeof(float));
    for (int i = 0; i < k_max_voices; ++i) {
        Voice& v = voices_[i];
        if (!v.active) continue;
        if (mix_voice(v, buses_[v.bus].buffer, frames)) {
            v.active = false;
            v.playback = nullptr;
            // The generation is the one given by `play_voice`; if the voice has been stopped or
            // replayed since, `deliver_events` finds a mismatch and drops the report.
            finished_.push(Finished{i, v.generation});
        }
    }
    // Music and effects run through their slots and into the master bus, which goes out last.
    for (int b : {k_music, k_effects, k_master}) {
        Bus& bus = buses_[b];
        bus.low_pass.process(bus.buffer, frames);
        bus.echo.process(bus.buffer, frames);
        bus.target_gain = bus.mute ? 0.0f : static_cast<float>(bus.volume_gain);
        // The gain glides across the block so volume steps and fades never click.
        const float from = bus.gain;
        // Using i + 1 lands the last frame on the target: from 1.0 to 0.0 over 512 frames, the
        // first frame gets 511/512 and the last gets 0. `mix` never passes zero frames, so the
        // division holds.
        const float delta = (bus.target_gain - from) / static_cast<float>(frames);
        float* dst = b == k_master ? out : buses_[k_master].buffer;
        float peak = 0.0f;
        for (int i = 0; i < frames; ++i) {
            const float g = from + delta * static_cast<float>(i + 1);
            // The peak is taken before the master's clamp, so a value above 1.0 shows how far the
            // mix went over full scale.
            peak = std::max({peak, std::abs(bus.buffer[2 * i] * g), std::abs(bus.buffer[2 * i + 1] * g)});
            if (b == k_master) {
                dst[2 * i] = std::clamp(bus.buffer[2 * i] * g, -1.0f, 1.0f);
                dst[2 * i + 1] = std::clamp(bus.buffer[2 * i + 1] * g, -1.0f, 1.0f);
            } else {
                dst[2 * i] += bus.buffer[2 * i] * g;
                dst[2 * i + 1] += bus.buffer[2 * i + 1] * g;
            }
        }
        bus.gain = bus.target_gain;
        if (peak > peaks_[b].load(std::memory_order_relaxed))
            peaks_[b].store(peak, std::memory_order_relaxed);
    }
}

void Mixer::count_voices(std::int64_t frames) {
    // `mix` is not called on this path, so the queue has to be drained here or no Play or Stop
    // would take effect.
    apply_commands();
    for (int i = 0; i < k_max_voices; ++i) {
        Voice& v = voices_[i];
        if (!v.active) continue;
        const AudioStream& stream = v.playback->stream();
        const std::int64_t length = stream.frame_count();
        // A looping stream with frames never ends and needs no count. An empty one falls through
        // and finishes at once, looping or not.
        if (stream.get_loop() && length > 0) continue;
        // Mixing ends a voice in the pass that reaches the frame after its last one; so does counting.
        v.played += v.step * static_cast<double>(frames);
        // `played` is in source frames: at a step of 0.91875 (44100 Hz played at 48000), 800
        // output frames count as 735.
        if (v.played < static_cast<double>(length)) continue;
        v.active = false;
        v.playback = nullptr;
        finished_.push(Finished{i, v.generation});
    }
}

float Mixer::take_bus_peak(std::string_view bus) {
    const int b = get_bus_index(bus);
    // Reading and zeroing are one atomic step, since the mixing side may store a new peak at the
    // same moment.
    return b < 0 ? 0.0f : peaks_[b].exchange(0.0f, std::memory_order_relaxed);
}

// Makes sure the frame at `position` and the one after it are in the buffer, as interpolation
// needs both, and shifts `position` to match. False means that the sound is over.
bool Mixer::refill(Voice& v) {
    for (;;) {
        const int first = static_cast<int>(v.position);
        if (first + 1 < v.available) return true;
        if (v.at_end) return false;
        // At most 1 here, because the check above failed. At position 255.25 with 256 frames held,
        // frame 255 moves to the front, `position` becomes 0.25 and the new chunk follows it.
        int keep = v.available - first;
        if (keep > 0) {
            v.buffer[0] = v.buffer[2 * first];
            v.buffer[1] = v.buffer[2 * first + 1];
        } else {
            // A high pitch stepped past the buffer: drop the frames it jumped over.
            for (int skip = -keep; skip > 0;) {
                // At position 270 with 256 frames held, 14 frames are read into `scratch_` and
                // thrown away. Reading is the way forward, and the pieces are capped at the
                // scratch size.
                const int want = std::min(skip, k_chunk);
                const int got = v.playback->read(scratch_.data(), want);
                if (got < want) {
                    v.at_end = true;
                    return false;
                }
                skip -= got;
            }
            keep = 0;
        }
        v.position -= first;
        const int got = v.playback->read(v.buffer + 2 * keep, k_chunk);
        v.available = keep + got;
        // A short read is taken as the end of the source, so a playback must fill the request
        // while it still has frames.
        if (got < k_chunk) {
            // One silent frame after the last lets the final sample fade out through the interpolation.
            v.buffer[2 * v.available] = 0.0f;
            v.buffer[2 * v.available + 1] = 0.0f;
            ++v.available;
            v.at_end = true;
        }
    }
}

// Adds the voice to `out` by linear interpolation and returns true when it has ended. If it ends
// mid-block, the rest of `out` is left as it was.
bool Mixer::mix_voice(Voice& v, float* out, int frames) {
    const float gain = v.gain;
    const double step = v.step;
    double position = v.position;
    for (int i = 0; i < frames; ++i) {
        int first = static_cast<int>(position);
        if (first + 1 >= v.available) {
            // `refill` works on the stored position and moves it back as it shifts the buffer, so
            // the local copy is written before the call and read again after it.
            v.position = position;
            if (!refill(v)) return true;
            position = v.position;
            first = static_cast<int>(position);
        }
        const float t = static_cast<float>(position - first);
        const float* f = v.buffer + 2 * first;
        // With samples 0.4 and 0.8 and t = 0.25 this gives 0.5 before the gain.
        out[2 * i] += gain * (f[0] + t * (f[2] - f[0]));
        out[2 * i + 1] += gain * (f[1] + t * (f[3] - f[1]));
        position += step;
    }
    v.position = position;
    // Finishing is noticed on the block that plays the last frame, not one block later.
    return v.at_end && static_cast<int>(position) + 1 >= v.available;
}

// --- main-thread side ---

void Mixer::deliver_events() {
    while (auto event = finished_.pop()) {
        VoiceInfo& info = voice_info_[event->voice];
        // If play number 5 ends just as the main thread stops the voice, the generation is already
        // 6, so the late report raises nothing.
        if (!info.used || !info.playing || info.generation != event->generation) continue;
        info.playing = false;
        auto callback = info.on_finished;  // the receiver may release the voice while it runs
        if (callback) callback();
    }
}

void Mixer::free_retired() {
    const std::uint64_t applied = applied_.load(std::memory_order_acquire);
    // A playback retired at sequence 12 stays while 11 commands are applied and goes once the
    // count reaches 12.
    std::erase_if(retired_, [&](const Retired& r) { return r.sequence <= applied; });
}

void Mixer::retire(std::unique_ptr<StreamPlayback> playback) {
    if (!playback) return;
    // The current `sent_` covers the stop that the caller has just queued, so the entry outlives
    // the mixing side's last use of the pointer.
    retired_.push_back(Retired{sent_, std::move(playback)});
    if (!device_) {
        apply_commands();
        free_retired();
    }
}

// Takes the lowest free index. The new generation separates this owner from reports meant for the
// previous one.
int Mixer::acquire_voice(std::function<void()> on_finished) {
    for (int i = 0; i < k_max_voices; ++i) {
        VoiceInfo& info = voice_info_[i];
        if (info.used) continue;
        info.used = true;
        info.playing = false;
        ++info.generation;
        info.on_finished = std::move(on_finished);
        return i;
    }
    log_once("Every audio voice is in use");
    return -1;
}

void Mixer::release_voice(int voice) {
    if (voice < 0 || voice >= k_max_voices || !voice_info_[voice].used) return;
    // Must come before `used` is cleared, because `stop_voice` ignores a voice that is not in use.
    stop_voice(voice);
    voice_info_[voice].used = false;
    voice_info_[voice].on_finished = nullptr;
}

double Mixer::step_for(int voice, double pitch) const {
    // Pitch 0 would freeze a voice forever; very high pitches only skip frames.
    const double p = std::clamp(pitch, 0.01, 16.0);
    // Source frames per output frame: pitch 2.0 on a 44100 Hz stream at 48000 gives 1.8375.
    // `play_voice` must have stored `source_rate` first.
    return p * voice_info_[voice].source_rate / rate_;
}

// Does not take ownership: the caller keeps `playback` alive and hands it to `retire` after
// stopping the voice. A bus index out of range falls back to the master.
void Mixer::play_voice(int voice, StreamPlayback* playback, int bus, double pitch, double volume_db) {
    if (voice < 0 || voice >= k_max_voices || !voice_info_[voice].used || !playback) return;
    VoiceInfo& info = voice_info_[voice];
    info.playing = true;
    info.source_rate = playback->stream().sample_rate();
    Command c;
    c.op = Op::Play;
    c.target = voice;
    c.bus = bus >= 0 && bus < k_bus_count ? bus : k_master;
    c.generation = ++info.generation;
    c.playback = playback;
    c.value = step_for(voice, pitch);
    c.value2 = db_to_gain(volume_db);
    send(c);
}

void Mixer::stop_voice(int voice) {
    if (voice < 0 || voice >= k_max_voices || !voice_info_[voice].used) return;
    // The main side counts the voice as stopped at once, though the device may mix it until its
    // next drain. The Stop is sent even when the voice is not playing, so the mixing side surely
    // lets go of the playback.
    voice_info_[voice].playing = false;
    ++voice_info_[voice].generation;
    send(Op::Stop, voice);
}

void Mixer::set_voice_pitch(int voice, double pitch) {
    // Ignored unless playing, because the next `play_voice` brings its own pitch.
    if (voice < 0 || voice >= k_max_voices || !voice_info_[voice].playing) return;
    send(Op::Pitch, voice, step_for(voice, pitch));
}

void Mixer::set_voice_volume_db(int voice, double db) {
    if (voice < 0 || voice >= k_max_voices || !voice_info_[voice].playing) return;
    send(Op::Volume, voice, db_to_gain(db));
}

bool Mixer::is_voice_playing(int voice) const {
    return voice >= 0 && voice < k_max_voices && voice_info_[voice].playing;
}

// --- buses ---

int Mixer::get_bus_index(std::string_view name) {
    for (int b = 0; b < k_bus_count; ++b)
        if (name == k_bus_names[b]) return b;
    return -1;
}

// An unknown name is logged and gives -1; setters then do nothing and getters return the neutral
// value, such as 0 dB or an open filter.
int Mixer::bus_or_log(std::string_view name) const {
    const int b = get_bus_index(name);
    if (b < 0) log_once("No audio bus named " + std::string(name));
    return b;
}

void Mixer::set_bus_volume_db(std::string_view name, double db) {
    const int b = bus_or_log(name);
    if (b < 0) return;
    bus_info_[b].volume_db = db;
    send(Op::BusVolume, b, db_to_gain(db));
}

double Mixer::get_bus_volume_db(std::string_view name) const {
    const int b = bus_or_log(name);
    return b < 0 ? 0.0 : bus_info_[b].volume_db;
}

void Mixer::set_bus_mute(std::string_view name, bool mute) {
    const int b = bus_or_log(name);
    if (b < 0) return;
    bus_info_[b].mute = mute;
    send(Op::BusMute, b, mute ? 1.0 : 0.0);
}

bool Mixer::is_bus_mute(std::string_view name) const {
    const int b = bus_or_log(name);
    return b >= 0 && bus_info_[b].mute;
}

void Mixer::set_bus_lowpass_cutoff(std::string_view name, double hz) {
    const int b = bus_or_log(name);
    if (b < 0) return;
    // Stores the value as asked, while the filter raises low ones to its minimum: after setting 5
    // Hz the getter returns 5 and the filter glides to 20.
    bus_info_[b].cutoff = hz;
    send(Op::BusCutoff, b, hz);
}

double Mixer::get_bus_lowpass_cutoff(std::string_view name) const {
    const int b = bus_or_log(name);
    return b < 0 ? LowPassFilter::k_open_cutoff : bus_info_[b].cutoff;
}

void Mixer::set_bus_echo_enabled(std::string_view name, bool on) {
    const int b = bus_or_log(name);
    if (b < 0) return;
    bus_info_[b].echo = on;
    send(Op::BusEcho, b, on ? 1.0 : 0.0);
}

bool Mixer::is_bus_echo_enabled(std::string_view name) const {
    const int b = bus_or_log(name);
    return b >= 0 && bus_info_[b].echo;
}

}  // namespace engine
