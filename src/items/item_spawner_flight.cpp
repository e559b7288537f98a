// The per-frame part of a spawner's work: wings, lights, steering, bouncing, turning, magnet and tints.

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/animated_sprite.hpp"
#include "engine/draw/particles_2d.hpp"
#include "items/item_spawner.hpp"
#include "items/items_player_view.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

// Veer strength range and the range of waits between veer changes.
constexpr double k_min_veer = 0.003;
// Veer is added to a unit heading every frame, so it stays small: 0.03 on both axes turns the item
// by about 2.4 degrees a frame at most.
constexpr double k_max_veer = 0.03;
constexpr double k_min_veer_wait = 0.1;
constexpr double k_max_veer_wait = 2.0;
// How hard a chasing bomb turns towards the player, per second.
constexpr float k_chase_turn = 2.9f;

float randf(double lo, double hi) {
    return static_cast<float>(engine::rng().randf_range(lo, hi));
}

// Alpha is left alone, so an emitter's own fade survives the tint; kinds of item without this
// emitter pass null.
void set_cloud_colour(engine::Particles2D* p, float level) {
    if (p) p->modulate = {level, level, level, p->modulate.a};
}

}  // namespace

// --- per frame ---

void ItemSpawner::process(double dt) {
    // Runs from creation on, so wings, tints and turning already work while the item materialises;
    // only physics_process waits until it is live.
    if (!is_item_created || removed_ || !item) return;
    frame_update(dt);
}

void ItemSpawner::physics_process(double dt) {
    if (removed_ || !item || !is_flying()) return;
    item->position += item_velocity * static_cast<float>(item_speed * dt);
}

// Order matters: steering settles the heading, bouncing may flip it, and turning then shows the
// result in the same frame. The magnet's pull comes after turning, so the sprite turns to it a
// frame later.
void ItemSpawner::frame_update(double dt) {
    wings_step();
    bomb_lights_step();
    steering_step(dt);
    bouncing_step();
    turning_step();
    passive_magnet_step();
    sprite_tint();
    emitter_grey_out();
    brightness_step();
}

void ItemSpawner::wings_step() {
    if (!should_animate && item_sprite) item_sprite->set_frame(0);
}

void ItemSpawner::bomb_lights_step() {
    if (!bomb_lights_ || !has_bomb_lights(kind_)) return;
    const char* anim = G().FLEX_EFFECT_COLORED_WHITE ? "flex_effect" : "default";
    // Comparing first limits play to real changes of animation instead of calling it every frame.
    if (bomb_lights_->get_animation() != anim) bomb_lights_->play(anim);
}

void ItemSpawner::steering_step(double dt) {
    if (!player_alive()) return;
    const engine::Vec2 to_player = player_position() - item->position;
    if (!is_item_in_magnet) {
        if (is_underpants(kind_) && !is_item_deleted) {
            if (should_gen_new_veer) {
                const float v = randf(k_min_veer, k_max_veer);
                const engine::Vec2 h = item_velocity;
                // A heading to the right or straight up gets (-v, v), one to the left or straight
                // down the reverse. With v = 0.02, heading (1, 0) becomes (0.98, 0.02), about 1.2
                // degrees towards the bottom once normalised. A zero heading keeps the previous
                // veer.
                if (h.x > 0.0f || (h.x == 0.0f && h.y < 0.0f))
                    item_veer_velocity = {-v, v};
                else if (h.x < 0.0f || h.y > 0.0f)
                    item_veer_velocity = {v, -v};
                should_gen_new_veer = false;
                veer_timer_->start(engine::rng().randf_range(k_min_veer_wait, k_max_veer_wait));
            }
            item_velocity += item_veer_velocity;
        }
        const GlobalState& g = G();
        // The pull is weighed against a unit heading: at 60 frames a second it adds about 0.048,
        // under 3 degrees a frame, so the bomb curves towards the player rather than snapping
        // round.
        if (kind_ == ItemKind::ChasingBomb && !g.VAN_FIGHT_STARTED && !g.IS_PLAYER_DEAD)
            item_velocity += to_player.normalized() * (k_chase_turn * static_cast<float>(dt));
        if (item_velocity.length_squared() > 0.0f) item_velocity = item_velocity.normalized();
    } else {
        // Not normalised, so the pull builds up and lengthens the step in physics_process. From
        // 200 pixels away, a sixtieth of a second adds about 3.3. Leaving the area restores unit
        // length on the next steering step.
        item_velocity += to_player * static_cast<float>(dt);
    }
}

