/*
 * Builds a player per table entry and steers them through the mixer's music and effects buses.
 * Starting a track stops the one named by curr_music, and a shuffle track that ends on its own
 * leads to the next random pick. A smooth change stores the next key, fades the music bus down and
 * lets the tween's completion start that track and restore the volume. Volume, muting and muffling
 * act on the buses, while pitch acts on single players. Settings are read from and written to G,
 * so G must exist before the node becomes ready.
 */
#include "audio/sounds.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "engine/audio/audio_stream.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/resource_loader.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

struct SoundEntry {
    // The key is what callers ask for; the player name serves as both node name and file stem.
    // "Button_Click" thus maps to node ButtonClick and file Custom/Sounds/Effects/ButtonClick.wav,
    // so changing a player name also changes the path that is opened.
    const char* key;
    const char* player;
    bool loop;
};

// Tracks by key; the menu and the Van's tracks loop, the gameplay tracks end and hand over to the shuffle.
constexpr SoundEntry k_music[] = {
    {"Main_Menu", "MainMenu", true},
    {"Main1", "Main1", false},
    {"Main2", "Main2", false},
    {"Main3", "Main3", false},
    {"Main4", "Main4", false},
    {"Main5", "Main5", false},
    {"van_fight", "VanFight", true},
    {"van_dialog", "VanDialog", true},
    {"after_explosion", "AfterExplosion", false},
};

constexpr SoundEntry k_effects[] = {
    {"Button_Click", "ButtonClick", false},
    {"button_click_choice", "ButtonClickChoice", false},
    {"button_click_category", "ButtonClickCategory", false},
    {"button_click_back", "ButtonClickBack", false},
    {"button_click_error", "ButtonError", false},
    {"button_click_success", "ButtonSuccess", false},
    {"Player_Explosion", "PlayerExplosion", false},
    {"bomb_explosion", "BombExplosion", false},
    {"Player_Magnet_Active", "PlayerMagnetActive", false},
    {"Player_Shield_Active", "PlayerShieldActvie", false},
    {"Underpants_Pick_Up", "UnderpantsPickUp", false},
    {"Bonus_Pick_Up", "BonusPickUp", false},
    {"cash_adding", "CashAdding", false},
    {"ship_explosion", "ShipExplosion", false},
    {"eyes_open", "EyesOpen", false},
    {"chpok", "Chpok", false},
};

constexpr const char* k_music_bus = "Music";
constexpr const char* k_effects_bus = "Effects";

// Live services in order of creation. A function-local static exists from its first use, so
// constructors can register whatever the order of static initialisation.
std::vector<Sounds*>& instances() {
    static std::vector<Sounds*> list;
    return list;
}

std::string sound_file(const std::string& resource_path) {
    return engine::ResourceLoader::get().asset_dir() + "/" + resource_path;
}

