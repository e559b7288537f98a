#pragma once
// The run scene "Scenes&Scripts/Main": Run with its player, camera, interface, catalogue, background and
// timers.

#include <memory>

namespace engine {
class SceneTree;
}

namespace quorvel {
class Run;
}

/// Timer periods and tuning values set in the run scene.
struct RunSceneLayout {
    double set_new_item_period = 0.5;          ///< seconds between item ticks
    double golden_spawn_period = 0.35;         ///< seconds between charged underpants in GOLDEN
    double start_all_timers_wait = 3.0;        ///< delay before events are scheduled, when G holds 0
    double full_invasion_stop_wait = 1.5;      ///< invasion wrap-up after its last bomb
    double rocket_rush_delay = 0.9;            ///< seconds between rush volleys, before the mode's factor
    double flex_blinking_period = 0.35;        ///< one blinking phase at the end of the flex effect
    double van_fight_start_wait = 4.0;         ///< from the last event to the boss fight
    double player_hp_timer_start_wait = 1.0;   ///< drain restart after the boss
    double start_timers_after_van_wait = 2.0;  ///< event scheduling after the boss
    double hp_per_underpants = 1.25;           ///< health per catch at the reference screen
    int almost_dead_points = 10;               ///< extra points for a catch at 10 % health or less
    int bonuses_max_q = 1;                     ///< bonuses alive at once
    double flex_effect_und_q = 6;              ///< chained catches that start the flex effect
    double flex_effect_time = 6.0;             ///< seconds of white before the flex effect blinks
    double invasion_player_speed = 0.7;        ///< the player's speed factor during a bomb invasion
    int van_fight_points = 300;                ///< points for coming through a boss fight
    int events_for_van_q = 3;                  ///< events between boss fights after the first victory
    int normal_deaths_before_ad = 4;           ///< deaths between interstitials
    int van_fight_deaths_before_ad = 2;        ///< the same during the first, unwon boss fight
    double bomb_invasion_hp_mult = 0.5;        ///< drain factor during an invasion
    double rocket_rush_hp_mult = 0.5;          ///< drain factor during a rush
    double laser_divider_hp_mult = 0.5;        ///< drain factor during a laser divider
};

/// Builds a whole run scene.
std::unique_ptr<quorvel::Run> build_run_scene(const RunSceneLayout& layout = {});

/// Registers the run scene under its name.
void register_run_scene(engine::SceneTree& tree);
