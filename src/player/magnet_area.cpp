/*
 * Runs the magnet bonus from activation through blinking to switch-off. The cycle object holds the
 * ring's fill and phase, and each physics step of a started game copies the fill to the ring.
 * Activation starts the active timer; its timeout leads into blink, which restarts the blinking
 * timer until the cycle reports no further blink. Listeners learn of both ends through the two
 * signals.
 */
#include "player/magnet_area.hpp"

#include <algorithm>

#include "audio/sounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "player/bonus_ring.hpp"
#include "player/player.hpp"
#include "state/global_state.hpp"

namespace quorvel {

BonusRing* MagnetArea::ring() const {
    return get_node<BonusRing>("Magnet");
}
engine::CollisionShape2D* MagnetArea::collision() const {
    return get_node<engine::CollisionShape2D>("MagnetCollision");
}
engine::Particles2D* MagnetArea::particles() const {
    return get_node<engine::Particles2D>("MagnetParticles");
}

// The magnet hangs under "PlayerArea", which hangs under the player.
Player* MagnetArea::player() const {
    return get_node<Player>("../..");
}

void MagnetArea::ready() {
    // The cycle's limits are copied to the ring, so the drawn range and the fill share one scale.
    cycle.fill = cycle.fill_min;
    if (BonusRing* r = ring()) {
        r->min_value = cycle.fill_min;
        r->max_value = cycle.fill_max;
        r->value = cycle.fill;
    }
    // The capture shape starts disabled, so an idle magnet catches nothing.
    if (auto* shape = collision()) shape->set_disabled_deferred(true);
    if (auto* p = particles()) p->emitting = false;
    if (auto* t = get_node<engine::Timer>("MagnetActiveTimer")) {
        t->one_shot = true;
        t->timeout.connect(this, &MagnetArea::blink);
    }
    if (auto* t = get_node<engine::Timer>("MagnetBlinkingTimer")) {
        t->one_shot = true;
        t->timeout.connect(this, &MagnetArea::blink);
    }
    set_physics_process(true);
}

void MagnetArea::physics_process(double) {
    const GlobalState& g = G();
    if (!g.IS_GAME_STARTED) return;
    cycle.fill_up();
    cycle.drain();
    BonusRing* r = ring();
    if (r) {
        r->value = cycle.fill;
        auto& rng = engine::rng();
        // New random opacity and size on each step make the ring shimmer. The size is taken from
        // ring_scale and not from the last result, so the changes don't add up over time.
        r->modulate.a = static_cast<float>(rng.randf_range(0.3, 0.8));
        r->scale = {ring_scale.x * static_cast<float>(rng.randf_range(0.95, 1.0)),
                    ring_scale.y * static_cast<float>(rng.randf_range(0.99, 1.0))};
    }
    if (auto tint = cycle.flex_tint(g.FLEX_EFFECT_COLORED_WHITE)) {
        // The tint replaces the whole colour, so the current opacity is saved and put back.
        const float a = modulate.a;
        modulate = *tint;
        modulate.a = a;
    }
}

void MagnetArea::magnet_enabling() {
    Player* p = player();
    // Refuses before anything is counted, shown or played. The stock is only checked here, not
    // lowered.
    if (!cycle.can_enable() || !p || p->magnet_bonus_quantity <= 0 || p->is_player_dead) return;
    GlobalState& g = G();
    show();
    ++g.GAME_MAGNETS_USED;
    engine::log_line("Magnet activated");
    cycle.begin_enabling();
    if (auto* parts = particles()) parts->emitting = true;
    SOUNDS().play_effect("Player_Magnet_Active");
    magnet_activated.emit();
    if (auto* t = get_node<engine::Timer>("MagnetActiveTimer")) {
        // A timer started with no time would run its default period instead.
        t->start(std::max(g.MAGNET_TIMER - blink_lead_time, 1.0 / 60.0));
    }
    cycle.blinks_q = 0;
    GlobalState::count_one(g.TOTAL_USED_MAGNETS);
}

// Serves both timers: the active timer's timeout is the first blink, and the blinking timer brings
// the later ones. Each call flips ring and particles, then restarts the one-shot timer.
void MagnetArea::blink() {
    if (!cycle.next_blink()) {
        switch_off();
        return;
    }
    if (BonusRing* r = ring()) r->set_visible(!r->is_visible());
    if (auto* parts = particles()) parts->emitting = !parts->emitting;
    if (auto* t = get_node<engine::Timer>("MagnetBlinkingTimer")) t->start();
}

void MagnetArea::switch_off() {
    magnet_deactivated.emit();
    if (auto* parts = particles()) parts->emitting = false;
    cycle.begin_disabling();
}

}  // namespace quorvel
