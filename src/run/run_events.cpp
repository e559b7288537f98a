// Run: the event director — the choice of timed events, bomb invasions, rocket rushes, the flex effect and
// the boss fight's place in the run.

#include "audio/sounds.hpp"
#include "background/background_parallax.hpp"
#include "boss/van_fight.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/texture_progress.hpp"
#include "hud/dialog_system.hpp"
#include "hud/joystick_knob.hpp"
#include "hud/run_camera.hpp"
#include "hud/run_hud.hpp"
#include "items/energy_barrier.hpp"
#include "items/laser_divider.hpp"
#include "player/player.hpp"
#include "run/run.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
constexpr int k_flex_blink_steps = 8;  // blinking steps at the end of the flex effect
constexpr int k_flex_multiplier = 5;   // the flex effect multiplies the score by this
// The index is the event number that start_events_timers picks, and the event handlers report
// their milestones with the same entries, so the order has to follow the switch there.
constexpr const char* k_event_names[] = {"Laser Divider", "Bomb Invasion", "Rocket Rush"};
}  // namespace

// Picks the next timed event and arms its start timer. The number drawn is also kept in
// PREV_EVENTS_LIST, so that a later call can steer away from it. With no event unlocked it returns
// before touching the list or a timer.
void Run::start_events_timers() {
    auto& g = G();
    int kinds = 0;
    // The last flag that is set decides: kinds is the size of the pool, not a count of flags. With
    // SHOULD_ROCKET_RUSH_SPAWN set the pool is events 0 to 2, whatever the two flags before it
    // say.
    if (g.SHOULD_LASER_ATTACK_SPAWN) kinds = 1;
    if (g.SHOULD_BOMB_INVASION_SPAWN) kinds = 2;
    if (g.SHOULD_ROCKET_RUSH_SPAWN) kinds = 3;
    if (kinds == 0) return;
    int choice = 0;
    if (kinds > 1) {
        choice = static_cast<int>(engine::rng().randi() % static_cast<unsigned>(kinds));
        const auto& prev = g.PREV_EVENTS_LIST;
        // The type checks let an empty list or a damaged saved value pass as "no repeat" instead
        // of failing in get<int>().
        bool repeats_older =
            prev.is_array() && !prev.empty() && prev[0].is_number_integer() && prev[0].get<int>() == choice;
        if (repeats_older) {
            // With two kinds a step of 2 would lead back to the same event, so the step is fixed
            // at 1. With three kinds and choice 2, a step of 1 gives 0 and a step of 2 gives 1, so
            // both other events stay possible.
            bool by_one = kinds == 2 || engine::rng().randi() % 2 == 1;
            choice = (choice + (by_one ? 1 : 2)) % kinds;
        }
    }
    if (!g.PREV_EVENTS_LIST.is_array()) g.PREV_EVENTS_LIST = GlobalState::Json::array();
    // One entry leaves at the front for the one added at the back, so a list that has entries
    // keeps its length and prev[0] is its oldest choice. An empty list grows to one entry, and
    // then prev[0] is simply the last event.
    if (!g.PREV_EVENTS_LIST.empty()) g.PREV_EVENTS_LIST.erase(g.PREV_EVENTS_LIST.begin());
    g.PREV_EVENTS_LIST.push_back(choice);
    switch (choice) {
        case 0:
            start_event_timer(timer("LaserDividerStartTimer"), LASER_DIVIDER_START_MIN_TIME,
                              LASER_DIVIDER_START_MAX_TIME, k_event_names[0]);
            break;
        case 1:
            start_event_timer(timer("BombInvasionStartTimer"), INVASION_START_MIN_TIME,
                              INVASION_START_MAX_TIME, k_event_names[1]);
            break;
        default:
            start_event_timer(timer("RocketRushStartTimer"), ROCKET_RUSH_MIN_TIME, ROCKET_RUSH_MAX_TIME,
                              k_event_names[2]);
            break;
    }
}

