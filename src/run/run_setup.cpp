// Run: set-up, the game start, the item tick, the timers, the game-speed ramp and the per-frame link.

#include <cmath>

#include "audio/sounds.hpp"
#include "background/background_parallax.hpp"
#include "boss/van_fight.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/texture_progress.hpp"
#include "hud/black_screen.hpp"
#include "hud/compliments_system.hpp"
#include "hud/notify_field.hpp"
#include "hud/quick_settings_menu.hpp"
#include "hud/run_camera.hpp"
#include "hud/run_hud.hpp"
#include "items/energy_barrier.hpp"
#include "items/item_catalogue.hpp"
#include "items/item_spawner.hpp"
#include "items/laser.hpp"
#include "items/laser_divider.hpp"
#include "menus/settings.hpp"
#include "player/player.hpp"
#include "run/ad_slot.hpp"
#include "run/run.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
constexpr double k_catch_window = 0.75;         // seconds between chained catches on the reference screen
constexpr double k_catch_window_growth = 0.45;  // how much of a larger screen's extra area widens the window
constexpr int k_interstitial_load_period = 4;   // an interstitial is loaded at set-up every fourth death
}  // namespace

Run::Run() : engine::Node2D("Main") {}

Run::~Run() = default;

// Finds a timer by node name at each call. Callers test the result, so a scene without that timer
// simply skips the step.
engine::Timer* Run::timer(const char* name) const {
    return get_node<engine::Timer>(name);
}

bool Run::boss_at_start() const {
    return boss_at_start_;
}

// Connected in ready() to the settings panel. Each holder is tested because it may be absent, and
// _on_GUI_free_all clears the item catalogue and the van template while the run still exists.
void Run::set_graphics_level(int level) {
    if (item_catalogue_) item_catalogue_->set_particles_q(level);
    if (player_) player_->set_magnet_particles_q(level);
    if (laser_ && laser_->get_laser()) laser_->get_laser()->set_particles_q(level);
    if (van_template_) van_template_->set_particles_q(level);
}

