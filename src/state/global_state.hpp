#pragma once
// G: the one global state of the game, reachable as typed fields and by name.
//
// Game code reaches it through `quorvel::G()`, which returns the instance that lives under the tree's
// root as the autoload "G" ("/root/G"). Fields are public and carry the game's names; modules change
// persisted fields directly and then call `save_all()`.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"

namespace quorvel {

class SaveFile;

/// The global state: constants, live save values, run flags and counters, tuning copied from the tables.
class GlobalState : public engine::Node {
  public:
    using Json = nlohmann::ordered_json;

    /// A state whose save lives at `save_path`; empty means "quorvel_saves.json" in the user data directory.
    explicit GlobalState(std::string save_path = {});
    ~GlobalState() override;
    GlobalState(const GlobalState&) = delete;

    /// Runs the start-up sequence when G joins the tree, before any scene is built.
    void ready() override;

    // --- constants ---
    /// Name of the online leaderboard scores go to.
    static constexpr const char* LEADERBOARD = "main";
    /// Cash given for a watched rewarded advert.
    static constexpr int CASH_REWARD = 450;
    /// Points added to TOTAL_SCORE for a watched rewarded advert.
    static constexpr int XP_REWARD = 200;
    /// Lowest TOTAL_SCORE of each player level 0 to 7.
    static constexpr std::array<int, 8> LEVELS_BY_POINTS{0, 250, 750, 1500, 2750, 4500, 7000, 10000};
    /// Total score that unlocks each mode besides STORY.
    const Json GAMEMODES_BY_POINTS{{"CHILL", 2000}, {"GOLDEN", 5500}, {"EVENTS", 8500}};
    /// Full path of the save file.
    std::string SAVE_PATH;
    /// Pass phrase of the sealed save, a build setting; never reachable by name, so never reported.
    const std::string SAVE_PASSWORD = QUORVEL_SAVE_PASS;

    // --- player level, computed from TOTAL_SCORE ---
    /// Current player level, 0 to 7.
    int CURRENT_LEVEL = 0;
    /// Threshold of the current level (7000 at the top level).
    int PREV_LEVEL_POINTS = 0;
    /// Threshold of the next level, -1 at the top level.
    int NEXT_LEVEL_POINTS = 250;

