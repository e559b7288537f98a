// SOUNDS in a headless tree on the virtual clock, with generated tracks in place of the built files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/headless_test_support.hpp"

#include "audio/sounds.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "state/global_state.hpp"

namespace {

using engine::Mixer;
using quorvel::Sounds;

// One frame at 60 Hz, so step(60) is one second of virtual time and the frame counts in the tests
// convert directly to seconds.
constexpr double k_frame = 1.0 / 60.0;

// Builds a mono stream of constant samples at 48 kHz. Its length is what matters, because it
// decides when a track ends: 1.0 s gives 48000 samples, 0.2 s gives 9600.
std::shared_ptr<engine::AudioStream> tone(double seconds, bool loop) {
    std::vector<float> samples(static_cast<size_t>(seconds * 48000), 0.25f);
    auto stream = engine::AudioStream::from_samples(std::move(samples), 1, 48000);
    stream->set_loop(loop);
    return stream;
}

// Each test gets its own tree, state and Sounds, but the mixer, the random generator and the log
// are shared by the whole process. SetUp therefore resets the mixer, seeds the generator and takes
// over the log, and TearDown gives the log back and resets the mixer again.
class SoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Mixer::get().open_null(48000);
        Mixer::get().reset();
        engine::rng().seed(7);
        dir = testsupport::make_scratch_dir("quorvel-sounds");
        // The state has to exist before Sounds is added. Sounds is never handed this object, yet
        // its volume setters write into it.
        state = std::make_unique<quorvel::GlobalState>(dir + "/save.json");
        engine::Log::get().set_console(false);
        // Installed before Sounds is added so that lines logged during its start are caught too.
        // The lambda captures the fixture, so it must be removed before the fixture is destroyed.
        engine::Log::get().listener = [this](const std::string& line) { log.push_back(line); };
        sounds = static_cast<Sounds*>(tree.add_autoload(std::make_unique<Sounds>()));
        // Generated tracks stand in for the built files: gameplay tracks last one second.
        for (auto& [key, player] : sounds->MUSIC) {
            // These three tracks loop and never reach an end. The others run out after one second,
            // which is what lets a test see a track finish.
            const bool loops = key == "Main_Menu" || key == "van_fight" || key == "van_dialog";
            player->set_stream(tone(loops ? 0.5 : 1.0, loops));
        }
        for (auto& [key, player] : sounds->EFFECTS) player->set_stream(tone(0.2, false));
        tree.flush();
    }
    void TearDown() override {
        testsupport::remove_scratch_dir(dir);
        engine::Log::get().listener = nullptr;
        engine::Log::get().set_console(true);
        Mixer::get().reset();
    }

    // Moves the tree and then the mixer by the same frame length, so animations and playback share
    // one clock. Advancing just the tree would leave the mixer's time standing still.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            tree.frame(k_frame, 1);
            Mixer::get().advance(k_frame);
        }
    }
    double pitch(const std::string& key) { return sounds->MUSIC.at(key)->get_pitch_scale(); }
    bool playing(const std::string& key) { return sounds->MUSIC.at(key)->is_playing(); }
    int count_log(const std::string& line) {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    // Stops the current track so the next shuffle call has to pick.
    std::string next_pick() {
        // The subscript inserts a null player when curr_music is not a key of the map, so the
        // pointer is checked before the stop. The stop itself is needed because the shuffle leaves
        // a gameplay track alone while it plays.
        if (auto* p = sounds->MUSIC[sounds->curr_music]) p->stop();
        sounds->play_rnd_gameplay_music();
        return sounds->curr_music;
    }

    engine::SceneTree tree;
    std::unique_ptr<quorvel::GlobalState> state;
    std::string dir;
    Sounds* sounds = nullptr;
    std::vector<std::string> log;
    Mixer& mixer = Mixer::get();
};

