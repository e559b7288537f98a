// Player, second half: contacts, dodges, magnet capture, the bonuses' bookkeeping, the idle remark and
// death.

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "player/character.hpp"
#include "player/contact_rules.hpp"
#include "player/magnet_area.hpp"
#include "player/magnet_target.hpp"
#include "player/moving_hazard.hpp"
#include "player/player.hpp"
#include "player/player_host.hpp"
#include "player/shield.hpp"
#include "state/global_state.hpp"

namespace quorvel {

// ---------------------------------------------------------------- contacts

void Player::_on_PlayerArea_area_entered(engine::Area2D* area) {
    // Contacts made in the step of the death come after the run was banked; they no longer count.
    if (!area || is_player_dead) return;
    // The shield state takes part in the classification, so the same area can count differently
    // while the shield is on. The switch only relays the result: wheel and laser hits carry no
    // area, the other signals hand it to the receiver.
    switch (classify_contact(area->get_name(), is_shield_active)) {
        case Contact::Ignored:
            break;
        case Contact::Underpants:
            underpants_hit.emit(area);
            break;
        case Contact::ChargedUnderpants:
            charged_underpants_hit.emit(area);
            break;
        case Contact::VanUnderpants:
            van_underpants_hit.emit(area);
            break;
        case Contact::VanWheel:
            van_wheel_hit.emit();
            break;
        case Contact::X2:
            X2_hit.emit(area);
            break;
        case Contact::Shield:
            shield_hit.emit(area);
            break;
        case Contact::Magnet:
            magnet_hit.emit(area);
            break;
        case Contact::Bomb:
            bomb_hit.emit(area);
            break;
        case Contact::Laser:
            laser_hit.emit();
            break;
    }
}

void Player::_on_PlayerArea_area_exited(engine::Area2D* area) {
    // Clearing the flag here keeps _on_Shield_shield_deactivated() from reporting a wheel hit once
    // the player has left the wheels under protection.
    if (area && area->get_name().find("Wheels") != std::string::npos) is_inside_van = false;
}

void Player::_on_DodgeArea_area_exited(engine::Area2D* area) {
    const GlobalState& g = G();
    if (!area || is_shield_active || g.IS_PLAYER_DEAD || g.FLEX_EFFECT_STARTED) return;
    const auto* moving = dynamic_cast<const MovingHazard*>(area);
    // An area that is no MovingHazard is rated with speed 0, so only its name can earn it a type;
    // an empty type means no reward.
    const float area_speed = moving ? moving->get_velocity().length() : 0.0f;
    const std::string_view type = dodge_compliment_type(area->get_name(), area_speed);
    if (type.empty()) return;
    auto* host = parent_is_main() ? dynamic_cast<PlayerHost*>(get_parent()) : nullptr;
    if (!host) return;
    int points = host->get_points_for_dodge();
    // The multiplier is left out during a Van fight: a 5-point dodge at multiplier 2 gives 10
    // points, but 5 in the fight. The remark shows the same amount that is added to the run.
    if (!g.VAN_FIGHT_STARTED) points *= g.SCORE_MULTIPLIER;
    show_compliment.emit(std::string(type), points);
    host->add_points(points);
}

// ---------------------------------------------------------------- magnet capture

void Player::_on_MagnetArea_area_entered(engine::Area2D* area) {
    // The capture flag belongs to the area's parent, not to the area itself; a parent that is no
    // MagnetTarget is passed over.
    if (!area || !is_magnet_active || !is_magnitable_area(area->get_name())) return;
    if (auto* item = dynamic_cast<MagnetTarget*>(area->get_parent())) item->set_is_item_in_magnet(true);
}

void Player::_on_MagnetArea_area_exited(engine::Area2D* area) {
    if (!area || !is_magnet_active || !is_magnitable_area(area->get_name())) return;
    if (auto* item = dynamic_cast<MagnetTarget*>(area->get_parent())) item->set_is_item_in_magnet(false);
}

// ---------------------------------------------------------------- bonuses

void Player::shield_enabling() {
    if (shield_) shield_->shield_enabling();
}

void Player::magnet_enabling() {
    if (magnet_) magnet_->magnet_enabling();
}

void Player::_on_MagnetArea_magnet_activated() {
    is_magnet_active = true;
    if (magnet_)
        if (auto* shape = magnet_->collision()) shape->set_disabled_deferred(false);
    // The stock drops on activation, not in magnet_enabling(), so a request alone costs nothing.
    --magnet_bonus_quantity;
    refresh_bonuses_quantity.emit();
}

void Player::_on_MagnetArea_magnet_deactivated() {
    is_magnet_active = false;
    if (magnet_)
        if (auto* shape = magnet_->collision()) shape->set_disabled_deferred(true);
}

void Player::_on_Shield_shield_activated() {
    is_shield_active = true;
    // Shield::shield_enabling() checks for a stock above 0 before it emits the activation: the
    // last shield takes the stock from 1 to 0, and the next request is refused.
    --shield_bonus_quantity;
    refresh_bonuses_quantity.emit();
}

void Player::_on_Shield_shield_deactivated() {
    is_shield_active = false;
    // Still inside the wheels when the protection ends: the run now kills the player. After a death the
    // timers still run out, but nothing follows from them.
    if (is_inside_van && !is_player_dead) van_wheel_hit.emit();
}

// ---------------------------------------------------------------- idle remark

void Player::_on_LowFlexTimer_timeout() {
    const GlobalState& g = G();
    // The remark is marked as shown only after it goes out, so a timeout swallowed by a Van dialog
    // does not use it up.
    if (was_low_flex_showed || g.VAN_DIALOG_STARTED || g.IS_PLAYER_DEAD) return;
    show_compliment.emit("comp_low_flex", 0);
    was_low_flex_showed = true;
}

// ---------------------------------------------------------------- death

void Player::dead() {
    // Only this entry respects invulnerable; kill() ends the run regardless.
    if (invulnerable) {
        if (!is_player_dead && !death_started_) engine::log_once("Invulnerable: the player does not die");
        return;
    }
    kill();
}

void Player::kill() {
    // One death per run: a second call in the same step would bank the run twice.
    if (is_player_dead || death_started_) return;
    // This must be set before dead_signal goes out: is_player_dead is still false while its
    // handlers run, so this flag alone stops a handler that calls dead() or kill() again. Handlers
    // that need to know of the death can read G().IS_PLAYER_DEAD, which is already true.
    death_started_ = true;
    G().IS_PLAYER_DEAD = true;
    if (auto* shape = get_node<engine::CollisionShape2D>("PlayerArea/PlayerCollision"))
        shape->set_disabled_deferred(true);
    dead_signal.emit();
    is_player_dead = true;
    if (dead_particles_) {
        dead_particles_->emitting = false;
        dead_particles_->restart();
    }
    if (figure_) figure_->hide();
    if (magnet_) magnet_->hide();
    if (shield_) shield_->hide();
    // The flags are cleared directly, without the deactivation signals. The hidden shield can
    // still emit its own later, and its handler then finds is_player_dead set.
    is_magnet_active = false;
    is_shield_active = false;
    show_compliment.emit("death", 0);
}

}  // namespace quorvel