void ItemSpawner::bouncing_step() {
    if (!should_bounce() || !player_alive()) return;
    engine::Vec2& p = item->position;
    if (p.x >= max_x || p.x <= min_x) item_velocity.x = -item_velocity.x;
    if (p.y >= max_y || p.y <= min_y) item_velocity.y = -item_velocity.y;
    // The edges above were tested against the area of the previous frame; the clamp below uses the
    // fresh one, so a moving camera carries the item along.
    if (bounce_refreshes_area()) set_play_area();
    // std::clamp needs its lower bound not to exceed the upper; std::max ensures that and pins the
    // item to the minimum edge if the area is inverted.
    p.x = static_cast<float>(std::clamp(static_cast<double>(p.x), min_x, std::max(min_x, max_x)));
    p.y = static_cast<float>(std::clamp(static_cast<double>(p.y), min_y, std::max(min_y, max_y)));
}

void ItemSpawner::turning_step() {
    if (is_underpants(kind_)) {
        item->rotation = item_velocity.angle() + engine::deg2rad(90.0f);
    } else if (is_rocket_like(kind_)) {
        item->rotation = item_velocity.angle() + engine::deg2rad(180.0f);
    } else {
        const float spin = static_cast<float>(item_rotation_speed);
        // The spin follows the horizontal heading, so bouncing off a side edge reverses it.
        item->rotation += item_velocity.x >= 0.0f ? spin : -spin;
    }
}

void ItemSpawner::passive_magnet_step() {
    if (is_enemy(kind_)) return;
    if (player_magnet_active()) {
        item_velocity += (player_position() - item->position).normalized();
        // Derived from the base speed each frame, so the factor never compounds: 100 becomes 300
        // and stays there.
        item_speed = k_magnet_speed * orig_item_speed;
    } else {
        item_speed = orig_item_speed;
    }
}

void ItemSpawner::sprite_tint() {
    if (!item_sprite) return;
    const GlobalState& g = G();
    if (!g.FLEX_EFFECT_COLORED_WHITE || g.SHOULD_COLORS_CHANGE) {
        // Outside the flex effect, charged underpants keep the colour they already have.
        if (kind_ == ItemKind::ChargedUnderpants && !g.FLEX_EFFECT_STARTED) return;
        const auto& c = g.BACKGROUND_COLORS;
        item_sprite->modulate = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                                 item_sprite->modulate.a};
    } else if (is_bonus(kind_)) {
        item_sprite->modulate = {1.0f, 1.0f, 1.0f, item_sprite->modulate.a};
    } else {
        const float b = static_cast<float>(item_brightness);
        item_sprite->modulate = {b, b, b, item_sprite->modulate.a};
    }
}

void ItemSpawner::colour_clouds(double level) {
    const float b = static_cast<float>(level);
    set_cloud_colour(spawn_particles_, b);
    set_cloud_colour(spawn_end_particles_, b);
    set_cloud_colour(kind_ == ItemKind::ChargedUnderpants ? glow_particles_ : death_particles_, b);
}

// The two flags form a latch. Clouds follow the brightness down until it reaches 0, which arms the
// second branch; that one follows it back up and stops at 1.
void ItemSpawner::emitter_grey_out() {
    if (G().FLEX_EFFECT_COLORED_WHITE && !are_flex_particles_enabled) {
        colour_clouds(item_brightness);
        if (item_brightness <= 0.0) {
            are_flex_particles_enabled = true;
            are_flex_particles_disabled = false;
        }
    } else if (!are_flex_particles_disabled) {
        colour_clouds(item_brightness);
        if (item_brightness >= 1.0) {
            are_flex_particles_disabled = true;
            are_flex_particles_enabled = false;
        }
    }
}

void ItemSpawner::brightness_step() {
    const GlobalState& g = G();
    // Visibility 0.25 gives brightness 0.75. Running last, it feeds the tints of the next frame,
    // and the value is held once the effect ends.
    if (g.FLEX_EFFECT_STARTED) item_brightness = 1.0 - g.WHITE_BACKGROUND_VISIBILLITY;
}

}  // namespace quorvel