TEST_F(SoundsTest, StartAppliesTheSavedVolumesAndMutesTheMusic) {
    // The bus is muted after the start and play_music opens it. The two levels match settings of
    // 100 and 85 in the volume mapping.
    EXPECT_TRUE(mixer.is_bus_mute("Music"));
    EXPECT_DOUBLE_EQ(mixer.get_bus_volume_db("Music"), 0.0);
    EXPECT_DOUBLE_EQ(mixer.get_bus_volume_db("Effects"), -15.0);
    EXPECT_EQ(count_log("100"), 1);
    const std::vector<std::string> list{"Main1", "Main2", "Main3", "Main4", "Main5"};
    EXPECT_EQ(sounds->main_music_list, list);
    EXPECT_EQ(sounds->MUSIC.size(), 9u);
    EXPECT_EQ(sounds->EFFECTS.size(), 16u);
    // The lookup goes by the exact node name, spelling included, so renaming the node breaks this
    // path.
    EXPECT_NE(sounds->get_node("Effects/PlayerShieldActvie"), nullptr);
    EXPECT_NE(sounds->get_node("Music/AfterExplosion"), nullptr);
}

TEST_F(SoundsTest, VolumeSettingMapsToDecibels) {
    struct Case {
        double setting;
        double db;
    };
    // Above 50 the level is the setting minus 100, so 85 gives -15 dB and 51 gives -49 dB. From 50
    // down it drops straight to -80 dB, and the pair 51 and 50 pins that edge.
    for (const Case c :
         {Case{100, 0}, Case{85, -15}, Case{51, -49}, Case{50, -80}, Case{20, -80}, Case{0, -80}}) {
        SCOPED_TRACE(c.setting);
        EXPECT_DOUBLE_EQ(Sounds::volume_to_db(c.setting), c.db);
        sounds->change_music_volume(c.setting);
        sounds->change_effects_volume(c.setting);
        // Each setter does two things: it stores the raw setting in the state and puts the
        // converted level on its own bus.
        EXPECT_DOUBLE_EQ(state->MUSIC_VOLUME, c.setting);
        EXPECT_DOUBLE_EQ(state->EFFECTS_VOLUME, c.setting);
        EXPECT_DOUBLE_EQ(mixer.get_bus_volume_db("Music"), c.db);
        EXPECT_DOUBLE_EQ(mixer.get_bus_volume_db("Effects"), c.db);
    }
}

TEST_F(SoundsTest, PlayMusicStopsThePreviousTrackAndFollowsTheGameSpeed) {
    struct Case {
        const char* track;
        double speed;
        double pitch;
    };
    // Gameplay tracks and van_fight take the game speed as their pitch, held between 0.5 and 2.0,
    // so 3.0 becomes 2.0 and 0.2 becomes 0.5. Main_Menu and after_explosion stay at 1.0 whatever
    // the speed is.
    const Case cases[] = {{"Main1", 1.3, 1.3},     {"Main2", 3.0, 2.0},     {"Main3", 0.2, 0.5},
                          {"van_fight", 1.2, 1.2}, {"Main_Menu", 1.7, 1.0}, {"after_explosion", 1.7, 1.0}};
    std::string previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        // Set before play_music, because the pitch is expected to be right as soon as that call
        // returns.
        state->MUSIC_START_SPEED_MULT = c.speed;
        sounds->play_music(c.track);
        EXPECT_EQ(sounds->curr_music, c.track);
        EXPECT_TRUE(playing(c.track));
        EXPECT_DOUBLE_EQ(pitch(c.track), c.pitch);
        if (!previous.empty()) {
            EXPECT_FALSE(playing(previous));
        }
        EXPECT_EQ(count_log(std::string("START MUSIC: ") + c.track), 1);
        previous = c.track;
    }
}