// Prepares the run in a fixed order: nodes are looked up first, signals are connected next so that
// nothing sent during set-up is missed, then the shared state is reset, and only then are the
// caps, the boss or ordinary start and the timers chosen from it. Play itself begins later, in
// _on_GUI_game_started.
void Run::ready() {
    auto& g = G();
    player_ = get_node<Player>("Player");
    gui_ = get_node<RunHud>("GUI");
    item_catalogue_ = get_node<ItemCatalogue>("AllItems");
    // The camera hangs under the player, so without a player there is no camera either.
    camera_ = player_ ? player_->get_node<RunCamera>("Camera2D") : nullptr;
    background_ = get_node<BackgroundParallax>("BackgroundParallax");
    energy_barrier_ = get_node<EnergyBarrier>("EnergyBarrier");
    laser_ = get_node<LaserDivider>("LaserDividerContainer/LaserDivider");
    if (laser_ && laser_->get_laser())
        laser_->get_laser()->laser_disabled.connect(this, &Run::laser_divider_finished);
    if (auto* menu = gui_ ? gui_->get_quick_settings_menu() : nullptr)
        if (auto* settings = dynamic_cast<Settings*>(menu->get_panel("Settings")))
            settings->graphics_level_changed.connect(this, &Run::set_graphics_level);
    // Noted before this run can bank anything; check_mode_unlocks adds the running score to it.
    start_total_score = g.TOTAL_SCORE;

    // 1-3: the advert interval and the interstitial load on the deaths that will show one.
    target_deaths_q = NORMAL_DEATHS_BEFORE_AD;
    SOUNDS().muting_music();
    // Three deaths past a multiple of four means that this run's death will be the next fourth
    // one, for example the 4th or the 8th. Loading now leaves the length of the run for the advert
    // to arrive.
    if (g.DEATHS_QUANTITY % k_interstitial_load_period == 3) {
        if (auto* ads = get_node<AdSlot>("AdSlot")) ads->load_interstitial();
        engine::log_line("!!!loading ad...");
    }
    // 4: a fresh draw sequence each run, unless the whole session runs on a fixed seed.
    // 5: the events.
    connect_player();
    if (gui_) {
        gui_->game_started.connect(this, &Run::_on_GUI_game_started);
        gui_->free_all.connect(this, &Run::_on_GUI_free_all);
        if (auto* black = gui_->get_black_screen())
            black->disabled.connect(this, &Run::_on_BlackScreen_disabled);
    }
    if (auto* compliments = get_node<ComplimentsSystem>("GUI/ComplimentsLayer/ComplimentsSystem"))
        show_compliment.connect(compliments, &ComplimentsSystem::show_compliment);
    if (auto* notices = get_node<NotifyField>("GUI/NotifyLayer/NotifiesField")) {
        show_note_notify.connect(notices, &NotifyField::show_note_notify);
        show_mission_notify.connect(notices, &NotifyField::show_mission_notify);
        show_gamemode_notify.connect(notices, &NotifyField::show_gamemode_notify);
    }
    // One table ties each timer node to its handler. A new timer needs a line here, and the name
    // must match the node's exactly, since the loop below skips a name it cannot find.
    const std::pair<const char*, void (Run::*)()> timer_handlers[] = {
        {"SetNewItem", &Run::_on_SetNewItem_timeout},
        {"GameSpeedTimer", &Run::_on_GameSpeedTimer_timeout},
        {"GoldenSpawnTime", &Run::set_charged_underpants},
        {"StartAllTimers", &Run::start_all_timers},
        {"LaserDividerStartTimer", &Run::_on_LaserDividerStartTimer_timeout},
        {"BombInvasionStartTimer", &Run::_on_BombInvasionStartTimer_timeout},
        {"RocketRushStartTimer", &Run::_on_RocketRushStartTimer_timeout},
        {"InvasionTimeTimer", &Run::_on_InvasionTimeTimer_timeout},
        {"FullInvasionStopTimer", &Run::_on_FullInvasionStopTimer_timeout},
        {"RocketRushDelays", &Run::spawn_rush_rocket},
        {"FlexEffectTimer", &Run::_on_FlexEffectTimer_timeout},
        {"FlexEffectBlinkingTimer", &Run::_on_FlexEffectTimer_timeout},
        {"TimeAfterDeath", &Run::_on_TimeAfterDeath_timeout},
        {"StartTimersAfterVan", &Run::start_timers_delay},
        {"VanFightStart", &Run::start_van_fight},
        {"TimeBeforeVanSpawn", &Run::spawn_van},
        {"FullVanFightStopTimer", &Run::_on_FullVanFightStopTimer_timeout},
    };
    for (const auto& [name, handler] : timer_handlers)
        if (auto* t = timer(name)) t->timeout.connect(this, handler);

    connect_dialog();

    // 6-9: the run state, the player and the interface.
    set_globals();
    // Has to follow set_globals, which refreshes the SCREEN_SIZE used to centre the player and the
    // X2_active_time handed to the HUD below.
    set_properties();
    engine::log_line("Screen size: (" + std::to_string(g.SCREEN_SIZE.x) + ", " +
                     std::to_string(g.SCREEN_SIZE.y) + ")");
    if (gui_) {
        gui_->X2_set(X2_active_time);
        if (auto* ring = gui_->X2Icon()) x2_icon_alpha_ = ring->modulate.a;
    }

    // 10: the caps.
    BOMBS_MAX_Q = g.ENEMIES_MAX_Q;
    // BOMBS_MAX_Q keeps the base value, while bombs_max_quantity is the working cap that
    // set_new_item may raise for a while and then puts back to the base.
    bombs_max_quantity = BOMBS_MAX_Q;
    bonuses_max_quantity = BONUSES_MAX_Q;
    underpants_max_quantity = g.UNDERPANTS_MAX_Q;

    // 11: the boss at start, or the ordinary run (with the training on the very first one).
    SOUNDS().reset_music_props();
    // All three must hold: level 7, a van not yet defeated, and vans allowed. The result is kept
    // because _on_GUI_game_started reads it later to leave the event timers alone in a boss start.
    boss_at_start_ = g.CURRENT_LEVEL == 7 && !g.WAS_VAN_DEFEATED && g.SHOULD_VAN_SPAWN;
    if (boss_at_start_) {
        SOUNDS().play_music(g.WAS_VAN_FIRST_DIALOG_SHOWED ? "van_fight" : "van_dialog");
        van_music_set = true;
        start_van_fight();
    } else {
        set_gamemode_properties();
        // The event timers stay paused through the fade-in and the countdown; start_timers_delay
        // sets them going again after the game starts.
        stop_all_timers();
        // The training is shown only if it has not been seen and a callback for it was given. The
        // tree is then held paused and the gameplay music is not started here. Without a callback
        // the run starts in the ordinary way.
        if (!g.WAS_TRAINING_SHOWED && start_training) {
            start_training();
            get_tree()->set_paused(true);
        } else {
            SOUNDS().play_rnd_gameplay_music();
            SOUNDS().music_on();
        }
    }

    // 12: the catch window grows with the screen, but less than its area does.
    double r = g.get_screen_square_diff();
    // Only the part above 1.0 is scaled down: a screen of twice the reference area gives 1.45, a
    // window of about 1.09 seconds. A smaller screen keeps its full ratio, so 0.8 gives 0.6
    // seconds.
    if (r > 1.0) r = 1.0 + (r - 1.0) * k_catch_window_growth;
    if (auto* t = timer("UnderpantsPickUpTimer")) t->wait_time = r * k_catch_window;

    // 13-15: fade in, tint, camera, speed ramp.
    if (gui_)
        if (auto* black = gui_->get_black_screen()) black->disabling();
    // Comes after set_globals, so the tint is chosen from the fresh run state.
    if (player_) player_->color_sprites_control();
    // The view starts on the player; published now, since a first-run training holds the tree paused.
    if (camera_) {
        camera_->reset_smoothing();
        camera_->publish();
    }
    // A delay of zero or less leaves this timer unstarted, and the speed then stays at the
    // starting value that set_globals gave it.
    if (g.INCREASE_SPEED_DELAY > 0)
        if (auto* t = timer("GameSpeedTimer")) t->start(g.INCREASE_SPEED_DELAY);
    set_process(true);
    set_process_unhandled_input(true);
}

