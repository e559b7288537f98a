// Run: points, health from catches, bonuses, hazards, missions, level-ups, mode unlocks and the end of a
// run.

#include "audio/sounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/report.hpp"
#include "engine/physics/area_2d.hpp"
#include "hud/run_hud.hpp"
#include "items/item_spawner.hpp"
#include "player/player.hpp"
#include "run/ad_slot.hpp"
#include "run/run.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
constexpr double k_almost_dead_share = 0.1;  // health bar share at or below which a catch earns extra points
// Modes are tested in this order, so when one score crosses several thresholds at once, they open
// and are announced in this order.
const char* const k_unlock_order[] = {"EVENTS", "GOLDEN", "CHILL"};

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Names a catch passes on many times a run, made once: each would be a new string at every catch.
const std::string k_pick_up_sound = "Underpants_Pick_Up";
const std::string k_points_without_boosters = "POINTS_WITHOUT_BOOSTERS";

}  // namespace

// Adds `value` as given: SCORE_MULTIPLIER is not applied here, so a caller that wants it
// multiplies first, as add_points_for_underpants does. The score is raised before anything else
// because the note, mission and unlock checks below all read CURRENT_SCORE.
void Run::add_points(int value) {
    if (!tallies_open()) return;
    auto& g = G();
    g.CURRENT_SCORE = GlobalState::saturated_add(g.CURRENT_SCORE, value);
    if (gui_) gui_->add_points(value);
    if (g.GAME_MODE == "STORY") check_for_note();
    // This mission counts only while neither bonus has been used in the run; set_globals puts both
    // counters back to 0 for the next one.
    if (g.GAME_SHIELDS_USED == 0 && g.GAME_MAGNETS_USED == 0)
        check_is_mission_done(k_points_without_boosters);
    for (const char* m : {"POINTS_1", "POINTS_2", "POINTS_3"}) check_is_mission_done(m);
    // Whole hundreds are compared, not points: going from 95 to 103 gives 1 > 0 and a compliment,
    // while 103 to 199 gives 1 > 1 and none. A jump over several hundreds still earns a single
    // compliment.
    if (g.CURRENT_SCORE >= 100 && g.CURRENT_SCORE / 100 > old_compliment_points / 100) {
        show_compliment.emit("100_points", 0);
        old_compliment_points = g.CURRENT_SCORE;
    }
    check_mode_unlocks();
}

void Run::check_mode_unlocks() {
    auto& g = G();
    for (const char* mode : k_unlock_order) {
        bool opened = false;
        for (const auto& m : g.OPENED_GAMEMODES)
            if (m.is_string() && m.get<std::string>() == mode) opened = true;
        // The key is checked before the subscript below, so a mode without a threshold is passed
        // over.
        if (opened || !g.GAMEMODES_BY_POINTS.contains(mode)) continue;
        // The sum is made in 64 bits, so two large ints cannot overflow. It uses the total taken
        // in ready(), not the live TOTAL_SCORE, which would count this run twice once the score is
        // banked.
        if (static_cast<std::int64_t>(g.CURRENT_SCORE) + start_total_score >=
            g.GAMEMODES_BY_POINTS[mode].get<int>()) {
            // Being in this list is also what keeps the mode from being announced again at the
            // next points.
            g.OPENED_GAMEMODES.push_back(mode);
            engine::Report::get().milestone("mode_opened", mode);
            show_gamemode_notify.emit();
        }
    }
}

// Raises the level once the banked total plus this run's score reaches NEXT_LEVEL_POINTS; -1 there
// turns the check off. With a total of 900 and a goal of 1000, the level rises when the run
// reaches 100 points.
void Run::check_for_note() {
    auto& g = G();
    if (g.IS_PLAYER_DEAD || g.NEXT_LEVEL_POINTS == -1 ||
        static_cast<std::int64_t>(g.CURRENT_SCORE) + g.TOTAL_SCORE < g.NEXT_LEVEL_POINTS)
        return;
    engine::log_line("Showing note...");
    // This tests the level being left, since set_new_level comes after it. Leaving level 1 or 6
    // shows no note, but the level still goes up.
    if (g.CURRENT_LEVEL != 1 && g.CURRENT_LEVEL != 6) {
        show_note_notify.emit();
        g.save_all();
    }
    set_new_level();
}