TEST_F(SoundsTest, PlayMusicForThePlayingTrackKeepsItButStillUnmutes) {
    sounds->play_music("Main1");
    step(30);
    // A pitch that play_music would not choose by itself marks the running playback: if it
    // survives the second call, the track's settings were left alone.
    sounds->MUSIC["Main1"]->set_pitch_scale(1.4);
    sounds->muting_music();
    sounds->play_music("Main1");
    EXPECT_FALSE(mixer.is_bus_mute("Music"));
    EXPECT_DOUBLE_EQ(pitch("Main1"), 1.4);
    // The start line is logged on both calls, even though the second one does not restart the
    // track.
    EXPECT_EQ(count_log("START MUSIC: Main1"), 2);
    // Not restarted: at 1.4x the rest of the one-second track ends well before a fresh start would.
    int finished_at = -1;
    sounds->MUSIC["Main1"]->finished.connect([&] { finished_at = static_cast<int>(tree.frame_count()); });
    step(60);
    EXPECT_GT(finished_at, 0);
    // The first 30 frames use up half the track, and the other half at 1.4x takes about 21 frames,
    // so the end comes near frame 52. A restart at 1.4x would need 43 frames from frame 30, which
    // is where the limit comes from.
    EXPECT_LT(finished_at, 30 + 1 + 43);
}

TEST_F(SoundsTest, MusicSwitchedOffInTheMenuStaysSilent) {
    // The setting is a number used as a switch. At 0.0 the bus is still muted after both
    // play_music and music_on, and at 1.0 music_on opens it.
    state->IS_MUSIC_ENABLED = 0.0;
    sounds->play_music("Main_Menu");
    sounds->music_on();
    EXPECT_TRUE(mixer.is_bus_mute("Music"));
    state->IS_MUSIC_ENABLED = 1.0;
    sounds->music_on();
    EXPECT_FALSE(mixer.is_bus_mute("Music"));
    sounds->music_off();
    EXPECT_TRUE(mixer.is_bus_mute("Music"));
}

TEST_F(SoundsTest, ChillModeSwitchesTheMusicEcho) {
    for (const char* mode : {"CHILL", "STORY", "CHILL", "GOLDEN"}) {
        SCOPED_TRACE(mode);
        state->GAME_MODE = mode;
        // Alternates between two tracks so that each pass is a real track change, made after the
        // mode was set. The second CHILL shows that the echo comes back after having been switched
        // off.
        sounds->play_music(sounds->curr_music == "Main2" ? "Main3" : "Main2");
        EXPECT_EQ(mixer.is_bus_echo_enabled("Music"), std::string(mode) == "CHILL");
    }
}

TEST_F(SoundsTest, ShuffleNeverRepeatsTheTrackOfTwoPicksAgo) {
    std::set<std::string> firsts;
    bool repeated_last = false;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine::rng().seed(seed);
        // The window holds the last two picks, oldest first, and a new pick avoids the older one.
        // After Main1 and Main3 the next pick may be Main3 but not Main1. These placeholders match
        // no track, so the first two picks of each seed are unrestricted.
        sounds->prev_2_tracks = {"track_1", "track_2"};
        std::vector<std::string> picks;
        for (int i = 0; i < 12; ++i) picks.push_back(next_pick());
        firsts.insert(picks[0]);
        for (size_t i = 2; i < picks.size(); ++i) {
            EXPECT_NE(picks[i], picks[i - 2]) << "seed " << seed << " pick " << i;
            repeated_last = repeated_last || picks[i] == picks[i - 1];
        }
        // Each pick pushes the oldest entry out, so after twelve picks the window holds the last
        // two in order.
        EXPECT_EQ(sounds->prev_2_tracks[0], picks[10]);
        EXPECT_EQ(sounds->prev_2_tracks[1], picks[11]);
    }
    EXPECT_EQ(firsts.size(), 5u);  // the first pick draws from the whole list
    EXPECT_TRUE(repeated_last);    // the most recent pick may come again
}

TEST_F(SoundsTest, ShuffleLeavesAPlayingGameplayTrackAlone) {
    sounds->play_music("Main4");
    sounds->play_rnd_gameplay_music();
    EXPECT_EQ(sounds->curr_music, "Main4");
    // The shuffle logs this line on each call, even when it changes nothing. The untouched
    // placeholder below shows that no pick was recorded.
    EXPECT_EQ(count_log("KEK"), 1);
    EXPECT_EQ(sounds->prev_2_tracks[1], "track_2");
    // The menu track is not in the gameplay list, so the shuffle replaces it although it is still
    // playing.
    sounds->play_music("Main_Menu");
    sounds->play_rnd_gameplay_music();
    EXPECT_NE(std::find(sounds->main_music_list.begin(), sounds->main_music_list.end(), sounds->curr_music),
              sounds->main_music_list.end());
}