// The wait is random between the two limits, and the lower bound of a millisecond keeps it above
// zero even when the limits are zero. The log line is written even if the timer node is absent.
void Run::start_event_timer(engine::Timer* t, double min_time, double max_time, const char* log_name) {
    if (t) t->start(std::max(1e-3, engine::rng().randf_range(min_time, max_time)));
    engine::log_line(std::string("Next event: ") + log_name);
}

// The event starts pass their own factor here and the event ends pass 1.0, so a new event needs
// both calls or its drain outlasts it.
void Run::set_drain_factor(double factor) {
    if (player_) player_->set_hp_multiplier(factor);
}

void Run::energy_barrier_visibility_control(bool state) {
    if (!energy_barrier_) return;
    if (state)
        energy_barrier_->show_all();
    else
        energy_barrier_->hide_all();
}

// Shared by the ends of the three timed events; the boss fight adds its points by itself.
void Run::reward_survived_event(int points) {
    // The remark shows the points, so neither comes once the run is banked.
    if (!tallies_open()) return;
    show_compliment.emit("event_survived", points);
    add_points(points);
}

// Starts the laser event, unless the boss fight has begun or there is no laser node. The event has
// no time limit here: it lasts until laser_divider_finished is called.
void Run::_on_LaserDividerStartTimer_timeout() {
    if (G().VAN_FIGHT_STARTED || !laser_) return;
    // Pairs with check_used_shields_q at the event's end: the count has to start afresh here for
    // the "without shield" missions to judge this event alone.
    reset_event_shield_q();
    if (camera_) camera_->zoom_out();
    laser_->set_new_pos();
    stop_all_timers();
    G().LASER_DIVISION_STARTED = true;
    engine::Report::get().milestone("event_started", k_event_names[0]);
    set_drain_factor(LASER_DIVIDER_HP_MULT);
    pause_golden();
}

// Undoes what the start handler changed: flag, drain factor, zoom and golden pause. A setting
// added to the start needs its counterpart here.
void Run::laser_divider_finished() {
    auto& g = G();
    g.LASER_DIVISION_STARTED = false;
    check_used_shields_q("LASER_WITHOUT_SHIELD");
    if (laser_) laser_->disable_all();
    count_statistic(g.TOTAL_LASERS);
    if (camera_) camera_->zoom_in();
    start_timers_delay();
    // Runs after start_timers_delay because it may call stop_all_timers to make way for the Van;
    // in the other order the restart would be requested on top of the Van's countdown.
    check_events_q();
    set_drain_factor(1.0);
    engine::Report::get().milestone("event_ended", k_event_names[0]);
    reward_survived_event(LASER_POINTS);
    resume_golden();
}

// First of three steps. This one sets up the invasion, InvasionTimeTimer ends the bombing, and
// FullInvasionStopTimer restores the player and pays the reward.
void Run::_on_BombInvasionStartTimer_timeout() {
    auto& g = G();
    if (g.IS_PLAYER_DEAD || g.VAN_FIGHT_STARTED) return;
    reset_event_shield_q();
    if (player_) player_->disable_teleporting();
    energy_barrier_visibility_control(true);
    stop_all_timers();
    g.BOMB_INVASION_STARTED = true;
    engine::Report::get().milestone("event_started", k_event_names[1]);
    set_drain_factor(BOMB_INVASION_HP_MULT);
    // Lifts the bomb limit for the invasion; _on_InvasionTimeTimer_timeout puts BOMBS_MAX_Q back.
    bombs_max_quantity = INVASION_BOMB_Q;
    if (camera_) camera_->zoom_out();
    if (player_) player_->speed_down(INVASION_PLAYER_SPEED);
    if (auto* t = timer("InvasionTimeTimer")) t->start();
    pause_golden();
}

// Ends the bombing but not yet the event: for another 1.5 seconds the drain factor, the slower
// player, the teleport ban and the barrier stay as they were.
void Run::_on_InvasionTimeTimer_timeout() {
    G().BOMB_INVASION_STARTED = false;
    bombs_max_quantity = BOMBS_MAX_Q;
    if (auto* t = timer("FullInvasionStopTimer")) t->start(1.5);
    spawned_invasion_bombs_quantity = 0;
}

