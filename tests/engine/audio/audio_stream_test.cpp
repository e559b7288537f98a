// Reading sound files: WAV of several layouts, damaged files, and the game's own OGG music when built.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/headless_test_support.hpp"

#include "engine/audio/audio_stream.hpp"
#include "engine/draw/resource_loader.hpp"

namespace {

using engine::AudioStream;

// Writes the low byte first, whatever the machine's own byte order, because WAV fields are
// little-endian: 0x1234 goes out as 34 12.
void put16(std::ofstream& f, std::uint16_t v) {
    f.put(char(v & 0xff)).put(char(v >> 8));
}
// Sends the low half first, so 44100 (0xAC44) goes out as 44 AC 00 00.
void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, std::uint16_t(v & 0xffff));
    put16(f, std::uint16_t(v >> 16));
}

// Writes a 16-bit PCM WAV file with the given interleaved samples.
void write_wav(const std::filesystem::path& path, int channels, int rate,
               const std::vector<std::int16_t>& samples) {
    std::ofstream f(path, std::ios::binary);
    const std::uint32_t data_bytes = std::uint32_t(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the data header, then the samples. A thousand mono frames give 36 + 2000 = 2036.
    put32(f, 36 + data_bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);
    put16(f, std::uint16_t(channels));
    put32(f, std::uint32_t(rate));
    // Bytes per second, then bytes per frame below. Both must agree with rate and channels: 44100
    // Hz stereo gives 176400 and 4.
    put32(f, std::uint32_t(rate * channels * 2));
    put16(f, std::uint16_t(channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, data_bytes);
    // The cast keeps the two's complement bits, so -16000 is stored as 49536.
    for (auto s : samples) put16(f, std::uint16_t(s));
}

// One folder for this program's files, so builds running side by side do not write over each other's; it
// goes when the program ends.
std::filesystem::path temp_file(const char* name) {
    struct Folder {
        std::string path = testsupport::make_scratch_dir("quorvel-audio");
        ~Folder() { testsupport::remove_scratch_dir(path); }
    };
    // Made on the first call and shared by later ones, so two files in use at once need different
    // names.
    static const Folder dir;
    return std::filesystem::path(dir.path) / name;
}

TEST(AudioStreamTest, WavFilesKeepRateChannelsAndSamples) {
    struct Case {
        int channels;
        int rate;
    };
    for (const Case c : {Case{1, 22050}, Case{2, 44100}, Case{2, 48000}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " ch " + std::to_string(c.rate));
        std::vector<std::int16_t> samples;
        // A ramp from -16000 to 15840 that repeats every 200 samples and stays inside 16 bits. In
        // stereo the left and right values of a frame differ by 160, far above the tolerance
        // below, so swapped channels would fail.
        for (int i = 0; i < 1000 * c.channels; ++i) samples.push_back(std::int16_t((i % 200 - 100) * 160));
        const auto path = temp_file("wav.wav");
        write_wav(path, c.channels, c.rate, samples);
        auto stream = AudioStream::load(path.string());
        // Deleted before the assertions, since a failed ASSERT returns at once and would leave the
        // file behind.
        std::filesystem::remove(path);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->channels(), c.channels);
        EXPECT_EQ(stream->sample_rate(), c.rate);
        EXPECT_EQ(stream->frame_count(), 1000);
        EXPECT_NEAR(stream->get_length(), 1000.0 / c.rate, 1e-9);
        ASSERT_EQ(stream->samples().size(), samples.size());
        // The step is odd, so in stereo it lands on both left and right samples.
        for (size_t i = 0; i < samples.size(); i += 97)
            EXPECT_NEAR(stream->samples()[i], samples[i] / 32768.0, 1e-4);
    }
}

TEST(AudioStreamTest, PlaybackSpreadsMonoToBothEarsAndLoops) {
    auto stream = AudioStream::from_samples({0.1f, 0.2f, 0.3f}, 1, 48000);
    stream->set_loop(true);
    auto playback = stream->instantiate();
    float out[10] = {};
    ASSERT_EQ(playback->read(out, 5), 5);
    // Five stereo frames from three mono ones: the read wraps to the first sample partway through
    // and still fills the whole request.
    const float expected[10] = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.1f, 0.1f, 0.2f, 0.2f};
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]);
    // The flag is changed on the stream after the playback was made, and the playback must follow
    // it. The restart matters too: five looped frames leave the position at frame 2, not at the
    // start.
    stream->set_loop(false);
    playback->restart();
    EXPECT_EQ(playback->read(out, 5), 3);
}

TEST(AudioStreamTest, DamagedOrMissingFilesGiveNoStream) {
    const auto junk = temp_file("junk.ogg");
    {
        // The inner block closes the file, so its bytes are on disk before load opens it.
        std::ofstream f(junk, std::ios::binary);
        f << "OggS but not really a vorbis file";
    }
    const auto short_wav = temp_file("short.wav");
    {
        std::ofstream f(short_wav, std::ios::binary);
        f << "RIFF";
    }
    for (const auto& path : {junk, short_wav, temp_file("absent.wav"), temp_file("absent.ogg")}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(AudioStream::load(path.string()), nullptr);
    }
    std::filesystem::remove(junk);
    std::filesystem::remove(short_wav);
    EXPECT_EQ(AudioStream::from_samples({0.0f}, 3, 48000), nullptr);
    EXPECT_EQ(AudioStream::from_vorbis({1, 2, 3}), nullptr);
}

TEST(AudioStreamTest, BuiltMusicDecodesToItsFullLength) {
    const std::filesystem::path path =
        std::filesystem::path(engine::ResourceLoader::get().asset_dir()) / "Custom/Sounds/Music/MainMenu.ogg";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "assets not built: " << path;
    auto stream = AudioStream::load(path.string());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->channels(), 2);
    EXPECT_GE(stream->get_length(), 60.0);
    EXPECT_LE(stream->get_length(), 120.0);
    auto playback = stream->instantiate();
    // Room for 4096 stereo frames. The read below counts frames, not floats, so the buffer needs
    // twice that number.
    std::vector<float> buffer(2 * 4096);
    std::int64_t frames = 0;
    double energy = 0.0;
    // Ends when read returns 0, which relies on the stream not looping.
    for (int got; (got = playback->read(buffer.data(), 4096)) > 0;) {
        frames += got;
        // Only the frames just read are summed; a short last read leaves older samples in the rest
        // of the buffer.
        for (int i = 0; i < got * 2; ++i) energy += double(buffer[size_t(i)]) * buffer[size_t(i)];
    }
    EXPECT_EQ(frames, stream->frame_count());
    EXPECT_GT(energy / double(frames), 1e-4);  // real music, not silence
}

}  // namespace
