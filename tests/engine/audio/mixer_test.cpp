// The mixer on the null device: timing of finished events, pitch, bus volume, the low-pass and the echo.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/audio/mixer.hpp"

namespace {

using engine::AudioStream;
using engine::AudioStreamPlayer;
using engine::Mixer;

constexpr int k_rate = 48000;
constexpr double k_frame = 1.0 / 60.0;

// Builds a mono tone, computing each phase from the sample index so that no rounding error builds
// up. At the default amplitude its RMS level is 0.5 / sqrt(2), about -9.03 dB, which the level
// tests use as their reference.
std::shared_ptr<AudioStream> sine(double hz, double seconds, float amplitude = 0.5f, int rate = k_rate) {
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * double(i) / rate));
    return AudioStream::from_samples(std::move(samples), 1, rate);
}

// Measures the left channel only, from from_frame to the end, so from_frame must lie inside the
// buffer. The tiny added term turns pure silence into -300 dB instead of the logarithm of zero.
double rms_db(const std::vector<float>& stereo, size_t from_frame) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = from_frame * 2; i < stereo.size(); i += 2) {
        sum += double(stereo[i]) * stereo[i];
        ++n;
    }
    return 10.0 * std::log10(sum / double(n) + 1e-30);
}

// The mixer is one shared object, so each test resets it before and after to keep bus settings and
// sounds from reaching the next. Tests drive it in two ways: advance steps the virtual clock,
// while render pulls samples straight into a buffer.
class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Opened again for each test because one of them changes the device rate, and the frame
        // counts here assume 48000.
        mixer.open_null(k_rate);
        mixer.reset();
    }
    void TearDown() override { mixer.reset(); }

    std::vector<float> render(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        mixer.mix(out.data(), frames);
        return out;
    }

    // Steps the virtual clock until the player finishes; returns the frame it finished on, or -1.
    int frames_until_finished(AudioStreamPlayer& player, int limit, int* emitted) {
        // Keeps the first finish only, while the emitted count goes on rising, so a repeated
        // signal shows up in the count.
        int finished_at = -1;
        player.finished.connect([&, emitted] {
            ++*emitted;
            if (finished_at < 0) finished_at = frame;
        });
        // Runs to the limit even after the sound has finished, to catch a late second signal.
        // Counting starts at 1, so an end during the nth step is reported as n.
        for (frame = 1; frame <= limit; ++frame) mixer.advance(k_frame);
        return finished_at;
    }

    Mixer& mixer = Mixer::get();
    // The current step, kept as a member so that connected handlers read its value at the moment
    // they run.
    int frame = 0;
};

TEST_F(MixerTest, PitchScalesTheTimeASoundTakes) {
    // A one-second sound on the 60 Hz virtual clock: 800 frames of audio per game frame.
    struct Case {
        double pitch;
        int finished_frame;
    };
    // The sound has 48000 source frames. Pitch 2.0 uses 1600 of them per step and ends at step 30;
    // pitch 0.5 uses 400 and ends at step 120.
    for (const Case c : {Case{1.0, 60}, Case{2.0, 30}, Case{0.5, 120}, Case{4.0, 15}}) {
        SCOPED_TRACE(c.pitch);
        mixer.reset();
        AudioStreamPlayer player;
        player.set_stream(sine(440.0, 1.0));
        player.set_bus("Effects");
        player.set_pitch_scale(c.pitch);
        player.play();
        int emitted = 0;
        EXPECT_EQ(frames_until_finished(player, 200, &emitted), c.finished_frame);
        EXPECT_EQ(emitted, 1);
        EXPECT_FALSE(player.is_playing());
    }
}

TEST_F(MixerTest, FinishedComesOnceAtTheVirtualFrameOfTheEnd) {
    AudioStreamPlayer player;
    player.set_stream(sine(300.0, 0.5));
    player.play();
    EXPECT_TRUE(player.is_playing());
    int emitted = 0;
    EXPECT_EQ(frames_until_finished(player, 90, &emitted), 30);
    EXPECT_EQ(emitted, 1);
}

