/*
 * Drives one member of the menu's flyby: a slow drift of its own on top of the formation's flight,
 * and the background's published tint every frame. `settings` prepares a copy before it flies and
 * expects its place in the line to be set already. `ready` then passes the notifier's screen
 * events on through `entered` and `exited` to the spawn zone, which counts them to know when the
 * formation is over.
 */
#include "background/background_underpants_sprite.hpp"

#include "background/underpants_spawn_zone.hpp"
#include "engine/core/random.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "state/global_state.hpp"

namespace quorvel {

BackgroundUnderpantsSprite::BackgroundUnderpantsSprite(std::string name)
    : engine::AnimatedSprite(std::move(name)) {}

engine::Particles2D* BackgroundUnderpantsSprite::charged_particles() const {
    return get_node<engine::Particles2D>("ChargedUnderpantsParticles");
}

engine::VisibilityNotifier2D* BackgroundUnderpantsSprite::visibility_notifier() const {
    return get_node<engine::VisibilityNotifier2D>("VisibilityNotifier2D");
}

void BackgroundUnderpantsSprite::settings(engine::Vec2 /*vel*/, float und_scale, bool is_main) {
    engine::Random& rng = engine::decor_rng();
    add_velocity = {static_cast<float>(rng.randf_range(-ADD_SPEED, ADD_SPEED)),
                    static_cast<float>(rng.randf_range(-ADD_SPEED, ADD_SPEED))};
    // Testing `charged_chance > 0` first keeps the modulo from dividing by zero, so 0 turns
    // charging off. With 6, a middle member is charged when the draw is a multiple of 6.
    if (is_main && charged_chance > 0 && rng.randi() % static_cast<unsigned>(charged_chance) == 0) {
        play("charged");
        if (engine::Particles2D* glow = charged_particles()) glow->restart();
    }
    // Added to the position, not assigned, so the place the spawn zone gave the member survives.
    position += {static_cast<float>(rng.randf_range(-place_jitter, place_jitter)),
                 static_cast<float>(rng.randf_range(-place_jitter, place_jitter))};
    scale = {und_scale, und_scale};
}

void BackgroundUnderpantsSprite::ready() {
    if (engine::VisibilityNotifier2D* notifier = visibility_notifier()) {
        notifier->screen_entered.connect(this, [this] { entered.emit(); });
        notifier->screen_exited.connect(this, [this] { exited.emit(); });
    }
    if (auto* zone = require_node<UnderpantsSpawnZone>(k_zone_path)) {
        entered.connect(zone, &UnderpantsSpawnZone::_on_BackgroundUnderpantsSprite_entered);
        exited.connect(zone, &UnderpantsSpawnZone::_on_BackgroundUnderpantsSprite_exited);
    }
    set_process(true);
}

void BackgroundUnderpantsSprite::process(double dt) {
    position += add_velocity * static_cast<float>(dt);
    const auto& c = G().BACKGROUND_COLORS;
    // Only the three colour channels follow the background; the picture keeps its own alpha.
    modulate = engine::Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                             modulate.a);
}

}  // namespace quorvel
