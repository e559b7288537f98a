// The attack chain of the Van fight: attacks, volleys and shots, the wait for the last projectile, the
// lunges.

#include <algorithm>
#include <cstdio>

#include "boss/van.hpp"
#include "boss/van_fight.hpp"
#include "boss/van_underpants.hpp"
#include "boss/van_wheel.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/physics/path_2d.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
// Marks projectiles that are formed but not yet fired. van_get_out() spells out the same text, so
// the two must change together.
constexpr const char* k_to_shoot = "VanUnderpantsToShoot";
}  // namespace

// Copies the row into the public fields, because projectiles read the current attack from there.
// The flag is set before the index is checked, so the Van starts following even when the table is
// empty. A curve name that is not found leaves the previous curve in place.
void VanFight::set_new_attack_properties() {
    if (is_leaving_) return;
    was_first_dialog_showed = true;
    if (attack_num < 0 || attack_num >= static_cast<int>(ATTACKS_LIST.size())) return;
    const auto& [key, attack] = ATTACKS_LIST[static_cast<size_t>(attack_num)];
    attack_type = key;
    underpants_speed = attack.Speed;
    time_before_first_shot = attack.Time_Before_First_Shot;
    underpants_per_shot = attack.Underpants_Per_Shot;
    underpants_per_spawn = attack.Underpants_Per_Spawn;
    total_underpants_q = attack.Total_Underpants_Q;
    accuracity = attack.Accuracity;
    time_between_shots = attack.Time_Between_Shots;
    time_for_next_spawn = attack.Time_For_Next_Spawn;
    time_for_next_attack_type = attack.Time_For_Next_Attack_Type;
    if (spawn_path_) {
        auto it = spawn_maps.find(attack.Spawn_Map);
        if (it != spawn_maps.end())
            spawn_path_->curve = it->second;
        else
            engine::log_once("VanTesting has no curve " + attack.Spawn_Map);
    }
    shoted_underants_q = 0;
    // Later attacks wait by their own row here, after the previous row's wait has already run.
    // From common to ricochet that is 0.1 + 0.1 s, and then 1.0 s from forming to the first shot.
    if (auto* t = timer("TimeBeforeFirstAttack"))
        t->start(attack_num == 0 ? k_first_attack_delay : attack.Time_For_Next_Attack_Type);
    engine::Report::get().milestone("van_attack", key);
}

void VanFight::spawn_volley() {
    if (!player_alive() || is_leaving_ || !VanUnderpantsScene) return;
    engine::log_line("spawning");
    const int n = underpants_per_spawn;
    for (int i = 0; i < n; ++i) {
        auto projectile = VanUnderpantsScene->spawn(i);
        projectile->add_to_group(k_to_shoot);
        // Position along the path: the common attack forms at the middle, four ricochet
        // projectiles take 0, 1, 0, 1, and three shotgun ones 0, 0.5, 1. The test for more than
        // one projectile avoids dividing by zero.
        float fraction = 0.5f;
        if (attack_type == "2.Ricochet")
            fraction = i % 2 == 0 ? 0.0f : 1.0f;
        else if (attack_type == "3.Shotgun")
            fraction = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        // The follower has to move first, because place_projectile() reads its global position.
        // The projectile is added to the scene before it is placed, so its global position is
        // worked out under its real parent.
        if (spawn_location_) spawn_location_->set_unit_offset(fraction);
        place_projectile(add(std::move(projectile)), fraction);
    }
    if (auto* t = timer("TimeBeforeShot")) t->start(time_before_first_shot);
}