    // --- persisted fields, in save order (three schema keys have no field) ---
    /// Unlocked modes in the order they opened.
    Json OPENED_GAMEMODES = Json::array();
    /// The mode-selection tip has been dismissed.
    bool WAS_GAMEMODE_TIP_SHOWED = false;
    /// Reserved flag kept for the file's sake.
    bool WAS_POS_FOUND = false;
    /// Last known leaderboard position, -1 for none.
    int LAST_POS = -1;
    /// Number appended to the player name on the leaderboard, -1 until made.
    int UNIQ_ID = -1;
    /// Name under which scores are published.
    std::string PLAYER_NAME;
    /// Last published score, -1 for none.
    int LAST_SCORE = -1;
    /// Identifier the leaderboard gave that score.
    std::string LAST_SCORE_ID;
    /// Last top list fetched from the leaderboard.
    Json CACHED_SCOREBOARD = Json::array();
    /// Set by every load: the file is written sealed from now on.
    bool WAS_SAVE_FILE_ENCRYPTED = false;
    /// The player has chosen a graphics level.
    bool WAS_GRAPHICS_SET = false;
    /// Sum of STORY scores and advert rewards; decides the level.
    int TOTAL_SCORE = 0;
    /// x of the joystick's fixed place, -100 when not placed.
    double JOYSTICK_ALIGN_X = -100.0;
    /// y of the joystick's fixed place, -100 when not placed.
    double JOYSTICK_ALIGN_Y = -100.0;
    /// Size factor of the joystick.
    double JOYSTICK_SCALE = 0.6;
    /// Reserved text kept for the file's sake.
    std::string CURRENT_MISSION = "Q_X2";
    /// Best single-run score.
    int HIGH_SCORE = 0;
    /// Upgrade level of the score doubler, 0 to 5.
    int X2_LEVEL = 0;
    /// Upgrade level of the shield, 0 to 5.
    int SHIELD_LEVEL = 0;
    /// Upgrade level of the magnet, 0 to 5.
    int MAGNET_LEVEL = 0;
    /// Score doublers granted by the upgrade level.
    int START_X2_QUANTITY = 0;
    /// Shields held when a run starts.
    int START_SHIELD_QUANTITY = 0;
    /// Magnets held when a run starts.
    int START_MAGNET_QUANTITY = 0;
    /// Reserved real kept for the file's sake.
    double MAGNET_ACTIVE_PULLING = 1.0;
    /// Seconds a score doubler lasts.
    double X2_TIMER = 5.0;
    /// Seconds a magnet lasts.
    double MAGNET_TIMER = 3.0;
    /// Seconds a shield lasts.
    double SHIELD_TIMER = 3.0;
    /// The player's money.
    int CASH = 0;
    /// Shop page shown last, "Cosmetic" or "Bonuses".
    std::string CURRENT_SHOP = "Cosmetic";
    /// Music volume, 0 to 100.
    double MUSIC_VOLUME = 100.0;
    /// Sound-effect volume, 0 to 100.
    double EFFECTS_VOLUME = 85.0;
    /// Joystick mode: how far the stick is pushed sets the speed.
    bool JOYSTICK_SPEED_CONTROL = true;
    /// Reserved text kept for the file's sake.
    std::string LAST_GAME_VERSION = "0.0.7.0.5";
    /// The skin catalogue; the save holds each item's state.
    Json PLAYER_SKINS_DICT = Json::object();
    /// The face-accessory catalogue.
    Json PLAYER_MODS_DICT = Json::object();
    /// The hat catalogue.
    Json PLAYER_HATS_DICT = Json::object();
    /// Key of the equipped face accessory.
    std::string CHOOSEN_MOD = "None";
    /// Key of the equipped hat.
    std::string CHOOSEN_HAT = "Bandanna";
    /// Key of the equipped skin.
    std::string CHOOSEN_SKIN = "Standard_Velantro";
    /// Music switched on, held as 1.0 or 0.0.
    double IS_MUSIC_ENABLED = 1.0;
    /// Reserved switch held as 1.0 or 0.0.
    double IS_EFFECTS_ENABLED = 1.0;
    /// Statistics: underpants that appeared and ended.
    int TOTAL_UNDERPANTS = 0;
    /// Statistics: score doublers.
    int TOTAL_X2 = 0;
    /// Statistics: shields.
    int TOTAL_SHIELDS = 0;
    /// Statistics: magnets.
    int TOTAL_MAGNETS = 0;
    /// Statistics: bombs survived.
    int TOTAL_BOMBS = 0;
    /// Statistics: chasing bombs survived.
    int TOTAL_ROCKETS = 0;
    /// Statistics: bomb invasions survived.
    int TOTAL_INVASIONS = 0;
    /// Statistics: rocket rushes ended.
    int TOTAL_RUSHES = 0;
    /// Statistics: laser dividers ended.
    int TOTAL_LASERS = 0;
    /// Statistics: boss fights ended.
    int TOTAL_VANS = 0;
    /// Statistics: deaths.
    int TOTAL_DEATHS = 0;
    /// Statistics: runs started.
    int TOTAL_GAMES = 0;
    /// Statistics: flex effects ended.
    int TOTAL_FLEX_EFFECTS = 0;
    /// Statistics: magnets switched on.
    int TOTAL_USED_MAGNETS = 0;
    /// Statistics: shields switched on.
    int TOTAL_USED_SHIELDS = 0;
    /// Interface language, "en" or "ru".
    std::string LANGUAGE = "ru";
    /// The first chasing bomb has appeared.
    bool DID_ROCKET_APPEARS = false;
    /// The first bomb has appeared.
    bool DID_BOMB_APPEARS = false;
    /// The first flex effect has happened.
    bool WAS_FLEX_EFFECT_ACHIEVED = false;
    /// Keys of the opened notes in opening order.
    Json NOTES_ORDER = Json::array();
    /// The first run (with training) has been played.
    bool FIRST_GAME_PLAYED = false;
    /// The new-game cinematic has been shown.
    bool NOT_FIRST_START = false;
    /// The Van has been beaten once.
    bool WAS_VAN_DEFEATED = false;
    /// The player has chosen a language.
    bool WAS_LANGUAGE_SELECTED = false;
    /// The dialog before the first boss fight has been shown.
    bool WAS_VAN_FIRST_DIALOG_SHOWED = false;
    /// The dialog after the first victory has been shown.
    bool WAS_VAN_SECOND_DIALOG_SHOWED = false;
    /// Keys of the notes the player has read.
    Json SHOWEN_NOTES = Json::array();
    /// The training has been shown.
    bool WAS_TRAINING_SHOWED = false;
    /// Unix time in seconds of the last rewarded advert.
    std::int64_t LAST_AD_TIME = 0;
    /// Rewarded adverts watched in the current waiting window.
    int WATCHED_ADS_Q = 0;
    /// Every run starts with a score doubler active.
    bool X2_ON_START = false;
    /// The joystick is placed automatically.
    bool JOYSTICK_AUTO_POS = false;
    /// Side of the run interface: 0 follows the joystick, 1 right, 2 left.
    int UI_OFFSET = 0;
    /// TOTAL_GAMES when the rate-us prompt was last shown.
    int LAST_TIME_RATE_SHOWED = 0;
    /// The rate-us prompt may still be shown.
    bool SHOULD_RATE_SHOW = true;
    /// The note-enlarging hint has been shown.
    bool WAS_UPSCALE_PRESSED = false;
    /// Graphics level: 0 low, 1 medium, 2 high.
    int GRAPHICS_LEVEL = 1;
    /// The mission list; the save holds each mission's done flag.
    Json MISSIONS_LIST = Json::object();
    /// The flex effect pulses a soft tint instead of flashing white, and the laser's glow holds steady.
    bool REDUCE_FLASHING = false;
    /// Sound goes quiet while the window is in the background.
    bool MUTE_ON_FOCUS_LOSS = false;
    /// The game fills the screen instead of a window.
    bool FULLSCREEN = false;