TEST_F(SoundsTest, AGameplayTrackThatEndsHandsOverToTheShuffle) {
    sounds->play_rnd_gameplay_music();
    const std::string first = sounds->curr_music;
    // A gameplay track lasts 60 frames, and one more lets its end reach the shuffle. The new pick
    // may be the same track again, so the checks look at playback, the log count and the window,
    // not at a changed name.
    step(61);
    EXPECT_NE(sounds->curr_music, "");
    EXPECT_TRUE(playing(sounds->curr_music));
    EXPECT_EQ(count_log("KEK"), 2);
    EXPECT_EQ(sounds->prev_2_tracks[1], sounds->curr_music);
}

TEST_F(SoundsTest, FewerGameplayTracksNarrowTheList) {
    // The list is built by the constructor, so an object outside the tree is enough here.
    // get_rnd_music returns a key and is called without playing it.
    auto small = std::make_unique<Sounds>(2);
    const std::vector<std::string> list{"Main1", "Main2"};
    EXPECT_EQ(small->main_music_list, list);
    for (int i = 0; i < 20; ++i) {
        const auto key = small->get_rnd_music();
        EXPECT_TRUE(key == "Main1" || key == "Main2") << key;
    }
}

TEST_F(SoundsTest, MufflingAlwaysSetsBothBuses) {
    struct Case {
        bool music;
        bool effects;
        double music_hz;
        double effects_hz;
    };
    const Case cases[] = {{true, true, 700, 4500},
                          {true, false, 700, 20500},
                          {false, true, 20500, 4500},
                          {false, false, 20500, 20500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.effects));
        // Each case starts with both buses muffled. A false argument then has to open its filter,
        // and merely leaving it alone would fail the check.
        sounds->set_muffling(true, true);
        step(2);
        sounds->set_muffling(c.music, c.effects);
        step(2);
        EXPECT_DOUBLE_EQ(mixer.get_bus_lowpass_cutoff("Music"), c.music_hz);
        EXPECT_DOUBLE_EQ(mixer.get_bus_lowpass_cutoff("Effects"), c.effects_hz);
    }
}

TEST_F(SoundsTest, UnmufflingOpensOnlyTheChosenFilters) {
    sounds->set_muffling(true, true);
    step(2);
    // Here false means leave as it is, unlike in set_muffling, where false opens the filter. The
    // cutoffs are also right without a step in between.
    sounds->unmuffling(false, true);
    EXPECT_DOUBLE_EQ(mixer.get_bus_lowpass_cutoff("Music"), 700.0);
    EXPECT_DOUBLE_EQ(mixer.get_bus_lowpass_cutoff("Effects"), 20500.0);
    sounds->unmuffling(true, false);
    EXPECT_DOUBLE_EQ(mixer.get_bus_lowpass_cutoff("Music"), 20500.0);
}

TEST_F(SoundsTest, SmoothChangeFadesForTwoSecondsThenPlaysAtTheSetVolume) {
    sounds->change_music_volume(90);
    sounds->play_music("van_fight");
    sounds->music_smooth_change("van_dialog");
    EXPECT_EQ(sounds->next_track_to_play, "van_dialog");
    step(60);
    // A setting of 90 is -10 dB, and the fade runs down to -80 dB in 120 frames. Halfway that is
    // -45 dB; one frame is worth about 0.6 dB, so the tolerance allows for being a frame off.
    EXPECT_NEAR(mixer.get_bus_volume_db("Music"), (-10.0 + -80.0) / 2.0, 1.0);
    EXPECT_EQ(sounds->curr_music, "van_fight");
    step(61);
    EXPECT_EQ(sounds->curr_music, "van_dialog");
    EXPECT_TRUE(playing("van_dialog"));
    EXPECT_FALSE(playing("van_fight"));
    // The new track plays at the level of the setting again, not at the -80 dB where the fade
    // ended.
    EXPECT_DOUBLE_EQ(mixer.get_bus_volume_db("Music"), -10.0);
    EXPECT_EQ(sounds->next_track_to_play, "");
}

