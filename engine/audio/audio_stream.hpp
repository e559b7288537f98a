#pragma once
// Sound data a player can play: decoded samples (WAV, generated) or compressed Vorbis decoded while playing.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class StreamPlayback;

/// One sound: its samples, rate and channels, and whether it loops; shared by every player of it.
class AudioStream : public std::enable_shared_from_this<AudioStream> {
  public:
    /// Loads a WAV or an OGG Vorbis file; null (and a log line) when it cannot be read.
    static std::shared_ptr<AudioStream> load(const std::string& path);
    /// A WAV or OGG Vorbis file read when it is first played or asked about; null when the file is absent.
    /// A file that turns out unreadable then plays as silence, and the log says so.
    static std::shared_ptr<AudioStream> open(const std::string& path);
    /// Wraps interleaved samples (1 or 2 channels) at a sample rate.
    static std::shared_ptr<AudioStream> from_samples(std::vector<float> interleaved, int channels,
                                                     int sample_rate);
    /// Wraps the bytes of an OGG Vorbis file; null when they do not decode.
    static std::shared_ptr<AudioStream> from_vorbis(std::vector<unsigned char> bytes);

    /// Frames per second of the data.
    int sample_rate() const {
        ensure_loaded();
        return sample_rate_;
    }
    /// 1 for mono, 2 for stereo.
    int channels() const {
        ensure_loaded();
        return channels_;
    }
    /// Length in frames.
    std::int64_t frame_count() const {
        ensure_loaded();
        return frame_count_;
    }
    /// Length in seconds.
    double get_length() const {
        ensure_loaded();
        return sample_rate_ > 0 ? double(frame_count_) / sample_rate_ : 0.0;
    }
    /// Makes playback start over at the end instead of finishing.
    void set_loop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
    /// True when playback starts over at the end.
    bool get_loop() const { return loop_.load(std::memory_order_relaxed); }
    /// A fresh cursor over the data for one player, made on the main thread.
    std::unique_ptr<StreamPlayback> instantiate() const;

    /// Decoded samples, interleaved; empty for a Vorbis stream.
    const std::vector<float>& samples() const {
        ensure_loaded();
        return samples_;
    }
    /// Compressed bytes; empty for a decoded stream.
    const std::vector<unsigned char>& vorbis_bytes() const {
        ensure_loaded();
        return vorbis_;
    }

  private:
    AudioStream() = default;
    // The first question on the main thread reads the file; the mixing side only sees it read.
    void ensure_loaded() const {
        if (!loaded_.load(std::memory_order_acquire)) load_deferred();
    }
    void load_deferred() const;

    mutable std::vector<float> samples_;
    mutable std::vector<unsigned char> vorbis_;
    mutable int sample_rate_ = 0;
    mutable int channels_ = 0;
    mutable std::int64_t frame_count_ = 0;
    std::atomic<bool> loop_{false};
    std::string path_;  // the file still to read, for a stream opened but not yet used
    mutable std::atomic<bool> loaded_{true};
};

/// A read position in a stream; the mixer's thread reads it, so it never allocates while reading.
class StreamPlayback {
  public:
    virtual ~StreamPlayback() = default;
    /// Writes up to `frames` stereo frames at the stream's rate; fewer only at the end of a non-looping
    /// stream.
    virtual int read(float* stereo_out, int frames) = 0;
    /// Goes back to the first frame.
    virtual void restart() = 0;
    /// The stream being read.
    const AudioStream& stream() const { return *stream_; }

  protected:
    explicit StreamPlayback(std::shared_ptr<const AudioStream> stream) : stream_(std::move(stream)) {}
    std::shared_ptr<const AudioStream> stream_;
};

}  // namespace engine