TEST_F(MixerTest, RestartingMidwayMovesTheEndAndRaisesFinishedOnce) {
    AudioStreamPlayer player;
    player.set_stream(sine(300.0, 0.5));
    int emitted = 0;
    int finished_at = -1;
    player.finished.connect([&] {
        ++emitted;
        finished_at = frame;
    });
    player.play();
    for (frame = 1; frame <= 20; ++frame) mixer.advance(k_frame);
    player.play();  // from the start again at frame 21
    // Carries on from frame 21, where the first loop left off. The half-second sound needs 30
    // steps, 21 to 50, so it ends at 50; without the restart it would have ended at 30.
    for (; frame <= 120; ++frame) mixer.advance(k_frame);
    EXPECT_EQ(finished_at, 50);
    EXPECT_EQ(emitted, 1);
}

TEST_F(MixerTest, StopSilencesWithoutFinished) {
    AudioStreamPlayer player;
    player.set_stream(sine(300.0, 0.5));
    player.play();
    int emitted = 0;
    player.finished.connect([&] { ++emitted; });
    mixer.advance(k_frame);
    player.stop();
    EXPECT_FALSE(player.is_playing());
    // Sixty steps go well past step 30, where the sound would have ended had it not been stopped.
    for (int i = 0; i < 60; ++i) mixer.advance(k_frame);
    EXPECT_EQ(emitted, 0);
    EXPECT_LT(rms_db(render(4800), 0), -120.0);
}

TEST_F(MixerTest, LoopingStreamNeverFinishesAndKeepsSounding) {
    // A tenth of a second holds exactly 50 cycles, so the loop joins without a jump and the level
    // stays that of a steady tone.
    auto stream = sine(500.0, 0.1);
    stream->set_loop(true);
    AudioStreamPlayer player;
    player.set_stream(stream);
    player.play();
    int emitted = 0;
    frames_until_finished(player, 120, &emitted);
    EXPECT_EQ(emitted, 0);
    EXPECT_TRUE(player.is_playing());
    EXPECT_NEAR(rms_db(render(4800), 0), 20.0 * std::log10(0.5 / std::numbers::sqrt2), 0.1);
}

TEST_F(MixerTest, NullDeviceMixesExactlyTheFrameTime) {
    // 22050 Hz needs 367.5 frames per step, so the half must carry over: dropping it would give
    // 22020 after 60 steps instead of 22050.
    for (const int rate : {48000, 44100, 22050}) {
        SCOPED_TRACE(rate);
        mixer.open_null(rate);
        mixer.reset();
        for (int i = 0; i < 60; ++i) mixer.advance(k_frame);
        EXPECT_EQ(mixer.mixed_frames(), rate);
    }
}

TEST_F(MixerTest, BusVolumeInDecibelsIsAppliedExactly) {
    struct Case {
        const char* bus;
        const char* player_bus;
        double db;
    };
    // The Master case plays on Effects and turns down only Master, which shows that a bus passes
    // through Master's volume as well.
    const Case cases[] = {{"Effects", "Effects", -6.0},
                          {"Music", "Music", -15.0},
                          {"Music", "Music", -49.0},
                          {"Master", "Effects", -20.0},
                          {"Effects", "Effects", 0.0}};
    const double full = 20.0 * std::log10(0.5 / std::numbers::sqrt2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bus) + " " + std::to_string(c.db));
        mixer.reset();
        AudioStreamPlayer player;
        player.set_stream(sine(1000.0, 1.0));
        player.set_bus(c.player_bus);
        mixer.set_bus_volume_db(c.bus, c.db);
        EXPECT_DOUBLE_EQ(mixer.get_bus_volume_db(c.bus), c.db);
        player.play();
        // The 8400 frames measured are 175 whole cycles of 48 samples, so no partial cycle
        // disturbs the tight tolerance.
        EXPECT_NEAR(rms_db(render(9600), 1200), full + c.db, 0.01);
    }
}

TEST_F(MixerTest, SilenceAndMuteGiveNothing) {
    AudioStreamPlayer player;
    player.set_stream(sine(1000.0, 1.0));
    player.set_bus("Music");
    player.play();
    mixer.set_bus_volume_db("Music", Mixer::k_silence_db);
    EXPECT_LT(rms_db(render(4800), 1000), -200.0);
    // Full volume is restored first, so that the silence measured next can come only from the
    // mute.
    mixer.set_bus_volume_db("Music", 0.0);
    mixer.set_bus_mute("Music", true);
    EXPECT_TRUE(mixer.is_bus_mute("Music"));
    EXPECT_LT(rms_db(render(4800), 1000), -200.0);
    mixer.set_bus_mute("Music", false);
    // The three renders use 14400 of the sound's 48000 frames, so it is still playing when the
    // mute is lifted.
    EXPECT_GT(rms_db(render(4800), 1000), -10.0);
}

