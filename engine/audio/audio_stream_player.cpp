/*
 * Turns play, stop and setting changes into calls on the shared mixer, through a voice taken at
 * the first play and kept until destruction. Pitch and volume are stored here and also passed on
 * at once; a player without a voice holds -1, which the mixer ignores. The playback is owned here
 * but read by the mixing side, so it leaves through `retire`.
 */
#include "engine/audio/audio_stream_player.hpp"

#include "engine/audio/mixer.hpp"

namespace engine {

AudioStreamPlayer::AudioStreamPlayer(std::string name) : Node(std::move(name)) {}

AudioStreamPlayer::AudioStreamPlayer(const AudioStreamPlayer& other)
    : Node(other),
      stream_(other.stream_),
      bus_(other.bus_),
      pitch_scale_(other.pitch_scale_),
      volume_db_(other.volume_db_) {}

AudioStreamPlayer::~AudioStreamPlayer() {
    Mixer& mixer = Mixer::get();
    mixer.release_voice(voice_);
    mixer.retire(std::move(playback_));
}

void AudioStreamPlayer::ensure_voice() {
    if (voice_ >= 0) return;
    // The voice goes back to the mixer in the destructor, so this callback never outlives the player.
    voice_ = Mixer::get().acquire_voice([this] { finished.emit(); });
}

void AudioStreamPlayer::set_stream(std::shared_ptr<AudioStream> stream) {
    if (stream == stream_) return;
    Mixer& mixer = Mixer::get();
    // The stop must be sent before `retire`, which frees the playback only once the commands sent
    // so far are applied.
    mixer.stop_voice(voice_);
    mixer.retire(std::move(playback_));
    stream_ = std::move(stream);
}

void AudioStreamPlayer::set_pitch_scale(double pitch) {
    pitch_scale_ = pitch;
    Mixer::get().set_voice_pitch(voice_, pitch);
}

void AudioStreamPlayer::set_volume_db(double db) {
    volume_db_ = db;
    Mixer::get().set_voice_volume_db(voice_, db);
}

void AudioStreamPlayer::play() {
    if (!stream_) return;
    ensure_voice();
    if (voice_ < 0) return;
    // A replay reuses the same playback; the mixer restarts it.
    if (!playback_) playback_ = stream_->instantiate();
    Mixer& mixer = Mixer::get();
    int bus = Mixer::get_bus_index(bus_);
    mixer.play_voice(voice_, playback_.get(), bus < 0 ? Mixer::k_master : bus, pitch_scale_, volume_db_);
}

void AudioStreamPlayer::stop() {
    Mixer::get().stop_voice(voice_);
}

bool AudioStreamPlayer::is_playing() const {
    return Mixer::get().is_voice_playing(voice_);
}

}  // namespace engine