    // --- values that live until the app exits ---
    /// Deaths since the app started.
    int DEATHS_QUANTITY = 0;
    /// The last two timed-event choices, older first.
    Json PREV_EVENTS_LIST = Json::array({nullptr, nullptr});
    /// Mode of the current or next run.
    std::string GAME_MODE;
    /// The main menu has not been shown yet.
    bool GAME_START = true;
    /// The new-game cinematic is playing.
    bool NEW_GAME_ANIM_SHOWING = false;
    /// The log panel is open.
    bool IS_LOGS_PANEL_VISIBLE = false;
    /// Tips already shown on the pause panel.
    Json SHOWN_TIPS = Json::array();
    /// The loading screen drew its rare picture.
    bool CHARGED_UNDERPANTS_LOADING = false;
    /// The settings' low-performance check; not saved (the save key of that name has no field).
    bool LOW_PERFOMANCE_MOD_ENABLED = false;
    /// Feat: an invasion survived without a shield.
    int ACH_INVASION_WITHOUT_SHIELD = 0;
    /// Feat: a rush survived without a shield.
    int ACH_RUSH_WITHOUT_SHIELD = 0;
    /// Feat: a laser divider survived without a shield.
    int ACH_LASER_WITHOUT_SHIELD = 0;
    /// Feat: a boss fight survived without a shield.
    int ACH_BOSS_WITHOUT_SHIELD = 0;
    /// Feat: a multiplier of four reached.
    int ACH_4X = 0;
    /// Feat: a multiplier of four together with the flex effect.
    int ACH_4X_PLUS_FLEX_EFFECT = 0;
    /// Feat: the cheeky score.
    int ACH_NICE = 0;

    // --- screen, camera and positions ---
    /// Size of the visible area in pixels.
    engine::Vec2 SCREEN_SIZE{1920.0f, 1080.0f};
    /// Centre of the run camera's view.
    engine::Vec2 CAM_POS;
    /// Zoom of the run camera.
    engine::Vec2 CAM_ZOOM{1.0f, 1.0f};
    /// The player's position.
    engine::Vec2 PLAYER_CORDINATES;
    /// The Van's position.
    engine::Vec2 VAN_POS;
    /// Left limit of the player during the boss fight.
    double LEFT_BORDER_POS_X = 0.0;
    /// Steering input of the joystick, length up to 1.
    engine::Vec2 JOYSTICK_OUTPUT;
    /// The run camera is zoomed out for an event.
    bool CAMERA_ZOOM_DECREASED = false;

    // --- background colour state ---
    /// Current background tint r, g, b.
    std::array<double, 3> BACKGROUND_COLORS{1.0, 1.0, 1.0};
    /// False while the flex effect holds the screen white.
    bool SHOULD_COLORS_CHANGE = true;
    /// Brightness of the white overlay, 0 to 1.
    double WHITE_BACKGROUND_VISIBILLITY = 0.0;
    /// True during the white phases of the flex effect.
    bool FLEX_EFFECT_COLORED_WHITE = false;