// Routes what the player touches to the handlers that score it or end the run. The last connection
// goes the other way, from the run to the player. Without a player nothing is connected.
void Run::connect_player() {
    if (!player_) return;
    player_->underpants_hit.connect(this, &Run::_on_Player_underpants_hit);
    player_->charged_underpants_hit.connect(this, &Run::_on_Player_charged_underpants_hit);
    player_->X2_hit.connect(this, &Run::_on_Player_X2_hit);
    player_->magnet_hit.connect(this, &Run::_on_Player_magnet_hit);
    player_->shield_hit.connect(this, &Run::_on_Player_shield_hit);
    player_->bomb_hit.connect(this, &Run::_on_Player_bomb_hit);
    player_->van_underpants_hit.connect(this, &Run::_on_Player_van_underpants_hit);
    player_->laser_hit.connect(this, &Run::_on_Player_laser_hit);
    player_->van_wheel_hit.connect(this, &Run::_on_Player_van_wheel_hit);
    player_->dead_signal.connect(this, &Run::_on_Player_dead);
    player_->refresh_bonuses_quantity.connect(this, &Run::refresh_bonuses_quantity);
    player_->dialog_pos_setted.connect(this, &Run::_on_Player_dialog_pos_setted);
    set_dialog_pos.connect(player_, &Player::set_dialog_pos);
}