// Closes the invasion and gives back what the start handler took. The score, the statistic and the
// shield mission are settled here, so a run that does not get this far earns none of them from
// this event.
void Run::_on_FullInvasionStopTimer_timeout() {
    auto& g = G();
    g.BOMB_INVASION_STARTED = false;
    reward_survived_event(INVASION_POINTS);
    count_statistic(g.TOTAL_INVASIONS);
    set_drain_factor(1.0);
    if (gui_) gui_->play_X2_timer();
    if (camera_) camera_->zoom_in();
    if (player_) {
        player_->speed_up();
        player_->enable_teleporting();
    }
    energy_barrier_visibility_control(false);
    start_timers_delay();
    check_events_q();
    check_used_shields_q("INVASION_WITHOUT_SHIELD");
    engine::Report::get().milestone("event_ended", k_event_names[1]);
    resume_golden();
}

// Starts the rush with the first group of rockets. It ends by count, not by time:
// rush_rocket_deleted closes it once the full number of rockets is gone.
void Run::_on_RocketRushStartTimer_timeout() {
    auto& g = G();
    if (g.VAN_FIGHT_STARTED) return;
    reset_event_shield_q();
    stop_all_timers();
    g.ROCKET_RUSH_STARTED = true;
    engine::Report::get().milestone("event_started", k_event_names[2]);
    if (player_) player_->disable_teleporting();
    // Keeps the ordinary bomb limit at zero during the rush, while the rockets are requested
    // directly; rush_rocket_deleted restores the limit.
    bombs_max_quantity = 0;
    set_drain_factor(ROCKET_RUSH_HP_MULT);
    if (camera_) camera_->zoom_out();
    energy_barrier_visibility_control(true);
    spawn_rush_rocket();
    pause_golden();
}

// Requests one group, cut short by the rush's total. If a group were 3 and the total 10, the calls
// would request 3, 3, 3 and 1. A call after that requests nothing and leaves RocketRushDelays
// unstarted, which ends the chain.
void Run::spawn_rush_rocket() {
    auto& g = G();
    for (int i = 0;
         i < g.RUSH_ROCKET_PER_SPAWN && spawned_rush_rockets_quantity < ROCKET_RUSH_ROCKET_QUANTITY; ++i) {
        request_item("Bombs", "Rush_Rocket", SpawnerVariant::Plain);
        ++spawned_rush_rockets_quantity;
        if (auto* t = timer("RocketRushDelays")) t->start();
    }
}

void Run::rush_rocket_deleted() {
    auto& g = G();
    ++deleted_rush_rockets_quantity;
    // Compares for equality, so the closing steps run once, at the last rocket. Each rocket
    // requested must therefore be reported here exactly once, or the rush does not end.
    if (deleted_rush_rockets_quantity != ROCKET_RUSH_ROCKET_QUANTITY) return;
    g.ROCKET_RUSH_STARTED = false;
    count_statistic(g.TOTAL_RUSHES);
    if (g.GAME_MODE == "GOLDEN" && player_) player_->start_hp_timer();
    set_drain_factor(1.0);
    if (player_) player_->enable_teleporting();
    if (camera_) camera_->zoom_in();
    bombs_max_quantity = BOMBS_MAX_Q;
    start_timers_delay();
    check_events_q();
    // Both counters go back together: a leftover spawned count would shorten the next rush, and a
    // leftover deleted count would end it at the wrong rocket.
    spawned_rush_rockets_quantity = deleted_rush_rockets_quantity = 0;
    energy_barrier_visibility_control(false);
    check_used_shields_q("RUSH_WITHOUT_SHIELD");
    engine::Report::get().milestone("event_ended", k_event_names[2]);
    reward_survived_event(RUSH_POINTS);
    resume_golden();
}