void VanFight::place_projectile(VanUnderpants* projectile, float fraction) {
    const engine::Vec2 at = spawn_location_ ? spawn_location_->get_global_position() : get_global_position();
    if (attack_type == "3.Shotgun") {
        // Behind the Van, just outside the screen's edge, anywhere down its height.
        const engine::Vec2 size = G().SCREEN_SIZE;
        const bool right = is_on_right_side();
        // With a 1920 wide screen the volley forms at x 2020 on the right or at -100 on the left.
        const float x = right ? size.x + k_shotgun_off_screen : -k_shotgun_off_screen;
        const float y = static_cast<float>(engine::rng().randf_range(0.0, size.y));
        projectile->set_global_position({x, y});
        // It waits out of sight; its puff shows at the view's edge, at its height, where it will come in.
        const auto& g = G();
        // Half the width of the camera's view in world units. With width 1920, zoom 1, the camera
        // at x 960 and an inset of 40, the puff shows at 1880 on the right or at 40 on the left.
        const float half = g.SCREEN_SIZE.x * g.CAM_ZOOM.x / 2.0f;
        projectile->show_warning_at(
            {right ? g.CAM_POS.x + half - shotgun_warning_inset : g.CAM_POS.x - half + shotgun_warning_inset,
             y});
    } else {
        projectile->set_global_position(at);
    }
    char line[96];
    std::snprintf(line, sizeof line, "Spawn pos: (%.1f, %.1f) %.2f", at.x, at.y, fraction);
    engine::log_line(line);
}

void VanFight::_on_TimeBeforeShot_timeout() {
    // Reset for each volley, while the attack's own total runs on until the next attack begins.
    shoted_underpants_per_spawn = 0;
    shoot();
}

// Each call either fires one shot or, once the volley is spent, picks what follows. In the common
// attack six calls fire and the seventh finds 6 of 6: with 6 or 12 of 18 fired it asks for another
// volley, with 18 it moves on to the next attack. When the player is dead it returns without
// starting a timer, so the chain ends here.
void VanFight::shoot() {
    if (!player_alive() || is_leaving_) return;
    engine::log_line("SHOT!");
    if (shoted_underpants_per_spawn < underpants_per_spawn) {
        for (int j = 0; j < underpants_per_shot; ++j) {
            // Counted before a projectile is looked for, so a missing one still uses up its turn
            // and the volley can end.
            ++shoted_underants_q;
            ++shoted_underpants_per_spawn;
            VanUnderpants* next = nullptr;
            for (const auto& child : get_children()) {
                auto* projectile = dynamic_cast<VanUnderpants*>(child.get());
                if (projectile && projectile->is_in_group(k_to_shoot) &&
                    !projectile->is_queued_for_deletion()) {
                    next = projectile;
                    break;
                }
            }
            if (!next) continue;
            next->shot(j, underpants_per_spawn);
            // Out of the group at once, so the next pass of this loop picks another projectile; a
            // shotgun shot needs three different ones.
            next->remove_from_group(k_to_shoot);
        }
        // Also started after the volley's last shot, so this pause adds to the wait for the next
        // volley: for ricochet 1.6 + 0.25 + 1.0 = 2.85 s between the last shot and the next first
        // one.
        if (auto* t = timer("TimeBetweenShots")) t->start(time_between_shots);
    } else if (shoted_underants_q < total_underpants_q) {
        if (auto* t = timer("TimeForNextSpawn")) t->start(time_for_next_spawn);
    } else if (auto* t = timer("TimeForNextAttackType")) {
        t->start(time_for_next_attack_type);
    }
}

void VanFight::_on_TimeForNextAttackType_timeout() {
    if (!player_alive() || is_leaving_) return;
    // On the last row the index stays where it is, so the fields still describe the attack whose
    // projectiles are in flight.
    if (attack_num + 1 >= static_cast<int>(ATTACKS_LIST.size())) {
        if (auto* t = timer("ShotgunUnderpantsChecking")) t->start();
        return;
    }
    ++attack_num;
    set_new_attack_properties();
}

void VanFight::_on_ShotgunUnderpantsChecking_timeout() {
    if (!player_alive() || is_leaving_) return;
    // Projectiles are the only children added after the start, so a larger count means some still fly.
    if (get_child_count() > normal_children_q) {
        if (auto* t = timer("ShotgunUnderpantsChecking")) t->start();
    } else if (auto* t = timer("TimeAfterShotgunAttack")) {
        t->start(k_after_shotgun_wait);
    }
}

