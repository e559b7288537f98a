/*
 * Turns sound files and raw samples into shared streams, and gives each player its own read cursor
 * over one. A stream holds either decoded floats or compressed Vorbis bytes, and instantiate picks
 * the cursor to match. A stream from open starts with just a path; the first accessor call reaches
 * load_deferred, which reads the file through load, moves the result into the mutable fields and
 * then publishes them through loaded_. Both cursors write interleaved stereo at the stream's own
 * rate, whatever its channel count, and share ownership of the stream so its data outlives them.
 */
#include "engine/audio/audio_stream.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/core/storage.hpp"
#include "engine/draw/resource_loader.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

/// Reads decoded samples straight out of the stream's buffer.
class PcmPlayback : public StreamPlayback {
  public:
    explicit PcmPlayback(std::shared_ptr<const AudioStream> stream) : StreamPlayback(std::move(stream)) {}

    // Copies in runs that end at the request or at the end of the data, whichever is nearer. With
    // 100 looping frames, position 90 and a request for 30, it copies 10, wraps to 0, copies 20
    // and leaves the position at 20.
    int read(float* out, int frames) override {
        const AudioStream& s = *stream_;
        const std::int64_t total = s.frame_count();
        const float* data = s.samples().data();
        const int channels = s.channels();
        int written = 0;
        while (written < frames) {
            if (position_ >= total) {
                // Without the zero test, an empty looping stream would copy nothing and never
                // leave the loop.
                if (!s.get_loop() || total == 0) break;
                position_ = 0;
            }
            const int n = static_cast<int>(std::min<std::int64_t>(frames - written, total - position_));
            const float* src = data + position_ * channels;
            float* dst = out + written * 2;
            if (channels == 2) {
                std::memcpy(dst, src, sizeof(float) * 2 * static_cast<size_t>(n));
            } else {
                for (int i = 0; i < n; ++i) dst[2 * i] = dst[2 * i + 1] = src[i];
            }
            written += n;
            position_ += n;
        }
        return written;
    }

    void restart() override { position_ = 0; }

  private:
    std::int64_t position_ = 0;
};

/// Decodes Vorbis packets as the mixer asks for frames, so long music never sits decoded in memory.
class VorbisPlayback : public StreamPlayback {
  public:
    explicit VorbisPlayback(std::shared_ptr<const AudioStream> stream) : StreamPlayback(std::move(stream)) {
        // The decoder reads these bytes in place, so they must stay put while it is open; stream_
        // belongs to the base class and is released only after this class's destructor has closed
        // the decoder.
        const auto& bytes = stream_->vorbis_bytes();
        int error = 0;
        decoder_ = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    }
    ~VorbisPlayback() override {
        if (decoder_) stb_vorbis_close(decoder_);
    }
    // A copy would close the same decoder a second time.
    VorbisPlayback(const VorbisPlayback&) = delete;
    VorbisPlayback& operator=(const VorbisPlayback&) = delete;

    int read(float* out, int frames) override {
        if (!decoder_) return 0;
        const int channels = stream_->channels();
        int written = 0;
        bool restarted = false;
        while (written < frames) {
            float* dst = out + written * 2;
            const int want = frames - written;
            // The last argument counts floats, while the result counts frames. Mono data fills
            // just the first half of the space left in the stereo buffer.
            int got = stb_vorbis_get_samples_float_interleaved(decoder_, channels, dst, want * channels);
            if (got > 0) {
                // Mono is widened in place from the back, because going forward would overwrite
                // samples not yet read: for a, b, c the first step would put a over b.
                if (channels == 1)
                    for (int i = got - 1; i >= 0; --i) dst[2 * i] = dst[2 * i + 1] = dst[i];
                written += got;
                restarted = false;
                continue;
            }
            // A loop that yields nothing right after a restart would spin forever.
            if (!stream_->get_loop() || restarted) break;
            stb_vorbis_seek_start(decoder_);
            restarted = true;
        }
        return written;
    }

    void restart() override {
        if (decoder_) stb_vorbis_seek_start(decoder_);
    }

  private:
    stb_vorbis* decoder_ = nullptr;
};

