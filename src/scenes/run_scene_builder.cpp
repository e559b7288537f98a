/*
 * Puts a whole run together under one Run node and registers a factory for it with the scene tree.
 * build_run_scene sets the tuning values, adds the children, fills the interface's layers, creates
 * the timers and then hands over the spawner and van templates through setters. The run aids are
 * read during the build, so a later change to them does not by itself reach this run's
 * invulnerable flag or add a pilot. The factory makes sure that a game mode is set before it
 * builds.
 */
#include "scenes/run_scene_builder.hpp"

#include "app/run_aids.hpp"
#include "boss/van_fight.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "hud/dialog_system.hpp"
#include "hud/run_hud.hpp"
#include "items/energy_barrier.hpp"
#include "items/item_spawner.hpp"
#include "items/laser_divider.hpp"
#include "player/player.hpp"
#include "run/ad_slot.hpp"
#include "run/pilot.hpp"
#include "run/run.hpp"
#include "scenes/background_builder.hpp"
#include "scenes/compliments_builder.hpp"
#include "scenes/dialog_builder.hpp"
#include "scenes/energy_barrier_builder.hpp"
#include "scenes/focus_builder.hpp"
#include "scenes/gui_builder.hpp"
#include "scenes/items_builder.hpp"
#include "scenes/laser_builder.hpp"
#include "scenes/notifies_builder.hpp"
#include "scenes/player_builder.hpp"
#include "scenes/run_camera_builder.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/training_builder.hpp"
#include "scenes/van_builder.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"

namespace {

engine::Timer* add_timer(quorvel::Run& main, const char* name, double wait, bool one_shot) {
    auto* t = main.make_child<engine::Timer>(name);
    t->wait_time = wait;
    t->one_shot = one_shot;
    return t;
}

// Only SetNewItem starts by itself; the others are just set up here. SetNewItem, GameSpeedTimer
// and GoldenSpawnTime repeat, while the rest fire once per start.
void add_timers(quorvel::Run& main, const RunSceneLayout& l) {
    add_timer(main, "SetNewItem", l.set_new_item_period, false)->autostart = true;
    add_timer(main, "UnderpantsPickUpTimer", 0.75, true);
    add_timer(main, "GameSpeedTimer", 10.0, false);
    add_timer(main, "GoldenSpawnTime", l.golden_spawn_period, false);
    add_timer(main, "StartAllTimers", l.start_all_timers_wait, true);
    // Each event has a timer of its own, so the three can be started and stopped separately
    // although they share the same 30 seconds here.
    for (const char* name : {"LaserDividerStartTimer", "BombInvasionStartTimer", "RocketRushStartTimer"})
        add_timer(main, name, 30.0, true);
    add_timer(main, "InvasionTimeTimer", 10.0, true);
    add_timer(main, "FullInvasionStopTimer", l.full_invasion_stop_wait, true);
    add_timer(main, "RocketRushDelays", l.rocket_rush_delay, true);
    // The steady part of the flex effect and its blinking have separate timers. The steady length
    // also goes to FLEX_EFFECT_TIME in set_tuning, so both must keep coming from the same layout
    // value.
    add_timer(main, "FlexEffectTimer", l.flex_effect_time, true);
    add_timer(main, "FlexEffectBlinkingTimer", l.flex_blinking_period, true);
    add_timer(main, "VanFightStart", l.van_fight_start_wait, true);
    add_timer(main, "TimeBeforeVanSpawn", 3.0, true);
    add_timer(main, "FullVanFightStopTimer", 1.5, true);
    add_timer(main, "TimeAfterDeath", 0.33, true);
    add_timer(main, "PlayerHpTimerStartTimer", l.player_hp_timer_start_wait, true);
    add_timer(main, "StartTimersAfterVan", l.start_timers_after_van_wait, true);
}

void set_tuning(quorvel::Run& main, const RunSceneLayout& l) {
    main.HP_PER_UNDERPANTS = l.hp_per_underpants;
    main.ALMOST_DEAD_POINTS = l.almost_dead_points;
    main.BONUSES_MAX_Q = l.bonuses_max_q;
    main.FLEX_EFFECT_UND_Q = l.flex_effect_und_q;
    main.FLEX_EFFECT_TIME = l.flex_effect_time;
    main.INVASION_PLAYER_SPEED = l.invasion_player_speed;
    main.VanFightPoints = l.van_fight_points;
    main.EVENTS_FOR_VAN_Q = l.events_for_van_q;
    main.NORMAL_DEATHS_BEFORE_AD = l.normal_deaths_before_ad;
    main.VAN_FIGHT_DEATHS_BEFORE_AD = l.van_fight_deaths_before_ad;
    // These factors scale the health drain while their event runs: at 0.5 the player loses health
    // half as fast as usual.
    main.BOMB_INVASION_HP_MULT = l.bomb_invasion_hp_mult;
    main.ROCKET_RUSH_HP_MULT = l.rocket_rush_hp_mult;
    main.LASER_DIVIDER_HP_MULT = l.laser_divider_hp_mult;
}

}  // namespace

std::unique_ptr<quorvel::Run> build_run_scene(const RunSceneLayout& layout) {
    // Class Run on the node "Main", the name the scene, paths and scripts use.
    auto main = std::make_unique<quorvel::Run>();
    set_tuning(*main, layout);
    main->add(build_background());
    main->add(build_item_catalogue());
    auto* player = main->add(build_player());
    // The camera hangs below the player, so it is carried along without any code here that copies
    // positions.
    player->add(build_run_camera());
    player->invulnerable = run_aids().invulnerable;
    main->add(build_laser_divider());
    main->add(build_energy_barrier());
    auto* gui = main->add(build_gui());
    // The three layers belong to the interface, so it has to be built before the compliments, the
    // notifications and the dialogs can be placed in them.
    gui->compliments_layer()->add(build_compliments());
    gui->notify_layer()->add(build_notifies_field());
    gui->dialog_layer()->add(build_dialog_system());
    auto* training_layer = main->make_child<engine::CanvasLayer>("TrainingLayer");
    training_layer->layer = 20;
    // Keeps the training running while the rest of the tree is paused.
    training_layer->set_pause_mode(engine::PauseMode::Process);
    // The layer stays empty until the run calls this, and each call builds and adds a new
    // training. The captured pointer is borrowed: the layer is a child of the same run that holds
    // the callback.
    main->start_training = [training_layer] { training_layer->add_child(build_training()); };
    main->make_child<quorvel::AdSlot>(quorvel::AdSlot::installed_provider());
    add_timers(*main, layout);
    if (run_aids().autoplay) main->make_child<quorvel::Pilot>();
    // Each variant in this list gets its own template, so a new variant that needs one must be
    // added here too.
    for (auto variant :
         {quorvel::SpawnerVariant::Plain, quorvel::SpawnerVariant::Underpants, quorvel::SpawnerVariant::Bomb})
        main->set_spawner_template(variant, build_item_spawner(variant));
    main->set_van_template(build_van_template());
    // Runs last, so that the nodes added above are already there when it receives the run.
    build_run_focus(*main);
    return main;
}

void register_run_scene(engine::SceneTree& tree) {
    // The lambda runs when the scene is built, not when it is registered, so the test below sees
    // the game mode of that moment.
    tree.register_scene(k_run_scene, [] {
        // A run opened without the menu (a direct start) is a STORY run, set up as the menu would.
        if (quorvel::G().GAME_MODE.empty()) {
            // The mode is written first so that it is in place when set_difficulty runs.
            quorvel::G().GAME_MODE = "STORY";
            quorvel::D().set_difficulty();
        }
        return build_run_scene();
    });
}
