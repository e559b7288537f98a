/*
 * Turns the Van's body towards the player and publishes its global position for the rest of the
 * game. Entering the scene snaps through the whole angle at once, while later frames close a share
 * of it, so the swing eases in. Both steps use the same wrapped angle, which picks the shorter way
 * round.
 */
#include "boss/van.hpp"

#include "state/global_state.hpp"

namespace quorvel {

void Van::ready() {
    rotation += angle_to_player();
    scale = van_scale;
    mirroring_van();
    set_process(true);
}

void Van::process(double dt) {
    // At 60 frames a second a step closes 2/60, about 3 %, of the remaining angle, so the turn
    // slows as it nears the player.
    rotation += angle_to_player() * static_cast<float>(dt) * k_turn_rate;
    mirroring_van();
    G().VAN_POS = get_global_position();
}

engine::Vec2 Van::get_pos_dif() {
    pos_dif = G().PLAYER_CORDINATES - get_global_position();
    return pos_dif;
}

void Van::mirroring_van() {
    const float flip = G().PLAYER_CORDINATES.x - get_global_position().x < 0.0f ? -1.0f : 1.0f;
    for (const char* part : {"Face", "Wheels"})
        if (auto* n = get_node_or_null(part); auto* n2d = dynamic_cast<engine::Node2D*>(n))
            n2d->scale.y = flip;
}

float Van::angle_to_player() const {
    const engine::Vec2 to_player = G().PLAYER_CORDINATES - get_global_position();
    if (to_player == engine::Vec2{}) return 0.0f;
    return engine::wrapf(to_player.angle() - get_global_rotation(), -engine::k_pi, engine::k_pi);
}

}  // namespace quorvel
