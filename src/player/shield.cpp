/*
 * Runs the shield from switch-on to the drained ring. shield_enabling() starts the fill and the
 * active timer; its timeout begins the blinking, which rearms its own timer until the flips are
 * used up and switch_off() starts the drain. Meanwhile physics_process() advances the cycle and
 * copies its fill to the ring.
 */
#include "player/shield.hpp"

#include <algorithm>

#include "audio/sounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/timer.hpp"
#include "player/bonus_ring.hpp"
#include "player/player.hpp"
#include "state/global_state.hpp"

namespace quorvel {

BonusRing* Shield::ring() const {
    return get_node<BonusRing>("Shield");
}

// The shield hangs under "PlayerArea", which hangs under the player.
Player* Shield::player() const {
    return get_node<Player>("../..");
}

void Shield::ready() {
    cycle.fill = cycle.fill_min;
    if (BonusRing* r = ring()) {
        r->min_value = cycle.fill_min;
        r->max_value = cycle.fill_max;
        r->value = cycle.fill;
    }
    hide();
    if (auto* t = get_node<engine::Timer>("ShieldActiveTimer")) {
        t->one_shot = true;
        t->timeout.connect(this, &Shield::blink);
    }
    if (auto* t = get_node<engine::Timer>("ShieldBlinkingTimer")) {
        t->one_shot = true;
        t->timeout.connect(this, &Shield::blink);
    }
    set_physics_process(true);
}

void Shield::physics_process(double) {
    const GlobalState& g = G();
    if (!g.IS_GAME_STARTED) return;
    if (auto tint = cycle.flex_tint(g.FLEX_EFFECT_COLORED_WHITE)) {
        const float a = modulate.a;
        modulate = *tint;
        // The tint replaces the colour only; the node's own opacity is carried over.
        modulate.a = a;
    }
    cycle.fill_up();
    cycle.drain();
    BonusRing* r = ring();
    if (!r) return;
    r->value = cycle.fill;
    auto& rng = engine::rng();
    if (rng.randi_range(0, 2) == 0) r->modulate.a = static_cast<float>(rng.randf_range(0.5, 0.8));
}

void Shield::shield_enabling() {
    Player* p = player();
    if (!cycle.can_enable() || !p || p->shield_bonus_quantity <= 0 || p->is_player_dead) return;
    GlobalState& g = G();
    show();
    ++g.GAME_SHIELDS_USED;
    // The cycle starts before shield_activated is emitted, so a handler that asks for the shield
    // again is refused by can_enable().
    cycle.begin_enabling();
    SOUNDS().play_effect("Player_Shield_Active");
    shield_activated.emit();
    engine::log_line("Shield activated");
    // The floor keeps the wait above zero: a SHIELD_TIMER of 0 becomes about 0.017 seconds.
    if (auto* t = get_node<engine::Timer>("ShieldActiveTimer"))
        t->start(std::max(g.SHIELD_TIMER, 1.0 / 60.0));
    cycle.blinks_q = 0;
    GlobalState::count_one(g.TOTAL_USED_SHIELDS);
}

// Both one-shot timers end here. Six calls flip the ring and rearm the blinking timer; the seventh
// switches off.
void Shield::blink() {
    if (!cycle.next_blink()) {
        switch_off();
        return;
    }
    if (BonusRing* r = ring()) r->set_visible(!r->is_visible());
    if (auto* t = get_node<engine::Timer>("ShieldBlinkingTimer")) t->start();
}

void Shield::switch_off() {
    // Protection ends with this signal, while the ring still has to drain.
    shield_deactivated.emit();
    cycle.begin_disabling();
}

}  // namespace quorvel