// Begins the effect: colours, eyes, muffled sound, a stopped HP timer and a multiplied score. The
// end of FlexEffectTimer leads into the blinking steps, and flex_effect_off reverses the changes.
void Run::flex_effect_on() {
    auto& g = G();
    if (player_) player_->set_flex_effect_eyes();
    SOUNDS().set_muffling(true, true);
    g.FLEX_EFFECT_STARTED = true;
    ++g.GAME_FLEX_EFFECT_QUANTITY;
    engine::Report::get().milestone("flex_on");
    if (!g.WAS_FLEX_EFFECT_ACHIEVED) {
        g.WAS_FLEX_EFFECT_ACHIEVED = true;
        show_note_notify.emit();
        interim_save();
    }
    check_is_mission_done("FLEX_EFFECT");
    check_is_mission_done("FLEX_EFFECT_X3");
    stop_all_timers();
    if (background_) background_->flex_effect_on();
    show_compliment.emit("flex_effect", 0);
    g.FLEX_EFFECT_COLORED_WHITE = true;
    if (auto* t = timer("FlexEffectTimer")) t->start(FLEX_EFFECT_TIME);
    if (player_) player_->reset_and_stop_hp_timer();
    g.SCORE_MULTIPLIER *= k_flex_multiplier;
    // Reached when the multiplier was 4 before the effect, since 4 * 5 = 20. The achievement value
    // is set before the mission check so that the check can find it.
    if (g.SCORE_MULTIPLIER == 20) {
        g.ACH_4X_PLUS_FLEX_EFFECT = 1;
        check_is_mission_done("4X_PLUS_FLEX_EFFECT");
    }
    if (gui_) gui_->flex_effect_on();
    flex_effect_blinks_q = 1;
}

// Makes one blink step per call and starts the blinking timer for the next. The flag check ignores
// a timeout that comes after the effect is over, which would otherwise divide the multiplier a
// second time.
void Run::_on_FlexEffectTimer_timeout() {
    auto& g = G();
    if (!g.FLEX_EFFECT_STARTED) return;
    // The count starts at 1, so steps 1 to 7 change the colours and the call that finds 8 ends the
    // effect. Odd steps switch the colours off and even steps switch them on, so step 7 leaves
    // them off before the end.
    if (flex_effect_blinks_q >= k_flex_blink_steps) {
        flex_effect_off();
        return;
    }
    bool white = flex_effect_blinks_q % 2 == 0;
    g.FLEX_EFFECT_COLORED_WHITE = white;
    if (white) {
        if (background_) background_->flex_effect_on();
        if (gui_) gui_->flex_effect_on();
        if (player_) player_->set_flex_effect_eyes();
    } else {
        if (background_) background_->flex_effect_off();
        if (gui_) gui_->flex_effect_off();
        if (player_) player_->set_normal_eyes();
    }
    ++flex_effect_blinks_q;
    if (auto* t = timer("FlexEffectBlinkingTimer")) t->start();
}

void Run::flex_effect_off() {
    auto& g = G();
    if (player_) player_->set_normal_eyes();
    SOUNDS().set_muffling(false, false);
    g.FLEX_EFFECT_STARTED = false;
    g.FLEX_EFFECT_COLORED_WHITE = false;
    count_statistic(g.TOTAL_FLEX_EFFECTS);
    // During a bomb invasion the HP timer is left stopped here.
    if (!g.BOMB_INVASION_STARTED && player_) player_->start_hp_timer();
    if (gui_) gui_->play_X2_timer();
    g.SCORE_MULTIPLIER /= k_flex_multiplier;
    // Covers a multiplier that was lowered during the effect: 20 / 5 gives 4 again, but 1 / 5
    // falls below 1 and would wipe out the points that follow.
    if (g.SCORE_MULTIPLIER < 1) g.SCORE_MULTIPLIER = 1;
    if (background_) background_->flex_effect_off();
    if (gui_) gui_->flex_effect_off();
    engine::Report::get().milestone("flex_off");
    start_all_timers();
}

// Called at the end of each timed event to count it and, when enough have passed, to start the
// countdown to the boss. Until the Van has been beaten once, a single event is enough.
void Run::check_events_q() {
    // A banked run calls no Van: the end panel is up.
    if (!tallies_open()) return;
    auto& g = G();
    ++events_q;
    int target = g.WAS_VAN_DEFEATED ? EVENTS_FOR_VAN_Q : 1;
    // The event is counted before these checks, so events that pass while the Van is not allowed
    // still bring him nearer. van_timer_started blocks a second countdown until stop_van_fight
    // clears it.
    if (events_q < target || van_timer_started || !g.SHOULD_VAN_SPAWN || !van_template_) return;
    stop_all_timers();
    if (auto* t = timer("VanFightStart")) {
        // Clears a pause left on this timer, which would hold the countdown after the start.
        t->set_paused(false);
        t->start();
    }
    van_timer_started = true;
}

