#pragma once
// SOUNDS: the game's audio service. Every music track and sound effect by name, the gameplay shuffle,
// smooth track changes, the music's pitch, muffling and the volume settings.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"

namespace engine {
class SceneTree;
}

namespace quorvel {

/// The audio service: one music track at a time on the "Music" bus, effects on the "Effects" bus.
class Sounds : public engine::Node {
  public:
    /// Builds every player and loads every sound; `main_music_q` gameplay tracks form the shuffle list.
    explicit Sounds(int main_music_q = 5);
    ~Sounds() override;

    /// Music key → player ("Main_Menu", "Main1" … "Main5", "van_fight", "van_dialog", "after_explosion").
    std::map<std::string, engine::AudioStreamPlayer*> MUSIC;
    /// Effect key → player ("Button_Click", "Underpants_Pick_Up", "bomb_explosion" …).
    std::map<std::string, engine::AudioStreamPlayer*> EFFECTS;

    /// Number of gameplay tracks in the shuffle list (at most 5).
    int MAIN_MUSIC_Q = 5;
    /// The gameplay list, "Main1" to "Main" + MAIN_MUSIC_Q.
    std::vector<std::string> main_music_list;
    /// The last two gameplay picks, oldest first; the two initial entries are markers, not tracks.
    std::array<std::string, 2> prev_2_tracks{"track_1", "track_2"};
    /// Key of the track playing now; empty before the first.
    std::string curr_music;
    /// Key of the track to start when the fade-down ends; empty when none.
    std::string next_track_to_play;
    /// Music cutoff when muffled, Hz.
    double low_pass_music_target = 700.0;
    /// Effects cutoff when muffled, Hz.
    double low_pass_effect_target = 4500.0;
    /// Lowest music pitch the game speed may set.
    double min_pitch = 0.5;
    /// Highest music pitch the game speed may set.
    double max_pitch = 2.0;

    /// Seconds of a smooth change's fade-down.
    static constexpr double k_fade_seconds = 2.0;
    /// Seconds of a music pitch change.
    static constexpr double k_pitch_seconds = 2.0;
    /// Seconds of a muffling change.
    static constexpr double k_muffle_seconds = 0.01;
    /// Cutoff of an open low-pass filter, Hz.
    static constexpr double k_open_cutoff = 20500.0;
    /// Bus volume that counts as silence, dB.
    static constexpr double k_silent_db = -80.0;

    /// Applies the saved volumes, mutes the music bus and logs the music volume.
    void ready() override;

    /// Starts a track unless it already plays; always logs it and unmutes the music bus.
    void play_music(const std::string& track_name);
    /// Starts a random gameplay track unless one of the list already plays.
    void play_rnd_gameplay_music();
    /// A uniformly drawn gameplay key.
    std::string get_rnd_music();
    /// Fades the music out over 2 s, then starts the named track at the set volume; nothing if it already
    /// plays.
    void music_smooth_change(const std::string& next_track_name);
    /// Fades the music bus to -80 dB over 2 s.
    void music_volume_down();
    /// Animates the current track's pitch to `value` over 2 s.
    void change_music_pitch(double value);
    /// Sets the current track's pitch back to 1.0.
    void reset_music_pitch();
    /// Animates an effect's pitch from `start_value` to `end_value` over `time` seconds.
    void change_effect_pitch(const std::string& effect_name, double start_value, double end_value,
                             double time);
    /// Stops the music pitch animations and opens the music low-pass filter.
    void reset_music_props();
    /// Starts an effect from its beginning.
    void play_effect(const std::string& effect_name);
    /// Muffles or clears each bus: music to 700 Hz or open, effects to 4500 Hz or open.
    void set_muffling(bool muffle_music, bool muffle_effects);
    /// Opens the chosen filters to 20500 Hz.
    void unmuffling(bool unmuffle_music, bool unmuffle_effects);
    /// Mutes the music bus.
    void muting_music();
    /// Mutes the music bus.
    void music_off();
    /// Unmutes the music bus.
    void music_on();
    /// Stores the music volume setting (0 to 100) and sets the music bus volume.
    void change_music_volume(double value);
    /// Stores the effects volume setting (0 to 100) and sets the effects bus volume.
    void change_effects_volume(double value);
    /// The bus volume for a setting: value − 100 dB above 50, silence (−80 dB) at 50 and below.
    static double volume_to_db(double value);

  private:
    engine::AudioStreamPlayer* add_player(engine::Node* bus_node, const std::string& bus,
                                          const std::string& key, const std::string& player_name,
                                          const std::string& file, bool loop);
    engine::AudioStreamPlayer* current() const;
    bool is_playing(const std::string& key) const;
    void apply_speed_pitch();
    void on_music_bus_faded();
    void on_gameplay_track_finished();
    void fade_music_bus_down();
    void glide_cutoff(const std::string& bus, double to, double seconds);
    void unmute_music_bus();

    // The few settings read from G, kept together so the service reads G in one place.
    static double music_volume_setting();
    static double effects_volume_setting();
    static double speed_mult_setting();
    static bool chill_mode();
    static bool music_enabled();
    static void store_music_volume(double value);
    static void store_effects_volume(double value);

    engine::Tween* volume_tween_ = nullptr;
    engine::Tween* pitch_tween_ = nullptr;
    engine::Tween* effect_pitch_tween_ = nullptr;
    engine::Tween* filter_tween_ = nullptr;
};

/// The audio service: the autoload "SOUNDS" (a detached fallback, logged once, if none exists yet).
Sounds& SOUNDS();

/// Adds the autoload "SOUNDS" under the tree's root; call after G exists.
void add_sounds_autoload(engine::SceneTree& tree);

}  // namespace quorvel