// The global state outlives a run, so whatever the previous one left behind is cleared here:
// score, event flags, item counts, multiplier and speed. A new per-run value in the global state
// needs its reset here too, or it leaks into the next run.
void Run::set_globals() {
    auto& g = G();
    g.SCREEN_SIZE = engine::Viewport::get().size();
    g.CURRENT_SCORE = 0;
    // Pointers to the flags let one loop clear them all; a list of plain values would only clear
    // copies.
    for (bool* flag : {&g.IS_GAME_STARTED, &g.IS_PLAYER_DEAD, &g.IS_GAME_PAUSED, &g.BOMB_INVASION_STARTED,
                       &g.ROCKET_RUSH_STARTED, &g.LASER_DIVISION_STARTED, &g.FLEX_EFFECT_STARTED,
                       &g.FLEX_EFFECT_COLORED_WHITE, &g.VAN_FIGHT_STARTED, &g.VAN_DIALOG_STARTED})
        *flag = false;
    // The item counts must start from 0, as set_new_item compares them with the caps and leftovers
    // would hold back new items.
    g.BOMBS_QUANTITY = g.BONUSES_QUANTITY = g.UNDERPANTS_QUANTITY = g.ROCKETS_QUANTITY = 0;
    g.SCORE_MULTIPLIER = 1;
    g.LEFT_BORDER_POS_X = 0;
    g.GAME_FLEX_EFFECT_QUANTITY = g.GAME_SHIELDS_USED = g.GAME_MAGNETS_USED = 0;
    g.GAME_SPEED_MULT = g.START_GAME_SPEED_MULT;
    X2_active_time = g.X2_TIMER;
}

// Does nothing unless both the player and the HUD exist, since it passes values from one to the
// other.
void Run::set_properties() {
    if (!player_ || !gui_) return;
    player_->position = G().SCREEN_SIZE * 0.5f;
    gui_->set_hp_timer(player_->get_current_hp());
    refresh_bonuses_quantity();
}

void Run::refresh_bonuses_quantity() {
    if (!player_ || !gui_) return;
    gui_->set_shield_quantity_label(player_->shield_bonus_quantity);
    gui_->set_magnet_quantity_label(player_->magnet_bonus_quantity);
}

// Copies the mode's event settings from the global state into the run. It is called only for an
// ordinary start, not when the boss opens the run.
void Run::set_gamemode_properties() {
    auto& g = G();
    ROCKET_RUSH_ROCKET_QUANTITY = g.RUSH_ROCKET_Q;
    INVASION_BOMB_Q = g.INVASION_BOMB_Q;
    auto* invasion = timer("InvasionTimeTimer");
    auto* full_stop = timer("FullInvasionStopTimer");
    // The invasion lasts for the bombs' spawning time plus one bomb's lifetime, less the wait of
    // the closing timer. With 10, 4 and 1 seconds that makes 13.
    if (invasion && item_catalogue_)
        invasion->wait_time = item_catalogue_->invasion_bomb_spawn_time +
                              item_catalogue_->invasion_bomb_livetime -
                              (full_stop ? full_stop->wait_time : 0.0);
    // This scales the timer's own wait in place, so it must run once per scene: 0.5 seconds at 0.8
    // becomes 0.4, and a second call would make it 0.32.
    if (auto* delays = timer("RocketRushDelays")) delays->wait_time *= g.RUSH_ROCKET_SPAWN_DELAY_MULT;
    LASER_POINTS = g.LASER_POINTS;
    INVASION_POINTS = g.INVASION_POINTS;
    RUSH_POINTS = g.RUSH_POINTS;
    // The laser divider, the bomb invasion and the rocket rush share one range of start times.
    LASER_DIVIDER_START_MIN_TIME = INVASION_START_MIN_TIME = ROCKET_RUSH_MIN_TIME = g.EVENT_START_MIN_TIME;
    LASER_DIVIDER_START_MAX_TIME = INVASION_START_MAX_TIME = ROCKET_RUSH_MAX_TIME = g.EVENT_START_MAX_TIME;
}