// Prepares the arena; the Van himself comes after TimeBeforeVanSpawn. Setting both item limits to
// zero stops new bombs and underpants, and the paused GameSpeedTimer runs on only in
// _on_FullVanFightStopTimer_timeout.
void Run::start_van_fight() {
    auto& g = G();
    if (!g.WAS_VAN_DEFEATED) target_deaths_q = VAN_FIGHT_DEATHS_BEFORE_AD;
    if (auto* t = timer("GameSpeedTimer")) t->set_paused(true);
    g.VAN_FIGHT_STARTED = true;
    engine::Report::get().milestone("van_fight_started");
    if (player_) player_->reset_and_stop_hp_timer();
    underpants_max_quantity = 0;
    bombs_max_quantity = 0;
    if (gui_) gui_->pause_X2_timer();
    pause_golden();
    if (auto* t = timer("TimeBeforeVanSpawn")) t->start(3.0);
    set_x2_icon_opacity(0.0f);
    if (!van_music_set)
        SOUNDS().music_smooth_change(g.WAS_VAN_FIRST_DIALOG_SHOWED ? "van_fight" : "van_dialog");
}

void Run::set_x2_icon_opacity(float alpha) {
    if (!gui_) return;
    if (auto* icon = gui_->X2Icon()) icon->modulate.a = alpha;
}

// Puts a copy of the template into the run, so the template remains for later fights.
void Run::spawn_van() {
    if (!van_template_) return;
    reset_event_shield_q();
    if (player_) player_->disable_teleporting();
    if (camera_) camera_->zoom_out();
    auto van = van_template_->duplicate();
    // _on_DialogSystem_dialog_end looks the Van up by this name, so the two must change together.
    van->set_name("VanTesting");
    static_cast<engine::Node2D*>(van.get())->position = van_template_->set_glob_pos();
    // The move hands the copy to the scene tree and empties the local pointer, so name and
    // position have to be set before it.
    add_child(std::move(van));
    if (background_) background_->van_fight_color_mode();
    energy_barrier_visibility_control(true);
}

// Before the first dialog has been seen, this asks for the dialog position;
// _on_Player_dialog_pos_setted then starts the dialog. In later fights it does nothing.
void Run::_on_VanTesting_spawned() {
    auto& g = G();
    if (g.WAS_VAN_FIRST_DIALOG_SHOWED) return;
    g.VAN_DIALOG_STARTED = true;
    set_dialog_pos.emit();
}

// The first dialog's end lets the Van attack and saves that it was seen; the second sends him
// away. The joystick starts again after a dialog of either name.
void Run::_on_DialogSystem_dialog_end(const std::string& dialog_name) {
    auto& g = G();
    auto* van = get_node<VanFight>("VanTesting");
    if (dialog_name == "first_dialog") {
        if (van) van->set_new_attack_properties();
        g.WAS_VAN_FIRST_DIALOG_SHOWED = true;
        g.save_all();
    } else if (dialog_name == "second_dialog") {
        if (van) van->van_get_out();
        if (player_) player_->block_controls_after_first_fight = true;
    }
    if (auto* knob = dynamic_cast<JoystickKnob*>(get_tree()->root()->find_child("JoystickKnob")))
        knob->start();
}

void Run::_on_VanTesting_defeated() {
    if (G().IS_PLAYER_DEAD || G().WAS_VAN_SECOND_DIALOG_SHOWED) return;
    start_dialog.emit("second_dialog");
    // The answer to this signal may reach _on_Player_dialog_pos_setted, whose check of the first
    // dialog's flag keeps it from starting that dialog again.
    set_dialog_pos.emit();
}