// Lends the run's score to TOTAL_SCORE just long enough to work out the level and save, then takes
// it back, because add_cash_and_save_score adds the whole score at death. A total of 900 with 100
// points is saved as 1000 and returns to 900; dying at 150 then banks 1050.
void Run::set_new_level() {
    auto& g = G();
    engine::log_line("NEW LEVEL!");
    const int total = g.TOTAL_SCORE;
    g.TOTAL_SCORE = GlobalState::saturated_add(total, g.CURRENT_SCORE);
    g.set_levels_and_points();
    g.save_all();
    g.TOTAL_SCORE = total;
    engine::Report::get().milestone("level_up", std::to_string(g.CURRENT_LEVEL));
    D().set_difficulty();
    if (player_) player_->set_new_livitime();
    if (gui_) gui_->set_hp_max_value();
}

// Completes a mission whose goal is met. Its Target names a field of the global state and its
// Quantity is the value that field must reach. An unknown or finished mission, or a target that is
// neither number nor boolean, changes nothing, so callers may ask as often as they like.
void Run::check_is_mission_done(const std::string& mission_name) {
    if (!tallies_open()) return;
    auto& g = G();
    // A lookup by find: the subscript copies the name into a new string first.
    auto found = g.MISSIONS_LIST.find(mission_name);
    if (found == g.MISSIONS_LIST.end()) return;
    auto& mission = *found;
    if (mission.value("Is_Done", false)) return;
    auto target = g.get(mission.value("Target", ""));
    if (!target.is_number() && !target.is_boolean()) return;
    // A boolean counts as 1 or 0, so a flag that is set meets a Quantity of 1.
    double reached = target.is_boolean() ? (target.get<bool>() ? 1.0 : 0.0) : target.get<double>();
    if (reached < mission.value("Quantity", 0.0)) return;
    // `mission` refers into MISSIONS_LIST, so this marks the stored entry, and the early return
    // above then keeps the reward from being paid twice.
    mission["Is_Done"] = true;
    g.CASH = GlobalState::saturated_add(g.CASH, mission.value("Reward", 0));
    engine::Report::get().milestone("mission_done", mission_name);
    show_mission_notify.emit();
}

void Run::count_statistic(int& counter) {
    if (tallies_open()) GlobalState::count_one(counter);
}

// Rewards getting through an event without using a shield: the count must still equal the one
// reset_event_shield_q noted, and the player must be alive.
void Run::check_used_shields_q(const std::string& mission_name) {
    auto& g = G();
    if (g.GAME_SHIELDS_USED != shields_used_before_event || g.IS_PLAYER_DEAD) return;
    if (!g.MISSIONS_LIST.contains(mission_name)) return;
    const auto& mission = g.MISSIONS_LIST[mission_name];
    // The target field is set to the very Quantity the mission asks for, so the comparison in
    // check_is_mission_done passes.
    g.set(mission.value("Target", ""), mission.value("Quantity", 1));
    check_is_mission_done(mission_name);
}

// Must run as an event begins; otherwise check_used_shields_q compares with an older count and
// shields used before the event would spoil it.
void Run::reset_event_shield_q() {
    shields_used_before_event = G().GAME_SHIELDS_USED;
}

void Run::add_hp(engine::Area2D* area) {
    double amount = HP_PER_UNDERPANTS;
    if (contains(area->get_name(), "ChargedUnderpants")) amount *= 2;
    int mult = G().SCORE_MULTIPLIER;
    // Integer division: a multiplier of 2 adds nothing, 4 adds 1 and 20 adds 5. It comes after the
    // doubling, so a charged catch does not double this part.
    if (mult != 1) amount += mult / 4;
    if (player_) player_->add_hp(amount);
}

// The area is the touching part of an item and its parent is the spawner that removes it; with any
// other parent nothing is deleted.
void Run::delete_caught(engine::Area2D* area, bool particles) {
    if (auto* spawner = dynamic_cast<ItemSpawner*>(area->get_parent()))
        spawner->delete_item(particles, false);
}