// Follows the fade that ready() sets off with disabling(), so the countdown waits for the black
// screen to go.
void Run::_on_BlackScreen_disabled() {
    if (gui_) gui_->set_start_countdown(false);
}

// Begins real play. Until the flag is set here, process() holds the player in the middle of the
// screen. The first item is asked for at once instead of waiting for the next tick of the item
// timer.
void Run::_on_GUI_game_started() {
    auto& g = G();
    if (!boss_at_start_) start_timers_delay();
    count_statistic(g.TOTAL_GAMES);
    g.IS_GAME_STARTED = true;
    engine::Report::get().milestone("game_started");
    set_new_item();
    if (g.GAME_MODE == "GOLDEN")
        if (auto* t = timer("GoldenSpawnTime")) t->start();
    // Starts the run at double points. Both multipliers are doubled together, as in
    // _on_Player_X2_hit, so the HUD shows the same doubling that the score gets.
    if (g.X2_ON_START) {
        mult_for_reset *= 2;
        g.SCORE_MULTIPLIER *= 2;
        if (gui_) gui_->X2_on(mult_for_reset);
    }
}

// The timer may still tick after the death, so the check here is what stops new items.
void Run::_on_SetNewItem_timeout() {
    if (!G().IS_PLAYER_DEAD) set_new_item();
}

// Takes ownership of the template, and a second call for the same variant destroys the earlier
// one. The template itself is not added to the tree here; request_item adds duplicates of it.
void Run::set_spawner_template(SpawnerVariant variant, std::unique_ptr<ItemSpawner> spawner) {
    spawner_templates_[static_cast<int>(variant)] = std::move(spawner);
}

void Run::set_van_template(std::unique_ptr<VanFight> van) {
    van_template_ = std::move(van);
}

// Leaves the wanted type and name in two fields and adds a spawner that picks them up. The fields
// must be set before add_child, and the next request overwrites them. A slot with no template adds
// nothing.
void Run::request_item(const std::string& type, const std::string& name, SpawnerVariant variant) {
    need_item_type = type;
    need_item_name = name;
    // The new spawner asks for the request as soon as it joins the tree, so one spawner per request.
    if (const auto& tpl = spawner_templates_[static_cast<int>(variant)]) add_child(tpl->duplicate());
}