TEST_F(SoundsTest, SmoothChangeToThePlayingTrackDoesNothing) {
    sounds->play_music("van_fight");
    sounds->music_smooth_change("van_fight");
    // Longer than the two-second fade, so a fade started by mistake would have finished and shown
    // up in the log.
    step(150);
    EXPECT_DOUBLE_EQ(mixer.get_bus_volume_db("Music"), 0.0);
    EXPECT_EQ(sounds->next_track_to_play, "");
    EXPECT_EQ(count_log("START MUSIC: van_fight"), 1);
}

TEST_F(SoundsTest, VolumeDownStaysDownAfterAnEarlierSmoothChange) {
    sounds->play_music("Main_Menu");
    sounds->music_smooth_change("after_explosion");
    // Lets the first change run to its end, including the track switch, before the plain fade-out
    // begins. When that fade ends, it must neither restore the volume nor start the track again.
    step(125);
    ASSERT_EQ(sounds->curr_music, "after_explosion");
    sounds->music_volume_down();
    step(125);
    EXPECT_DOUBLE_EQ(mixer.get_bus_volume_db("Music"), -80.0);
    EXPECT_EQ(count_log("START MUSIC: after_explosion"), 1);
}

TEST_F(SoundsTest, MusicPitchGlidesAndResets) {
    sounds->play_music("Main_Menu");
    sounds->change_music_pitch(1.5);
    step(60);
    // The glide is linear over two seconds, so after 60 of its 120 frames the pitch is halfway
    // between 1.0 and 1.5.
    EXPECT_NEAR(pitch("Main_Menu"), 1.25, 0.02);
    step(61);
    EXPECT_DOUBLE_EQ(pitch("Main_Menu"), 1.5);
    sounds->change_music_pitch(1.0);
    step(30);
    sounds->set_muffling(true, false);
    step(2);
    // Called in the middle of the glide back to 1.0. It stops the glide where it stands and opens
    // the filter, but the pitch keeps its value until reset_music_pitch is called.
    sounds->reset_music_props();
    const double held = pitch("Main_Menu");
    step(60);
    EXPECT_DOUBLE_EQ(pitch("Main_Menu"), held);  // the pitch animation was stopped
    EXPECT_DOUBLE_EQ(mixer.get_bus_lowpass_cutoff("Music"), 20500.0);
    sounds->reset_music_pitch();
    EXPECT_DOUBLE_EQ(pitch("Main_Menu"), 1.0);
}

TEST_F(SoundsTest, EffectPitchGlidesFromStartToEnd) {
    sounds->change_effect_pitch("Underpants_Pick_Up", 1.2, 2.0, 1.0);
    step(1);
    // The arguments are start, end and seconds. One frame covers 1/60 of the 0.8 span, so the
    // pitch is about 1.213 after the first step.
    EXPECT_NEAR(sounds->EFFECTS["Underpants_Pick_Up"]->get_pitch_scale(), 1.2 + 0.8 / 60.0, 1e-6);
    step(60);
    EXPECT_DOUBLE_EQ(sounds->EFFECTS["Underpants_Pick_Up"]->get_pitch_scale(), 2.0);
}

TEST_F(SoundsTest, EffectsPlayFromTheStartAndUnknownNamesAreHarmless) {
    sounds->play_effect("Bonus_Pick_Up");
    EXPECT_TRUE(sounds->EFFECTS["Bonus_Pick_Up"]->is_playing());
    // The effect lasts 0.2 s, which is 12 frames, so it has ended by the 13th.
    step(13);
    EXPECT_FALSE(sounds->EFFECTS["Bonus_Pick_Up"]->is_playing());
    sounds->play_effect("No_Such_Effect");
    sounds->play_music("No_Such_Track");
    sounds->change_effect_pitch("No_Such_Effect", 1.0, 2.0, 1.0);
    EXPECT_EQ(sounds->curr_music, "");
    EXPECT_EQ(count_log("START MUSIC: No_Such_Track"), 0);
}

}  // namespace