bool ends_with(const std::string& s, const std::string& tail) {
    // The three-iterator std::equal does not check the second range's length, so a shorter name
    // has to be turned away here.
    if (s.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::shared_ptr<AudioStream> AudioStream::from_samples(std::vector<float> interleaved, int channels,
                                                       int sample_rate) {
    if ((channels != 1 && channels != 2) || sample_rate <= 0) return nullptr;
    auto stream = std::shared_ptr<AudioStream>(new AudioStream());
    stream->channels_ = channels;
    stream->sample_rate_ = sample_rate;
    // The division drops an incomplete last frame: 7 stereo floats give 3 frames, and the resize
    // trims the data to 6.
    stream->frame_count_ = static_cast<std::int64_t>(interleaved.size()) / channels;
    interleaved.resize(static_cast<size_t>(stream->frame_count_ * channels));
    stream->samples_ = std::move(interleaved);
    return stream;
}

std::shared_ptr<AudioStream> AudioStream::from_vorbis(std::vector<unsigned char> bytes) {
    int error = 0;
    // This decoder serves only to check the bytes and measure their length; each VorbisPlayback
    // opens its own.
    stb_vorbis* probe = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!probe) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(probe);
    const std::int64_t frames = stb_vorbis_stream_length_in_samples(probe);
    stb_vorbis_close(probe);
    // VorbisPlayback decodes straight into a stereo buffer, which more than two channels would
    // overrun.
    if ((info.channels != 1 && info.channels != 2) || info.sample_rate == 0) return nullptr;
    auto stream = std::shared_ptr<AudioStream>(new AudioStream());
    stream->channels_ = info.channels;
    stream->sample_rate_ = static_cast<int>(info.sample_rate);
    stream->frame_count_ = frames;
    stream->vorbis_ = std::move(bytes);
    return stream;
}

std::shared_ptr<AudioStream> AudioStream::load(const std::string& path) {
    if (ends_with(path, ".ogg")) {
        // One block read: a byte-by-byte copy of a few megabytes slowed every start.
        auto data = Storage::read_file(path);
        auto stream = data ? from_vorbis(std::vector<unsigned char>(data->begin(), data->end())) : nullptr;
        if (!stream) log_line("Cannot read the sound " + path);
        return stream;
    }
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
        log_line("Cannot read the sound " + path);
        return nullptr;
    }
    const int channels = format.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    std::vector<float> samples;
    // Source and target rates are the same, so only the sample format and the channel count
    // change.
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), format.freq) >= 0) {
        // SDL converts in place, so the buffer needs room for the largest intermediate size, which
        // is len_mult times the input.
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
            samples.resize(static_cast<size_t>(bytes) / sizeof(float));
            std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
        }
    }
    SDL_FreeWAV(buffer);
    // No samples from a non-empty file means the conversion failed; a file with no data is still a
    // valid stream of zero frames.
    auto stream =
        samples.empty() && length > 0 ? nullptr : from_samples(std::move(samples), channels, format.freq);
    if (!stream) log_line("Cannot convert the sound " + path);
    return stream;
}

std::shared_ptr<AudioStream> AudioStream::open(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) && !ResourceLoader::get().on_its_way(path)) {
        log_line("Cannot read the sound " + path);
        return nullptr;
    }
    auto stream = std::shared_ptr<AudioStream>(new AudioStream());
    stream->path_ = path;
    // Streams built with their data start as loaded; clearing the flag makes the first accessor
    // read the file.
    stream->loaded_.store(false, std::memory_order_release);
    return stream;
}

void AudioStream::load_deferred() const {
    if (ResourceLoader::get().on_its_way(path_)) {
        // Not here yet: nothing to play now, and the file is read at the first question after it arrived.
        sample_rate_ = 48000;
        channels_ = 1;
        frame_count_ = 0;
        // loaded_ stays false, so the next accessor call asks again.
        return;
    }
    // The loop flag is not taken over, so a set_loop made before the read still holds.
    if (auto read = load(path_)) {
        samples_ = std::move(read->samples_);
        vorbis_ = std::move(read->vorbis_);
        sample_rate_ = read->sample_rate_;
        channels_ = read->channels_;
        frame_count_ = read->frame_count_;
    } else {
        // An unreadable file (the log names it) plays as silence that ends at once.
        sample_rate_ = 48000;
        channels_ = 1;
        frame_count_ = 0;
    }
    // Stored last, with release order, so a thread that sees true also sees the finished fields.
    // It is set after a failed read too, which keeps the file from being read and logged again at
    // each question.
    loaded_.store(true, std::memory_order_release);
}

std::unique_ptr<StreamPlayback> AudioStream::instantiate() const {
    ensure_loaded();
    if (!loaded_.load(std::memory_order_acquire)) {
        // A sound still on its way plays as silence that ends at once; the mixer never touches this stream
        // before its samples are read.
        static const std::shared_ptr<AudioStream> silence = from_samples({}, 1, 48000);
        return std::make_unique<PcmPlayback>(silence);
    }
    // Needs a shared_ptr to own this stream already, which the private constructor and the
    // factories ensure.
    auto self = shared_from_this();
    if (!vorbis_.empty()) return std::make_unique<VorbisPlayback>(self);
    return std::make_unique<PcmPlayback>(self);
}

}  // namespace engine