TEST_F(MixerTest, LowPassAt700HzCutsHighTonesAndKeepsLowOnes) {
    struct Case {
        const char* bus;
        double hz;
        double min_db;  // change of level through the filter, allowed range
        double max_db;
    };
    // The lower limit of -200 also rejects a dead signal: complete silence would measure about
    // -291 against the open level.
    const Case cases[] = {{"Music", 10000.0, -200.0, -30.0},
                          {"Effects", 10000.0, -200.0, -30.0},
                          {"Music", 200.0, -1.0, 1.0},
                          {"Effects", 200.0, -1.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bus) + " " + std::to_string(c.hz));
        mixer.reset();
        AudioStreamPlayer player;
        auto stream = sine(c.hz, 1.0);
        player.set_stream(stream);
        player.set_bus(c.bus);
        const double open = 20.0 * std::log10(0.5 / std::numbers::sqrt2);
        mixer.set_bus_lowpass_cutoff(c.bus, 700.0);
        player.play();
        const double through = rms_db(render(24000), 4800) - open;  // after the glide has settled
        EXPECT_GE(through, c.min_db);
        EXPECT_LE(through, c.max_db);
    }
}

TEST_F(MixerTest, OpeningTheLowPassBringsHighTonesBack) {
    AudioStreamPlayer player;
    auto stream = sine(10000.0, 1.0);
    player.set_stream(stream);
    player.set_bus("Effects");
    mixer.set_bus_lowpass_cutoff("Effects", 700.0);
    player.play();
    const double muffled = rms_db(render(4800), 2400);
    // Raised while the sound plays on. The getter must report the new value at once, but the
    // measurement skips 2400 frames to give the filter time to open.
    mixer.set_bus_lowpass_cutoff("Effects", 20500.0);
    EXPECT_DOUBLE_EQ(mixer.get_bus_lowpass_cutoff("Effects"), 20500.0);
    const double open = rms_db(render(4800), 2400);
    EXPECT_LT(muffled, -35.0);
    EXPECT_NEAR(open, 20.0 * std::log10(0.5 / std::numbers::sqrt2), 0.5);
}

TEST_F(MixerTest, EchoRepeatsOnlyWhenSwitchedOn) {
    // A short click, then silence: with the echo on, its repeat arrives one delay later.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        mixer.reset();
        AudioStreamPlayer player;
        player.set_stream(sine(800.0, 0.05));
        player.set_bus("Music");
        mixer.set_bus_echo_enabled("Music", on);
        EXPECT_EQ(mixer.is_bus_echo_enabled("Music"), on);
        player.play();
        auto out = render(static_cast<int>(0.6 * k_rate));
        const size_t delay = static_cast<size_t>(engine::EchoEffect::k_delay_seconds * k_rate);
        // The click lasts 2400 frames, so its repeat fills the frames from delay to delay + 2400.
        // The window stays 200 frames inside both ends.
        std::vector<float> window(out.begin() + static_cast<long>((delay + 200) * 2),
                                  out.begin() + static_cast<long>((delay + 2200) * 2));
        if (on) {
            EXPECT_GT(rms_db(window, 0), -30.0);
        } else {
            EXPECT_LT(rms_db(window, 0), -120.0);
        }
    }
}

TEST_F(MixerTest, UnknownBusIsHarmless) {
    // Setting a volume on an unknown name must not create a bus: the index stays -1 and the volume
    // reads as 0. A player sent there must still be heard.
    mixer.set_bus_volume_db("Voices", -10.0);
    EXPECT_EQ(Mixer::get_bus_index("Voices"), -1);
    EXPECT_DOUBLE_EQ(mixer.get_bus_volume_db("Voices"), 0.0);
    AudioStreamPlayer player;
    player.set_stream(sine(1000.0, 0.2));
    player.set_bus("Voices");
    player.play();
    EXPECT_GT(rms_db(render(2400), 0), -20.0);
}

TEST_F(MixerTest, FreeingAPlayingPlayerIsSafe) {
    {
        AudioStreamPlayer player;
        player.set_stream(sine(1000.0, 1.0));
        player.play();
        mixer.advance(k_frame);
    }
    // The player was destroyed with most of its one-second sound unplayed, so silence here shows
    // that the mixer dropped it.
    for (int i = 0; i < 10; ++i) mixer.advance(k_frame);
    EXPECT_LT(rms_db(render(2400), 0), -120.0);
}

}  // namespace