// One tick of the item timer. It can ask for underpants and then for either a bonus or a bomb,
// because the bonus branch returns: bombs get their turn only when the bonuses are at their cap or
// the van dialogue is on. Each request raises its count at once, so the next tick sees the cap
// correctly.
void Run::set_new_item() {
    auto& g = G();
    if (g.UNDERPANTS_QUANTITY < underpants_max_quantity && g.GAME_MODE != "GOLDEN") {
        request_item("Underpants", "Random", SpawnerVariant::Underpants);
        ++g.UNDERPANTS_QUANTITY;
    }
    if (g.BONUSES_QUANTITY < bonuses_max_quantity && !g.VAN_DIALOG_STARTED) {
        std::string name;
        if (!g.VAN_FIGHT_STARTED) {
            static const char* const k_without_shield[] = {"X2", "Magnet"};
            // With shields switched off, the choice is an even draw between the other two bonuses.
            name = g.SHOULD_SHIELDS_SPAWN ? "Random" : k_without_shield[engine::rng().randi() % 2];
        } else if (player_ && player_->shield_bonus_quantity == 0) {
            name = "Shield";
        }
        // The name stays empty in a van fight when the player already holds a shield. Nothing is
        // then requested or counted, but the tick still ends here.
        if (!name.empty()) {
            request_item("Bonuses", name, SpawnerVariant::Plain);
            ++g.BONUSES_QUANTITY;
            engine::log_line("\n\n" + name);
        }
        return;
    }
    bool may_spawn = g.SHOULD_BOMBS_SPAWN || g.SHOULD_ROCKETS_SPAWN ||
                     (g.SHOULD_BOMB_INVASION_SPAWN && g.BOMB_INVASION_STARTED) ||
                     (g.SHOULD_ROCKETS_SPAWN && g.ROCKET_RUSH_STARTED);
    if (g.BOMBS_QUANTITY >= bombs_max_quantity || !may_spawn) return;
    // A value of 1 means no extra enemy. The draw of 0 to 9 is made only while the cap is 1 and
    // the mode allows more, so 0 comes up one time in ten.
    int r = 1;
    if (bombs_max_quantity == 1 && g.CHANCE_TO_SPAWN_MORE_ENEMY)
        r = static_cast<int>(engine::rng().randi() % 10);
    std::string name;
    // Invasion bombs have a count of their own, and this branch leaves the cap as it is.
    if (g.BOMB_INVASION_STARTED && spawned_invasion_bombs_quantity < bombs_max_quantity) {
        name = "Invasion_Bomb";
        ++spawned_invasion_bombs_quantity;
    } else {
        // With both kinds allowed, the chasing bomb is requested by name until DID_ROCKET_APPEARS
        // is set; after that the choice is random.
        if (g.SHOULD_BOMBS_SPAWN && g.SHOULD_ROCKETS_SPAWN)
            name = g.DID_ROCKET_APPEARS ? "Random" : "Chasing_Bomb";
        else if (g.SHOULD_BOMBS_SPAWN)
            name = "Standard_Bomb";
        else
            return;
        // A drawn 0 lifts the cap from 1 to 2, leaving room for one more enemy. On the next pass
        // the cap is no longer 1, so nothing is drawn, r stays 1 and the cap returns to
        // BOMBS_MAX_Q.
        bombs_max_quantity = r == 0 ? 2 : BOMBS_MAX_Q;
    }
    bool bomb_variant = name == "Standard_Bomb" || name == "Invasion_Bomb";
    request_item("Bombs", name, bomb_variant ? SpawnerVariant::Bomb : SpawnerVariant::Plain);
    ++g.BOMBS_QUANTITY;
}

// Fired by GoldenSpawnTime, which the game start sets going in GOLDEN mode, where set_new_item
// makes no underpants. It does not look at the underpants cap.
void Run::set_charged_underpants() {
    request_item("Underpants", "Random", SpawnerVariant::Underpants);
    ++G().UNDERPANTS_QUANTITY;
}

// Pauses the event timers rather than stopping them, so start_all_timers can let them go on.
// Blocking the flex effect also makes catch_underpants treat each catch as unchained.
void Run::stop_all_timers() {
    block_flex_effect = true;
    for (const char* name : {"BombInvasionStartTimer", "VanFightStart", "RocketRushStartTimer",
                             "LaserDividerStartTimer", "StartAllTimers"})
        if (auto* t = timer(name)) t->set_paused(true);
    // An effect already under way keeps its timer running, so that it can still come to its end.
    if (!G().FLEX_EFFECT_STARTED)
        if (auto* t = timer("FlexEffectTimer")) t->set_paused(true);
    engine::log_line("ALL TIMERS ARE STOPPED!");
}

// Undoes stop_all_timers and then schedules the events afresh through start_events_timers. It is
// reached when the StartAllTimers timer runs out.
void Run::start_all_timers() {
    // An event that was still on at the death ends later; it schedules no next one.
    if (!tallies_open()) return;
    block_flex_effect = false;
    for (const char* name : {"BombInvasionStartTimer", "VanFightStart", "RocketRushStartTimer",
                             "LaserDividerStartTimer", "StartAllTimers", "FlexEffectTimer"})
        if (auto* t = timer(name)) t->set_paused(false);
    start_events_timers();
    engine::log_line("ALL TIMERS ARE STARTED!");
}

