#pragma once
// A node that plays one stream on a bus, with pitch, volume and a finished signal.

#include <memory>
#include <string>

#include "engine/audio/audio_stream.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

/// Plays its stream on a mixer bus; `finished` is raised on the main thread when a non-looping play ends.
class AudioStreamPlayer : public Node {
  public:
    /// A player with no stream on the "Master" bus.
    explicit AudioStreamPlayer(std::string name = "AudioStreamPlayer");
    /// A copy has the same stream, bus, pitch and volume, and is not playing.
    AudioStreamPlayer(const AudioStreamPlayer& other);
    ~AudioStreamPlayer() override;

    QV_DUPLICABLE(AudioStreamPlayer)

    /// Raised when the sound reaches its end (never for a looping stream, nor after `stop`).
    Signal<> finished;

    /// Sets the sound to play; a playing sound stops.
    void set_stream(std::shared_ptr<AudioStream> stream);
    /// The sound this player plays, or null.
    const std::shared_ptr<AudioStream>& get_stream() const { return stream_; }
    /// Chooses the bus by name ("Master", "Music", "Effects"); takes effect at the next `play`.
    void set_bus(std::string bus) { bus_ = std::move(bus); }
    /// The bus's name.
    const std::string& get_bus() const { return bus_; }
    /// Sets the playback speed and pitch together (1.0 as recorded, 2.0 twice as fast); applies at once.
    void set_pitch_scale(double pitch);
    /// The playback speed factor.
    double get_pitch_scale() const { return pitch_scale_; }
    /// Sets the player's own volume in dB; applies at once.
    void set_volume_db(double db);
    /// The player's own volume in dB.
    double get_volume_db() const { return volume_db_; }
    /// Starts the sound from its beginning (again, when it already plays).
    void play();
    /// Stops the sound; no `finished` follows.
    void stop();
    /// True while the sound plays.
    bool is_playing() const;

  private:
    void ensure_voice();

    std::shared_ptr<AudioStream> stream_;
    std::unique_ptr<StreamPlayback> playback_;
    std::string bus_ = "Master";
    double pitch_scale_ = 1.0;
    double volume_db_ = 0.0;
    int voice_ = -1;
};

}  // namespace engine
