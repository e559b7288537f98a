#pragma once
// Run: the root of the run scene. It sets a run up, asks for items, runs the timers, scores what the player
// touches, banks the run at death and directs the timed events and the flex effect.

#include <functional>
#include <memory>
#include <string>

#include "boss/van_fight_host.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/node_2d.hpp"
#include "hud/dialog_system_host.hpp"
#include "hud/run_hud_host.hpp"
#include "items/item_spawner_host.hpp"
#include "items/spawner_variant.hpp"
#include "player/player_host.hpp"

namespace engine {
class Area2D;
class InputEvent;
}  // namespace engine

namespace quorvel {

class Player;
class RunHud;
class ItemCatalogue;
class RunCamera;
class BackgroundParallax;
class ItemSpawner;
class LaserDivider;
class EnergyBarrier;
class VanFight;

/// The run module.
class Run : public engine::Node2D,
            public ItemSpawnerHost,
            public PlayerHost,
            public RunHudHost,
            public VanFightHost,
            public DialogSystemHost {
  public:
    /// A run root with the scene's default tuning; the scene builder fills the tuning values.
    Run();
    ~Run() override;

    // --- tuning values set in the scene ---
    double HP_PER_UNDERPANTS =
        1.0;  ///< health per caught underpants at the reference screen (twice for charged)
    int ALMOST_DEAD_POINTS = 10;         ///< extra points for a catch made at 10 % health or less
    int BONUSES_MAX_Q = 1;               ///< bonuses alive at once
    double FLEX_EFFECT_UND_Q = 6;        ///< chained catches that start the flex effect
    double FLEX_EFFECT_TIME = 8.0;       ///< seconds of the flex effect before it blinks out
    double INVASION_PLAYER_SPEED = 0.7;  ///< speed factor the player slows to during an invasion
    int VanFightPoints = 300;            ///< points for coming through a boss fight
    int EVENTS_FOR_VAN_Q = 3;            ///< events between boss fights once the Van has been beaten
    int NORMAL_DEATHS_BEFORE_AD = 4;     ///< deaths between interstitial adverts
    int VAN_FIGHT_DEATHS_BEFORE_AD = 2;  ///< the same during the first, unwon boss fight
    double BOMB_INVASION_HP_MULT = 0.5;  ///< drain factor during a bomb invasion
    double ROCKET_RUSH_HP_MULT = 0.5;    ///< drain factor during a rocket rush
    double LASER_DIVIDER_HP_MULT = 0.5;  ///< drain factor during a laser divider
    // Overwritten from G at set-up; their scene values matter only in a run that begins with the boss fight.
    int BOMBS_MAX_Q = 1;
    int INVASION_BOMB_Q = 10;
    int ROCKET_RUSH_ROCKET_QUANTITY = 10;
    int LASER_POINTS = 50;
    int INVASION_POINTS = 50;
    int RUSH_POINTS = 50;
    double INVASION_START_MIN_TIME = 20, INVASION_START_MAX_TIME = 40;
    double ROCKET_RUSH_MIN_TIME = 20, ROCKET_RUSH_MAX_TIME = 40;
    double LASER_DIVIDER_START_MIN_TIME = 20, LASER_DIVIDER_START_MAX_TIME = 40;

    // --- run variables ---
    std::string need_item_type;               ///< type of the pending item request
    std::string need_item_name;               ///< name of the pending item request
    int underpants_max_quantity = 0;          ///< cap on live underpants
    int bonuses_max_quantity = 0;             ///< cap on live bonuses
    int bombs_max_quantity = 0;               ///< cap on live enemies
    double X2_active_time = 0.0;              ///< duration of a score doubler
    int mult_for_reset = 1;                   ///< product of the doublers now active
    double flex_effect_pitch = 1.0;           ///< the catch-chain value
    bool block_flex_effect = false;           ///< the flex effect may not start
    int flex_effect_blinks_q = 0;             ///< blinking step of the ending flex effect
    int events_q = 0;                         ///< events finished since the last boss fight
    bool van_timer_started = false;           ///< the boss countdown runs
    bool van_music_set = false;               ///< the boss music was chosen at set-up
    int spawned_invasion_bombs_quantity = 0;  ///< invasion bombs requested in this invasion
    int spawned_rush_rockets_quantity = 0;    ///< rush rockets launched in this rush
    int deleted_rush_rockets_quantity = 0;    ///< rush rockets gone in this rush
    int shields_used_before_event = 0;        ///< shields switched on when the current event began
    int old_compliment_points = 0;            ///< score at the last hundred-points compliment
    int points_for_dodge = 5;                 ///< points for a dodge before the multiplier
    bool dead_from_bomb = false;              ///< the death came from a bomb
    bool should_show_ad = false;              ///< an interstitial is due after this death
    int target_deaths_q = 4;                  ///< the death interval for interstitials now in force
    bool is_score_saved = false;              ///< this run's score has been banked
    int start_total_score = 0;                ///< TOTAL_SCORE when the run scene was created

    // --- events ---
    engine::Signal<> show_note_notify;                 ///< a lore note was unlocked
    engine::Signal<> show_mission_notify;              ///< a mission was completed
    engine::Signal<> show_gamemode_notify;             ///< a game mode was opened
    engine::Signal<std::string> start_dialog;          ///< a Van dialog should start
    engine::Signal<> set_dialog_pos;                   ///< the player should turn to the Van
    engine::Signal<std::string, int> show_compliment;  ///< a remark with points should rise
    engine::Signal<> endgame;             ///< the first victory: the screen darkens towards the credits
    engine::Signal<> update_leaderboard;  ///< the run ended; the leaderboard may refresh

    // --- operations for other modules ---
    /// Type of the pending item request.
    std::string get_need_item_type() const override { return need_item_type; }
    /// Name of the pending item request.
    std::string get_need_item_name() const override { return need_item_name; }
    /// Adds points and runs every check that depends on the score.
    void add_points(int value) override;
    /// Points a dodge is worth before the multiplier.
    int get_points_for_dodge() const override { return points_for_dodge; }
    /// Points for an ordinary bomb whose life ran out (none during an invasion).
    void add_points_for_standard_bomb() override;
    /// Points for a chasing bomb whose life ran out (none during an invasion).
    void add_points_for_chasing_bomb() override;
    /// Banks the run's score once: totals, cash, high score, save.
    void add_cash_and_save_score() override;
    /// True until the run's score is banked (at the death, or as the run is left): after that no path may
    /// change its points, cash, missions or statistics, and no event is scheduled.
    bool tallies_open() const { return !is_score_saved; }
    /// Counts one more of a statistic (`TOTAL_...`) while the run's tallies are open.
    void count_statistic(int& counter) override;
    /// The doubler display ended: the doublers' product starts from 1 again.
    void reset_mult_for_reset() override { mult_for_reset = 1; }
    /// Completes a mission whose target field has reached its quantity.
    void check_is_mission_done(const std::string& mission_name);
    /// At an event's end: the shield-less mission when no shield was switched on during it.
    void check_used_shields_q(const std::string& mission_name);
    /// At an event's start: remembers how many shields had been switched on.
    void reset_event_shield_q();
    /// A rush rocket left the screen.
    void rush_rocket_deleted() override;
    /// Saves mid-run with a live STORY run's score counted in the saved total, as banking will count it.
    void interim_save() override;
    /// Shows or hides the energy barrier.
    void energy_barrier_visibility_control(bool state) override;

    // --- the item tick and the timers ---
    /// One item tick: requests underpants, a bonus or an enemy within the caps.
    void set_new_item();
    /// A charged underpants in GOLDEN, with no cap.
    void set_charged_underpants();
    /// Pauses the event timers and blocks the flex effect.
    void stop_all_timers();
    /// Unpauses the event timers and schedules the next event.
    void start_all_timers();
    /// Starts the delay before events are scheduled again.
    void start_timers_delay();
    /// Copies the mode's tuning into the run.
    void set_gamemode_properties();
    /// Chooses and schedules the next event.
    void start_events_timers();
    /// Starts the flex effect.
    void flex_effect_on();
    /// Ends the flex effect.
    void flex_effect_off();

    /// True when this run scene began straight into the boss fight.
    bool boss_at_start() const;

    /// Starts the boss fight: caps to zero, drain stopped, the Van on its way.
    void start_van_fight();
    /// The laser divider raised `laser_disabled` after its last sweep.
    void laser_divider_finished();
    /// The Van has finished arriving.
    void _on_VanTesting_spawned() override;
    /// The Van was beaten for the first time.
    void _on_VanTesting_defeated() override;
    /// The Van has been leaving for 3 s: the fight is over.
    void stop_van_fight() override;
    /// A Van dialog ended.
    void _on_DialogSystem_dialog_end(const std::string& dialog_name) override;

    /// Takes the spawner template of a variant; every spawned item is a copy of it.
    void set_spawner_template(SpawnerVariant variant, std::unique_ptr<ItemSpawner> spawner);
    /// Takes the Van template; every boss fight's Van is a copy of it.
    void set_van_template(std::unique_ptr<VanFight> van);
    /// Re-grades the particles of the items, the player, the laser and the Van to a graphics level at once.
    void set_graphics_level(int level);

    // --- what the run scene plugs in (the scene builder sets these) ---
    /// Brings the training overlay up in the training layer (first run only).
    std::function<void()> start_training;

    void ready() override;
    void process(double dt) override;
    void unhandled_input(const engine::InputEvent& event) override;
    void notification(engine::Notification what) override;

  private:
    // set-up and loop
    void set_globals();
    void set_properties();
    void request_item(const std::string& type, const std::string& name, SpawnerVariant variant);
    void _on_GUI_game_started();
    void _on_GUI_free_all();
    void _on_BlackScreen_disabled();
    void _on_GameSpeedTimer_timeout();
    void _on_SetNewItem_timeout();
    void refresh_bonuses_quantity();
    void connect_player();
    engine::Timer* timer(const char* name) const;

    // scoring
    void check_for_note();
    void set_new_level();
    void check_mode_unlocks();
    void add_hp(engine::Area2D* area);
    void catch_underpants(engine::Area2D* area);
    void add_points_for_underpants(bool is_charged);
    void delete_caught(engine::Area2D* area, bool particles);
    void _on_Player_underpants_hit(engine::Area2D* area);
    void _on_Player_charged_underpants_hit(engine::Area2D* area);
    void _on_Player_X2_hit(engine::Area2D* area);
    void _on_Player_magnet_hit(engine::Area2D* area);
    void _on_Player_shield_hit(engine::Area2D* area);
    void _on_Player_bomb_hit(engine::Area2D* area);
    void _on_Player_van_underpants_hit(engine::Area2D* area);
    void _on_Player_laser_hit();
    void _on_Player_van_wheel_hit();
    void _on_Player_dead();
    void _on_TimeAfterDeath_timeout();

    // events
    void reward_survived_event(int points);
    void start_event_timer(engine::Timer* t, double min_time, double max_time, const char* log_name);
    void _on_LaserDividerStartTimer_timeout();
    void _on_BombInvasionStartTimer_timeout();
    void _on_InvasionTimeTimer_timeout();
    void _on_FullInvasionStopTimer_timeout();
    void _on_RocketRushStartTimer_timeout();
    void spawn_rush_rocket();
    void _on_FlexEffectTimer_timeout();
    void _on_Player_dialog_pos_setted();
    void check_events_q();
    void pause_golden();
    void resume_golden();
    void set_drain_factor(double factor);
    void spawn_van();
    void _on_FullVanFightStopTimer_timeout();
    void connect_dialog();
    void set_x2_icon_opacity(float alpha);

    Player* player_ = nullptr;
    RunHud* gui_ = nullptr;
    ItemCatalogue* item_catalogue_ = nullptr;
    RunCamera* camera_ = nullptr;
    float x2_icon_alpha_ = 1.0f;  // the doubler ring's opacity as laid out, brought back after a Van fight
    BackgroundParallax* background_ = nullptr;
    EnergyBarrier* energy_barrier_ = nullptr;
    LaserDivider* laser_ = nullptr;
    bool boss_at_start_ = false;
    std::unique_ptr<ItemSpawner> spawner_templates_[3];
    std::unique_ptr<VanFight> van_template_;
};

}  // namespace quorvel