// Gives the player a pause of EVENTS_DELAY_TIME before events begin, at the game start and again
// after a van. Catches can build up the flex effect at once, without waiting for that delay.
void Run::start_timers_delay() {
    if (G().VAN_FIGHT_STARTED || !tallies_open()) return;
    if (auto* t = timer("StartAllTimers")) {
        // stop_all_timers may have left this timer paused, so the pause is lifted before it
        // starts.
        t->set_paused(false);
        t->start(G().EVENTS_DELAY_TIME);
    }
    block_flex_effect = false;
    if (auto* t = timer("FlexEffectTimer")) t->set_paused(false);
}

// Multiplies the speed at each tick and clamps it, so an overshoot never outlasts this call. From
// 1.0 with a factor of 1.5 and a maximum of 2.0, the ticks give 1.5, then 2.25 cut to 2.0, and the
// third stops the timer.
void Run::_on_GameSpeedTimer_timeout() {
    auto& g = G();
    if (g.GAME_SPEED_MULT < g.MAX_GAME_SPEED_MULT) {
        g.GAME_SPEED_MULT *= g.INCREASE_SPEED_MULT;
    } else if (auto* t = timer("GameSpeedTimer")) {
        t->stop();
    }
    engine::log_line("GAME SPEED: " + std::to_string(g.GAME_SPEED_MULT));
    g.GAME_SPEED_MULT = std::clamp(g.GAME_SPEED_MULT, g.START_GAME_SPEED_MULT, g.MAX_GAME_SPEED_MULT);
}

// Before the start the player is put back in the centre at every frame, so nothing can move them
// during the countdown. Afterwards the health bar is refreshed from the player at every frame.
void Run::process(double) {
    auto& g = G();
    if (!player_ || !gui_) return;
    if (!g.IS_GAME_STARTED) {
        player_->position = g.SCREEN_SIZE * 0.5f;
        return;
    }
    gui_->set_healthbar_value(player_->get_current_hp());
}

void Run::unhandled_input(const engine::InputEvent& event) {
    // This test is what makes the cast below valid, as only key events have that type.
    if (event.kind != engine::InputKind::Key) return;
    const auto& key = static_cast<const engine::InputEventKey&>(event);
    // Repeats from a held key are dropped, so holding the shield or magnet key spends no more than
    // one press.
    if (!key.pressed || key.echo || !gui_) return;
    // R waits for the run to be live: during the fade-in and the countdown there is nothing to restart.
    if (key.key == "R" && G().IS_GAME_STARTED && !G().IS_PLAYER_DEAD) {
        gui_->restart();
    } else if (key.key == "Escape") {
        gui_->go_to_main_menu();
    } else if (key.key == "K" && player_) {
        player_->kill();
    } else if (key.key == "Pad A" || key.key == "Pad Right Trigger" || key.key == "Space") {
        gui_->_on_ShieldButton_pressed();
    } else if (key.key == "Pad B" || key.key == "Pad Left Trigger" || key.key == "M") {
        gui_->_on_MagnetButton_pressed();
    } else if (key.key == "Pad Start" || key.key == "P") {
        gui_->_on_PauseButton_pressed();
        get_tree()->set_input_as_handled();  // the panel that now opens must not take it as its resume
    }
}

// Pauses the game when the window loses focus or the system asks to go back. It leaves alone a
// game already paused, a first run whose training has not been shown, and a dead player.
void Run::notification(engine::Notification what) {
    if (what != engine::Notification::FocusOut && what != engine::Notification::GoBackRequest) return;
    auto& g = G();
    if (!g.IS_GAME_PAUSED && g.WAS_TRAINING_SHOWED && !g.IS_PLAYER_DEAD && gui_) gui_->pause_control();
}

// Lets go of what new items are built from. The catalogue pointer is cleared at once because
// queue_free destroys the node later, and the null tests elsewhere rely on it. With the templates
// gone, request_item adds nothing more.
void Run::_on_GUI_free_all() {
    if (item_catalogue_) item_catalogue_->queue_free();
    item_catalogue_ = nullptr;
    for (auto& tpl : spawner_templates_) tpl.reset();
    van_template_.reset();
}

}  // namespace quorvel