void Run::catch_underpants(engine::Area2D* area) {
    auto& g = G();
    SOUNDS().play_effect(k_pick_up_sound);
    auto* window = timer("UnderpantsPickUpTimer");
    // A catch is chained while the timer started by the previous catch still runs. Blocked flex
    // effects, an active magnet or a level below 1 break the chain and send the pitch back to 1.0.
    bool chained = window && !window->is_stopped() && !block_flex_effect &&
                   !(player_ && player_->is_magnet_active) && g.CURRENT_LEVEL >= 1;
    if (chained) {
        flex_effect_pitch += 0.1;
        // The pitch doubles as the chain counter. With FLEX_EFFECT_UND_Q at 5 the bound is 1.5,
        // met at the fifth chained catch; the 1e-9 absorbs the rounding error of adding 0.1
        // repeatedly.
        if (flex_effect_pitch >= 1.0 + FLEX_EFFECT_UND_Q / 10.0 - 1e-9) flex_effect_on();
    } else {
        flex_effect_pitch = 1.0;
    }
    SOUNDS().change_effect_pitch(k_pick_up_sound, flex_effect_pitch, flex_effect_pitch, 0.0);
    // Restarted only after the test above; started earlier, it would make every catch look
    // chained.
    if (window) window->start();
    add_hp(area);
    delete_caught(area, false);
}

void Run::add_points_for_underpants(bool is_charged) {
    auto& g = G();
    int points = is_charged ? g.CHARGED_UNDERPANTS_POINTS : 1;
    if (is_charged && g.GAME_MODE != "GOLDEN")
        show_compliment.emit("charged_catch", g.CHARGED_UNDERPANTS_POINTS * g.SCORE_MULTIPLIER);
    // The HUD's bar is read, not the player's health; process() copies one into the other. With a
    // maximum of 50, the extra points come at 5 or less.
    if (gui_ && gui_->health_bar_value() <= gui_->health_bar_max() * k_almost_dead_share) {
        points += ALMOST_DEAD_POINTS;
        show_compliment.emit("almost_dead", ALMOST_DEAD_POINTS * g.SCORE_MULTIPLIER);
    }
    add_points(points * g.SCORE_MULTIPLIER);
}

void Run::_on_Player_underpants_hit(engine::Area2D* area) {
    catch_underpants(area);
    add_points_for_underpants(false);
}

void Run::_on_Player_charged_underpants_hit(engine::Area2D* area) {
    catch_underpants(area);
    add_points_for_underpants(true);
}

void Run::_on_Player_X2_hit(engine::Area2D* area) {
    auto& g = G();
    SOUNDS().play_effect("Bonus_Pick_Up");
    mult_for_reset *= 2;
    g.SCORE_MULTIPLIER *= 2;
    // Two doublings take a multiplier of 1 to 4, and one of 10 to 40; both count as the same
    // achievement. One doubling of 10 gives the 20 tested below.
    if (g.SCORE_MULTIPLIER == 4 || g.SCORE_MULTIPLIER == 40) {
        g.ACH_4X = 1;
        check_is_mission_done("GET_4X");
    }
    if (g.SCORE_MULTIPLIER == 20) {
        g.ACH_4X_PLUS_FLEX_EFFECT = 1;
        check_is_mission_done("4X_PLUS_FLEX_EFFECT");
    }
    delete_caught(area, false);
    if (gui_) gui_->X2_on(mult_for_reset);
}

void Run::_on_Player_magnet_hit(engine::Area2D* area) {
    SOUNDS().play_effect("Bonus_Pick_Up");
    if (player_) {
        ++player_->magnet_bonus_quantity;
        if (gui_) gui_->set_magnet_quantity_label(player_->magnet_bonus_quantity);
    }
    delete_caught(area, false);
    count_statistic(G().TOTAL_MAGNETS);
}

void Run::_on_Player_shield_hit(engine::Area2D* area) {
    SOUNDS().play_effect("Bonus_Pick_Up");
    if (player_) {
        ++player_->shield_bonus_quantity;
        if (gui_) gui_->set_shield_quantity_label(player_->shield_bonus_quantity);
    }
    delete_caught(area, false);
    count_statistic(G().TOTAL_SHIELDS);
}

void Run::_on_Player_bomb_hit(engine::Area2D* area) {
    // Copied before delete_caught, so the remarks below do not need the area any more.
    std::string name = area->get_name();
    delete_caught(area, true);
    if (!G().FLEX_EFFECT_STARTED) {
        // Set before dead(), because _on_Player_dead picks its sound by this flag. That handler
        // plays the explosion, hence the return.
        dead_from_bomb = true;
        if (player_) player_->dead();
        return;
    }
    // Both remarks draw from the same texts; the crossed names are the game's own.
    if (contains(name, "Bomb"))
        show_compliment.emit("rocket_destroyed_in_flex_effect", 0);
    else if (contains(name, "Rocket"))
        show_compliment.emit("bomb_destroyed_in_flex_effect", 0);
    SOUNDS().play_effect("bomb_explosion");
}