    // --- run state ---
    /// The countdown has ended and play is live.
    bool IS_GAME_STARTED = false;
    /// The player has died.
    bool IS_PLAYER_DEAD = false;
    /// The run is paused.
    bool IS_GAME_PAUSED = false;
    /// Points of this run.
    int CURRENT_SCORE = 0;
    /// Current point multiplier, always whole.
    int SCORE_MULTIPLIER = 1;
    /// Live underpants.
    int UNDERPANTS_QUANTITY = 0;
    /// Live bonuses.
    int BONUSES_QUANTITY = 0;
    /// Live bombs.
    int BOMBS_QUANTITY = 0;
    /// Live chasing bombs.
    int ROCKETS_QUANTITY = 0;
    /// A bomb invasion is under way.
    bool BOMB_INVASION_STARTED = false;
    /// A rocket rush is under way.
    bool ROCKET_RUSH_STARTED = false;
    /// A laser divider is under way.
    bool LASER_DIVISION_STARTED = false;
    /// The flex effect is on.
    bool FLEX_EFFECT_STARTED = false;
    /// The boss fight is on.
    bool VAN_FIGHT_STARTED = false;
    /// A boss dialog is on.
    bool VAN_DIALOG_STARTED = false;
    /// Speed factor of flying items.
    double GAME_SPEED_MULT = 1.0;
    /// Flex effects in this run.
    int GAME_FLEX_EFFECT_QUANTITY = 0;
    /// Shields switched on in this run.
    int GAME_SHIELDS_USED = 0;
    /// Magnets switched on in this run.
    int GAME_MAGNETS_USED = 0;

    // --- tuning copied in by D.set_difficulty(); these start as STORY at level 0 ---
    /// Ordinary bombs may be requested.
    bool SHOULD_BOMBS_SPAWN = false;
    /// Chasing bombs may be requested.
    bool SHOULD_ROCKETS_SPAWN = false;
    /// The laser divider can be chosen.
    bool SHOULD_LASER_ATTACK_SPAWN = false;
    /// The bomb invasion can be chosen.
    bool SHOULD_BOMB_INVASION_SPAWN = false;
    /// The rocket rush can be chosen.
    bool SHOULD_ROCKET_RUSH_SPAWN = false;
    /// The boss fight can happen.
    bool SHOULD_VAN_SPAWN = false;
    /// Shields can be among random bonuses.
    bool SHOULD_SHIELDS_SPAWN = false;
    /// With a cap of one enemy, a request may raise the cap to two.
    bool CHANCE_TO_SPAWN_MORE_ENEMY = true;
    /// Camera framing zooms in during normal play.
    bool DYNAMIC_CAM = true;
    /// Ordinary enemies are removed during the laser divider.
    bool DELETE_ENEMIES_DURING_LASER = false;
    /// Ordinary enemies are removed during the bomb invasion.
    bool DELETE_ENEMIES_DURING_INVASION = true;
    /// Ordinary enemies are removed during the rocket rush.
    bool DELETE_ENEMIES_DURING_RUSH = true;
    /// Seconds a full, starving player lives.
    double PLAYER_LIVETIME = 3.0;
    /// Speed factor of ordinary underpants.
    double UNDERPANTS_SPEED_MULT = 1.1;
    /// Speed factor of charged underpants.
    double CHARGED_UNDERPANTS_SPEED_MULT = 1.0;
    /// Factor on the player's top speed.
    double PLAYER_SPEED_MULT = 1.0;
    /// Shortest wait before a chosen event starts.
    double EVENT_START_MIN_TIME = 5.0;
    /// Longest wait before a chosen event starts.
    double EVENT_START_MAX_TIME = 50.0;
    /// Game speed at run start.
    double START_GAME_SPEED_MULT = 1.0;
    /// Seconds between game-speed steps, 0 for none.
    double INCREASE_SPEED_DELAY = 0.0;
    /// Factor per game-speed step.
    double INCREASE_SPEED_MULT = 0.0;
    /// Ceiling of the game speed.
    double MAX_GAME_SPEED_MULT = 2.0;
    /// Playback speed of the run music.
    double MUSIC_START_SPEED_MULT = 1.0;
    /// Percent chance that random underpants are charged.
    double CHARGED_UNDERPANTS_PROB = 1.0;
    /// Factor on the laser divider's move times.
    double LASER_TIME_MULT = 1.0;
    /// Factor on the invasion bombs' lifetime.
    double INVASION_TIME_MULT = 1.0;
    /// Factor on the invasion bombs' spawn time.
    double INVASION_BOMB_SPAWN_TIME_MULT = 1.0;
    /// Factor on the invasion bombs' speed.
    double INVASION_BOMB_SPEED_MULT = 1.0;
    /// Factor on the rush rockets' speed.
    double RUSH_ROCKET_SPEED_MULT = 1.0;
    /// Factor on the pause between rush volleys.
    double RUSH_ROCKET_SPAWN_DELAY_MULT = 1.0;
    /// Whole seconds between an event's end and the next choice.
    int EVENTS_DELAY_TIME = 0;
    /// Bound of the random delay before a bomb shows up.
    int BOMB_MAX_SPAWN_TIME = 0;
    /// Bound of the random delay before a bonus shows up.
    int BONUSES_MAX_SPAWN_TIME = 35;
    /// Enemies alive at once outside events.
    int ENEMIES_MAX_Q = 1;
    /// Points for an expired bomb.
    int BOMB_POINTS = 20;
    /// Points for an expired chasing bomb.
    int ROCKET_POINTS = 25;
    /// Underpants alive at once.
    int UNDERPANTS_MAX_Q = 5;
    /// Base points of charged underpants.
    int CHARGED_UNDERPANTS_POINTS = 7;
    /// Points for getting through the laser divider.
    int LASER_POINTS = 45;
    /// Invasion bombs per invasion.
    int INVASION_BOMB_Q = 4;
    /// Points for getting through an invasion.
    int INVASION_POINTS = 50;
    /// Rockets per rush.
    int RUSH_ROCKET_Q = 10;
    /// Points for getting through a rush.
    int RUSH_POINTS = 50;
    /// Rockets per rush volley.
    int RUSH_ROCKET_PER_SPAWN = 1;