// Settings are whole numbers on the sliders; log them the way they read there.
std::string format_number(double v) {
    // The stream's default format drops trailing zeros, so 75.0 is logged as 75.
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// The clamp to 1..5 keeps each shuffle key within the Main1 to Main5 entries of the table. The
// loop that connects the finished signals dereferences MUSIC[key] unchecked, so a higher limit
// needs matching table entries.
Sounds::Sounds(int main_music_q) : engine::Node("SOUNDS"), MAIN_MUSIC_Q(std::clamp(main_music_q, 1, 5)) {
    // The service keeps fading and muffling while the tree is paused (the pause menu muffles the music).
    set_pause_mode(engine::PauseMode::Process);
    auto* music_node = make_child<engine::Node>("Music");
    auto* effects_node = make_child<engine::Node>("Effects");
    for (const auto& m : k_music)
        MUSIC[m.key] = add_player(music_node, k_music_bus, m.key, m.player,
                                  std::string("Custom/Sounds/Music/") + m.player + ".ogg", m.loop);
    for (const auto& e : k_effects)
        EFFECTS[e.key] = add_player(effects_node, k_effects_bus, e.key, e.player,
                                    std::string("Custom/Sounds/Effects/") + e.player + ".wav", e.loop);
    volume_tween_ = make_child<engine::Tween>("VolumeTween");
    pitch_tween_ = make_child<engine::Tween>("PitchTween");
    effect_pitch_tween_ = make_child<engine::Tween>("EffectPitchTween");
    filter_tween_ = make_child<engine::Tween>("FilterTween");
    // A smooth change relies on this signal: the fade only lowers the bus, and the handler starts
    // the waiting track.
    volume_tween_->tween_completed.connect(this,
                                           [this](engine::Object*, std::string) { on_music_bus_faded(); });
    for (int i = 1; i <= MAIN_MUSIC_Q; ++i) main_music_list.push_back("Main" + std::to_string(i));
    // Only shuffle tracks report their end; the menu, Van and after_explosion tracks never start a
    // new pick by finishing.
    for (const auto& key : main_music_list)
        MUSIC[key]->finished.connect(this, &Sounds::on_gameplay_track_finished);
    instances().push_back(this);
}

Sounds::~Sounds() {
    // Unregistering here keeps SOUNDS() from returning a destroyed service; an older one still
    // alive takes over again.
    std::erase(instances(), this);
}

engine::AudioStreamPlayer* Sounds::add_player(engine::Node* bus_node, const std::string& bus,
                                              const std::string& key, const std::string& player_name,
                                              const std::string& file, bool loop) {
    auto* player = bus_node->make_child<engine::AudioStreamPlayer>(player_name);
    player->set_bus(bus);
    // A missing file leaves a silent player: the game goes on and the path is in the log. The sound itself
    // is read when it is first played.
    if (auto stream = engine::AudioStream::open(sound_file(file))) {
        stream->set_loop(loop);
        player->set_stream(std::move(stream));
    } else {
        engine::log_line("No sound for " + key + ": " + file);
    }
    // The player is returned with or without a stream, so the maps hold no null entry for a
    // missing file.
    return player;
}

void Sounds::ready() {
    // Passing the saved value back through the setter stores it unchanged and brings the bus in
    // line with it.
    change_music_volume(music_volume_setting());
    change_effects_volume(effects_volume_setting());
    // The bus stays muted until play_music or music_on lifts the mute.
    muting_music();
    engine::log_line(format_number(music_volume_setting()));
}

// --- reading G ---

double Sounds::music_volume_setting() {
    return G().MUSIC_VOLUME;
}
double Sounds::effects_volume_setting() {
    return G().EFFECTS_VOLUME;
}
double Sounds::speed_mult_setting() {
    return G().MUSIC_START_SPEED_MULT;
}
bool Sounds::chill_mode() {
    return G().GAME_MODE == "CHILL";
}
bool Sounds::music_enabled() {
    return G().IS_MUSIC_ENABLED != 0.0;
}
void Sounds::store_music_volume(double value) {
    G().MUSIC_VOLUME = value;
}
void Sounds::store_effects_volume(double value) {
    G().EFFECTS_VOLUME = value;
}

// --- music ---

engine::AudioStreamPlayer* Sounds::current() const {
    // Uses find because operator[] would insert a null player for an unknown key, such as the
    // empty one before the first track.
    auto it = MUSIC.find(curr_music);
    return it == MUSIC.end() ? nullptr : it->second;
}

bool Sounds::is_playing(const std::string& key) const {
    auto it = MUSIC.find(key);
    return it != MUSIC.end() && it->second->is_playing();
}

void Sounds::play_music(const std::string& track_name) {
    auto it = MUSIC.find(track_name);
    if (it == MUSIC.end()) {
        engine::log_once("No music track named " + track_name);
        return;
    }
    engine::AudioStreamPlayer* track = it->second;
    if (!track->is_playing()) {
        // A player keeps the pitch of its last run, so it is reset before the start;
        // apply_speed_pitch then changes it only for tracks that follow the game speed.
        track->set_pitch_scale(1.0);
        track->play();
        // The echo is chosen only when a track starts, so a change of game mode is heard from the
        // next start on.
        engine::Mixer::get().set_bus_echo_enabled(k_music_bus, chill_mode());
        // Must run before curr_music is reassigned, because current() looks the old track up by
        // that key. apply_speed_pitch needs the new key and so comes after.
        if (auto* previous = current(); previous && previous != track) previous->stop();
        curr_music = track_name;
        apply_speed_pitch();
    }
    engine::log_line("START MUSIC: " + track_name);
    // Also reached when the track was already playing, so asking for it again lifts a mute.
    unmute_music_bus();
}

// Menu and after_explosion music keep pitch 1.0. Other tracks follow the speed setting within
// min_pitch and max_pitch: with the defaults, 2.6 gives 2.0 and 0.3 gives 0.5.
void Sounds::apply_speed_pitch() {
    if (curr_music == "Main_Menu" || curr_music == "after_explosion") return;
    if (auto* track = current())
        track->set_pitch_scale(std::clamp(speed_mult_setting(), min_pitch, max_pitch));
}

void Sounds::play_rnd_gameplay_music() {
    engine::log_line("KEK");
    // The music carries on across restarts.
    if (std::any_of(main_music_list.begin(), main_music_list.end(),
                    [&](const auto& k) { return is_playing(k); }))
        return;
    std::vector<std::string> choices = main_music_list;
    // The marker "track_2" moves from slot 1 to slot 0 after the first pick and drops out after
    // the second. The first two picks therefore use the full list; from the third on, the older
    // remembered pick is left out. With {Main3, Main5} remembered, Main3 is excluded and Main5 can
    // come again.
    const bool early = prev_2_tracks[0] == "track_2" || prev_2_tracks[1] == "track_2";
    if (!early) std::erase(choices, prev_2_tracks[0]);
    if (choices.empty()) choices = main_music_list;  // a one-track list still has to play something
    const auto pick =
        choices[static_cast<size_t>(engine::decor_rng().randi_range(0, std::int64_t(choices.size()) - 1))];
    play_music(pick);
    prev_2_tracks = {prev_2_tracks[1], pick};
}

// Draws without regard to prev_2_tracks and starts nothing.
std::string Sounds::get_rnd_music() {
    return main_music_list[static_cast<size_t>(
        engine::decor_rng().randi_range(0, static_cast<std::int64_t>(main_music_list.size()) - 1))];
}

void Sounds::on_gameplay_track_finished() {
    // Once menu or Van music has become current, the end of a shuffle track must not replace it.
    if (curr_music == "Main_Menu" || curr_music == "van_fight" || curr_music == "van_dialog") return;
    play_rnd_gameplay_music();
}

void Sounds::music_smooth_change(const std::string& next_track_name) {
    if (is_playing(next_track_name)) return;
    // A second call during a fade replaces the waiting key and restarts the fade from the present
    // level, so the last request wins.
    next_track_to_play = next_track_name;
    fade_music_bus_down();
}

// Leaves next_track_to_play alone, so a track already waiting still starts when this fade ends.
void Sounds::music_volume_down() {
    fade_music_bus_down();
}

void Sounds::fade_music_bus_down() {
    auto& mixer = engine::Mixer::get();
    const double from = mixer.get_bus_volume_db(k_music_bus);
    // Drops a fade still running, so that two never write the bus volume at once.
    volume_tween_->stop(this, "volume");
    volume_tween_->interpolate<double>(
        this, "volume", [](double db) { engine::Mixer::get().set_bus_volume_db(k_music_bus, db); }, from,
        k_silent_db, k_fade_seconds);
    volume_tween_->start();
}

void Sounds::on_music_bus_faded() {
    if (next_track_to_play.empty()) return;
    // Goes on only if the bus is really at -80 dB; a volume raised in the meantime leaves the
    // track waiting.
    if (engine::Mixer::get().get_bus_volume_db(k_music_bus) > k_silent_db) return;
    // Forgotten once played, so a later fade-down on its own does not bring this track back.
    const std::string next = std::exchange(next_track_to_play, std::string());
    play_music(next);
    // The fade left the bus at -80 dB, so the new track would be inaudible without this.
    change_music_volume(music_volume_setting());
}

void Sounds::change_music_pitch(double value) {
    auto* track = current();
    if (!track) return;
    // The track itself is the tween's target, so only an earlier glide of the same track is
    // replaced.
    pitch_tween_->stop(track, "pitch_scale");
    pitch_tween_->interpolate<double>(
        track, "pitch_scale", [track](double p) { track->set_pitch_scale(p); }, track->get_pitch_scale(),
        value, k_pitch_seconds);
    pitch_tween_->start();
}

void Sounds::reset_music_pitch() {
    // The glides stop first; one still running would overwrite the 1.0 on its next step.
    pitch_tween_->stop_all();
    if (auto* track = current()) track->set_pitch_scale(1.0);
}

// Only moves the pitch and does not start the sound. The player is left at end_value, since
// play_effect sets no pitch.
void Sounds::change_effect_pitch(const std::string& effect_name, double start_value, double end_value,
                                 double time) {
    auto it = EFFECTS.find(effect_name);
    if (it == EFFECTS.end()) {
        engine::log_once("No sound effect named " + effect_name);
        return;
    }
    engine::AudioStreamPlayer* effect = it->second;
    effect_pitch_tween_->stop(effect, "pitch_scale");
    effect_pitch_tween_->interpolate<double>(
        effect, "pitch_scale", [effect](double p) { effect->set_pitch_scale(p); }, start_value, end_value,
        time);
    effect_pitch_tween_->start();
}

// Ends pitch glides where they stand, without returning to 1.0; reset_music_pitch does that.
void Sounds::reset_music_props() {
    pitch_tween_->stop_all();
    filter_tween_->stop(this, k_music_bus);
    engine::Mixer::get().set_bus_lowpass_cutoff(k_music_bus, k_open_cutoff);
}

void Sounds::play_effect(const std::string& effect_name) {
    auto it = EFFECTS.find(effect_name);
    if (it == EFFECTS.end()) {
        engine::log_once("No sound effect named " + effect_name);
        return;
    }
    it->second->play();
}

// --- filters ---

void Sounds::glide_cutoff(const std::string& bus, double to, double seconds) {
    const double from = engine::Mixer::get().get_bus_lowpass_cutoff(bus);
    // The bus name is the property key, so music and effects glide independently on one tween.
    filter_tween_->stop(this, bus);
    filter_tween_->interpolate<double>(
        this, bus, [bus](double hz) { engine::Mixer::get().set_bus_lowpass_cutoff(bus, hz); }, from, to,
        seconds);
    filter_tween_->start();
}

// Sets both buses on each call: false opens a filter rather than leaving it as it was.
void Sounds::set_muffling(bool muffle_music, bool muffle_effects) {
    glide_cutoff(k_music_bus, muffle_music ? low_pass_music_target : k_open_cutoff, k_muffle_seconds);
    glide_cutoff(k_effects_bus, muffle_effects ? low_pass_effect_target : k_open_cutoff, k_muffle_seconds);
}

void Sounds::unmuffling(bool unmuffle_music, bool unmuffle_effects) {
    for (auto [on, bus] :
         {std::pair{unmuffle_music, k_music_bus}, std::pair{unmuffle_effects, k_effects_bus}}) {
        // Here false leaves the bus untouched, unlike in set_muffling.
        if (!on) continue;
        filter_tween_->stop(this, bus);
        engine::Mixer::get().set_bus_lowpass_cutoff(bus, k_open_cutoff);
    }
}

// --- volume and muting ---

double Sounds::volume_to_db(double value) {
    // 100 gives 0 dB, 75 gives -25 and 51 gives -49, then 50 drops straight to -80.
    return value > 50.0 ? value - 100.0 : k_silent_db;
}

void Sounds::change_music_volume(double value) {
    store_music_volume(value);
    engine::Mixer::get().set_bus_volume_db(k_music_bus, volume_to_db(value));
}

void Sounds::change_effects_volume(double value) {
    store_effects_volume(value);
    engine::Mixer::get().set_bus_volume_db(k_effects_bus, volume_to_db(value));
}

void Sounds::muting_music() {
    engine::Mixer::get().set_bus_mute(k_music_bus, true);
}

void Sounds::music_off() {
    engine::Mixer::get().set_bus_mute(k_music_bus, true);
}

void Sounds::music_on() {
    unmute_music_bus();
}

void Sounds::unmute_music_bus() {
    // The menu's music switch keeps the music bus silent until it is switched back on.
    if (music_enabled()) engine::Mixer::get().set_bus_mute(k_music_bus, false);
}

// --- the autoload ---

Sounds& SOUNDS() {
    auto& list = instances();
    if (list.empty()) {
        engine::log_once("SOUNDS was used before it was created; a detached service stands in");
        static std::unique_ptr<Sounds> fallback = std::make_unique<Sounds>();
        // The fallback's constructor registers it in the list, so control normally falls through
        // to the last line.
        if (list.empty()) return *fallback;
    }
    // The newest service wins, so a real autoload created later takes over from the fallback.
    return *list.back();
}

void add_sounds_autoload(engine::SceneTree& tree) {
    tree.add_autoload(std::make_unique<Sounds>());
}

}  // namespace quorvel