void Run::_on_Player_van_underpants_hit(engine::Area2D* area) {
    if (player_) player_->dead();
    area->queue_free();  // the projectile is the touching area itself
}

void Run::_on_Player_laser_hit() {
    if (player_) player_->dead();
}

void Run::_on_Player_van_wheel_hit() {
    if (!player_) return;
    if (!player_->is_shield_active)
        player_->dead();
    else
        player_->is_inside_van = true;
}

void Run::_on_Player_dead() {
    auto& g = G();
    update_leaderboard.emit();
    // Needs a final score of exactly 69. It comes before add_cash_and_save_score, so the save made
    // there includes the mission and its reward.
    if (g.CURRENT_SCORE == 69 && g.ACH_NICE == 0) {
        g.ACH_NICE = 1;
        check_is_mission_done("NICE");
    }
    ++g.DEATHS_QUANTITY;
    count_statistic(g.TOTAL_DEATHS);
    // The check on target_deaths_q also prevents a division by zero. With a target of 4, deaths 4,
    // 8 and 12 show an advert.
    should_show_ad = g.DEATHS_QUANTITY > 0 && target_deaths_q > 0 && g.DEATHS_QUANTITY % target_deaths_q == 0;
    engine::Report::get().milestone("dead");
    add_cash_and_save_score();
    const std::string cash = "Cash = " + std::to_string(g.CASH);
    const std::string score = "Score = " + std::to_string(g.CURRENT_SCORE);
    for (const auto& line : {cash, score, std::string("-----------------"), cash, score})
        engine::log_line(line);
    for (const char* name : {"VanFightStart", "InvasionTimeTimer"})
        if (auto* t = timer(name)) t->stop();
    stop_all_timers();
    if (auto* t = timer("TimeAfterDeath")) t->start(0.33);
    SOUNDS().play_effect(dead_from_bomb ? "bomb_explosion" : "Player_Explosion");
    if (gui_) gui_->refresh_leaderboard_panel();
}

// Banks the run once, however often it is called. The score becomes cash one for one in every
// mode, but joins TOTAL_SCORE only in STORY. The flag also tells interim_save that the score is
// already in the total.
void Run::add_cash_and_save_score() {
    if (is_score_saved) return;
    auto& g = G();
    if (g.GAME_MODE == "STORY") g.TOTAL_SCORE = GlobalState::saturated_add(g.TOTAL_SCORE, g.CURRENT_SCORE);
    g.CASH = GlobalState::saturated_add(g.CASH, g.CURRENT_SCORE);
    g.HIGH_SCORE = std::max(g.HIGH_SCORE, g.CURRENT_SCORE);
    g.save_all();
    is_score_saved = true;
    engine::Report::get().milestone("score_banked", std::to_string(g.CURRENT_SCORE));
}

void Run::_on_TimeAfterDeath_timeout() {
    if (should_show_ad) {
        if (auto* ads = get_node<AdSlot>("AdSlot")) ads->show_interstitial();
        engine::log_line("attempting to show ad...");
    }
    if (gui_) {
        gui_->set_highscore_label();
        gui_->hide_elements();
        gui_->show_level_progress();
    }
    // This timer is not among those halted at the death, so it is stopped here.
    if (auto* t = timer("GoldenSpawnTime")) t->stop();
}

// Saves as if the run had ended now, without ending it: a total of 500 with 40 points is written
// as 540, then memory goes back to 500 so the final banking does not add the 40 twice.
void Run::interim_save() {
    auto& g = G();
    // Only a live STORY run's score belongs in the total; once banked it is there already.
    int running = g.GAME_MODE == "STORY" && !is_score_saved ? g.CURRENT_SCORE : 0;
    const int total = g.TOTAL_SCORE;
    g.TOTAL_SCORE = GlobalState::saturated_add(total, running);
    g.save_all();
    g.TOTAL_SCORE = total;
}

// Pays nothing while a bomb invasion is on, and passes the points on without the score multiplier.
void Run::add_points_for_standard_bomb() {
    if (!G().BOMB_INVASION_STARTED) add_points(G().BOMB_POINTS);
}

void Run::add_points_for_chasing_bomb() {
    if (!G().BOMB_INVASION_STARTED) add_points(G().ROCKET_POINTS);
}

}  // namespace quorvel