void VanFight::_on_TimeAfterShotgunAttack_timeout() {
    if (!player_alive() || is_leaving_) return;
    for (auto* wheel : wheels_) wheel->enable_last_attack_spin();
    if (auto* t = timer("LastAttackStartSpin")) t->start(k_spin_up_wait);
}

void VanFight::_on_LastAttackStartSpin_timeout() {
    if (is_leaving_) return;
    if (!player_alive()) {
        // The wheels were already spun up for a lunge that will not come, so they are slowed
        // again.
        for (auto* wheel : wheels_) wheel->decrease_last_attack_spin();
        return;
    }
    // Set before the lunge starts: it turns off the height following, which would otherwise move
    // the body against the lunge animator.
    is_last_attack = true;
    last_attack();
}

void VanFight::last_attack() {
    ++last_attack_counter;
    for (auto* wheel : wheels_) wheel->encrease_last_attack_spin();
    // The counter goes up before this test, so with three lunges the fourth call ends the fight,
    // after the pause that follows the third.
    if (last_attack_counter > last_attacks_q) {
        fight_won();
        return;
    }
    if (!body_ || !lunge_tween_) return;
    const auto& g = G();
    auto& r = engine::rng();
    const engine::Vec2 player = g.PLAYER_CORDINATES;
    const double aim_x = std::clamp(static_cast<double>(player.x), min_x, max_x);
    const double aim_y = std::clamp(static_cast<double>(player.y), min_y, max_y);
    // The error is a share of the coordinate itself: an aim of x 1000 lands between 935 and 1065.
    const engine::Vec2 target{static_cast<float>(aim_x + r.randf_range(-last_attack_inaccuracy * aim_x,
                                                                       last_attack_inaccuracy * aim_x)),
                              static_cast<float>(aim_y + r.randf_range(-last_attack_inaccuracy * aim_y,
                                                                       last_attack_inaccuracy * aim_y))};
    const engine::Vec2 from = body_->get_global_position();
    // On a 1920 wide screen the speed is 537.6 pixels per second, so 1344 pixels take 2.5 s; short
    // distances are held at 2 s and long ones at 3 s. The distance is measured to the player, not
    // to the blurred target. The first lunge is stretched after the clamp, so it lasts from 3.6 to
    // 5.4 s.
    double duration = std::clamp(from.distance_to(player) / (k_lunge_speed * g.SCREEN_SIZE.x),
                                 k_lunge_min_time, k_lunge_max_time);
    if (last_attack_counter == 1) duration *= k_first_lunge_factor;
    Van* body = body_;
    lunge_tween_->stop_all();
    lunge_tween_->interpolate<engine::Vec2>(
        body, "global_position", [body](engine::Vec2 p) { body->set_global_position(p); }, from, target,
        duration, engine::Trans::Elastic, engine::Ease::InOut);
    lunge_tween_->start();
}

// Closes the lunge loop: the wheels slow down, the pause runs, and its timeout calls last_attack()
// again, which counts and decides whether another lunge follows.
void VanFight::_on_Tween_tween_completed() {
    if (!player_alive() || is_leaving_) return;
    for (auto* wheel : wheels_) wheel->decrease_last_attack_spin();
    if (auto* t = timer("PauseBetweenLastAttacks")) t->start(pause_between_last_attacks);
}

void VanFight::_on_PauseBetweenLastAttacks_timeout() {
    if (!player_alive() || is_leaving_) return;
    last_attack();
}

// Once the second dialog has been shown the Van leaves at once. Otherwise only the signal goes
// out, and the Van stays until van_get_out() is called.
void VanFight::fight_won() {
    engine::Report::get().milestone("van_defeated");
    if (G().WAS_VAN_SECOND_DIALOG_SHOWED)
        van_get_out();
    else
        van_defeated.emit();
}

}  // namespace quorvel