    // --- save machinery ---
    /// The schema with its defaults; never changed.
    const Json DEFAULT_SAVE;
    /// The current save, built by the last load or reset.
    Json CURR_SAVE = Json::object();
    /// Keys of CURR_SAVE in its order, taken at the last merge; writes walk it.
    std::vector<std::string> CURR_SAVE_NAMES;

    // --- operations ---
    /// Loads the save, sets the translation locale, loads again and computes the level.
    void start_up();
    /// Recomputes CURRENT_LEVEL, PREV_LEVEL_POINTS and NEXT_LEVEL_POINTS from TOTAL_SCORE.
    void set_levels_and_points();
    /// Gives UNIQ_ID a value: fixed for the two reserved names, otherwise random from 10 to 99.
    void gen_new_id();
    /// Area of SCREEN_SIZE divided by the area of 1920 by 1080.
    double get_screen_square_diff() const;
    /// `a + b` held at the ends of the int range: cash and scores grow by this, so no sum wraps around.
    static int saturated_add(int a, std::int64_t b);
    /// Adds one to a statistics counter, held at the top of the int range (a save may hold any count).
    static void count_one(int& counter);

    /// Reads the save (or takes the defaults), merges it with the schema, applies it and writes it back.
    void loading();
    /// Brings CURR_SAVE up to the schema, copies it into the fields and writes the file.
    void save_file_updating();
    /// Writes the whole save from the live fields.
    void save_all();
    /// Writes the entries at positions first to until - 1 of CURR_SAVE_NAMES.
    void save_specif(std::size_t first, std::size_t until);
    /// Resets progress to the defaults, keeping ten settings, writes, and quits the app.
    void reset_all_save();
    /// The save machinery behind the operations above (container, durable write, test hooks).
    SaveFile& save_file() { return *save_; }

    // --- by-name access ---
    /// The value of a named field; null for a name G lacks.
    Json get(std::string_view name) const;
    /// Sets a named field with the game's conversions; false (and no change) for a name G lacks or a
    /// constant.
    bool set(std::string_view name, const Json& value);
    /// True when G has a field of that name.
    bool has(std::string_view name) const;
    /// Every named field with its value, in declaration order (for the run report).
    Json named_fields() const;

    /// The first reserved player name of gen_new_id.
    static constexpr const char* k_reserved_name_1 = "Velantro";
    /// The second reserved player name of gen_new_id.
    static constexpr const char* k_reserved_name_2 = "Van";

  private:
    std::unique_ptr<SaveFile> save_;
    bool path_from_storage_ = false;  // SAVE_PATH follows the user data directory
};

/// The game's global state: the autoload "G" (a detached fallback, logged once, if none exists yet).
GlobalState& G();

}  // namespace quorvel