// First half of the ending; the rest follows 1.5 seconds later. WAS_VAN_DEFEATED still tells of
// earlier fights here, because a first victory sets it in that second half.
void Run::stop_van_fight() {
    auto& g = G();
    if (!g.WAS_VAN_DEFEATED) target_deaths_q = NORMAL_DEATHS_BEFORE_AD;
    g.VAN_FIGHT_STARTED = false;
    count_statistic(g.TOTAL_VANS);
    underpants_max_quantity = g.UNDERPANTS_MAX_Q;
    // After a first victory these stay as the fight left them, since the run goes on to the end
    // game and not back to normal play.
    if (g.WAS_VAN_DEFEATED) {
        bombs_max_quantity = BOMBS_MAX_Q;
        if (gui_) gui_->play_X2_timer();
        set_x2_icon_opacity(x2_icon_alpha_);
        if (camera_) camera_->zoom_in();
    }
    if (background_) background_->normal_color_mode();
    if (player_) player_->enable_teleporting();
    if (auto* t = timer("FullVanFightStopTimer")) t->start(1.5);
    energy_barrier_visibility_control(false);
    van_timer_started = false;
    events_q = 0;
}

void Run::_on_FullVanFightStopTimer_timeout() {
    auto& g = G();
    for (const char* name : {"GameSpeedTimer", "GoldenSpawnTime"})
        if (auto* t = timer(name)) t->set_paused(false);
    // Taken before WAS_VAN_DEFEATED is set below, so that the later branches agree on whether this
    // was the first win.
    const bool first_victory = !g.WAS_VAN_DEFEATED;
    if (!g.IS_PLAYER_DEAD) {
        start_timers_delay();
        add_points(VanFightPoints);
        check_used_shields_q("BOSS_WITHOUT_SHIELD");
        if (first_victory) {
            show_note_notify.emit();
            interim_save();
        }
    }
    if (!g.FLEX_EFFECT_STARTED && !g.BOMB_INVASION_STARTED && !first_victory) {
        if (player_) player_->start_hp_timer();
        if (gui_) gui_->play_X2_timer();
        SOUNDS().music_smooth_change(SOUNDS().get_rnd_music());
    }
    if (first_victory && !g.IS_PLAYER_DEAD) {
        // Connected before the emit so that the HUD hears it, and for one call, so a later emit
        // does not run the handler twice.
        if (gui_) endgame.connect(gui_, &RunHud::_on_Main_endgame, engine::k_connect_one_shot);
        endgame.emit();
        g.WAS_VAN_DEFEATED = true;
        if (camera_) {
            camera_->zoom_in_value = 0.5f;
            camera_->zoom_in();
        }
        SOUNDS().set_muffling(true, false);
    }
}

void Run::connect_dialog() {
    auto* dialog = get_node<DialogSystem>("GUI/DialogSystemLayer/DialogSystem");
    if (!dialog) return;
    // The dialog connects its own events to the run; the run only asks it to start.
    start_dialog.connect(dialog, &DialogSystem::start_dialog);
}

void Run::_on_Player_dialog_pos_setted() {
    auto& g = G();
    if (g.WAS_VAN_FIRST_DIALOG_SHOWED) return;
    g.VAN_DIALOG_STARTED = true;
    start_dialog.emit("first_dialog");
}

// Does nothing outside golden mode. Otherwise it holds the golden spawn timer, keeping its
// remaining time, and stops the HP drain until resume_golden.
void Run::pause_golden() {
    if (G().GAME_MODE != "GOLDEN") return;
    if (auto* t = timer("GoldenSpawnTime")) t->set_paused(true);
    if (player_) player_->reset_and_stop_hp_timer();
}

void Run::resume_golden() {
    auto& g = G();
    if (g.GAME_MODE != "GOLDEN") return;
    if (auto* t = timer("GoldenSpawnTime")) t->set_paused(false);
    // A boss fight or flex effect stops the HP timer for itself, so the end of a timed event must
    // not restart it under them.
    if (!g.VAN_FIGHT_STARTED && !g.FLEX_EFFECT_STARTED && player_) player_->start_hp_timer();
}

}  // namespace quorvel
