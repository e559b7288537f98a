/*
 * Runs one projectile from its wait to its removal. spawn() copies a template, ready() reads the
 * attack's type, spread and speed from the parent Van, and process() lets the projectile wait
 * until shot() fixes a heading and sets should_move. From then on move() carries it, and ricochet
 * projectiles also go through bounce(). The string in und_type picks the branch in each of these
 * steps, so a new attack type has to be checked against every comparison. The end is queue_free(),
 * either beyond the screen's margin or from the timer if it was never seen.
 */
#include "boss/van_underpants.hpp"

#include <cmath>
#include <cstdio>

#include "boss/van_fight.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

// The picture flies waistband first towards -y, so it faces a heading when turned by the heading's angle
// plus a quarter turn.
constexpr float k_quarter_turn = engine::k_pi / 2.0f;

// Brings an angle into the half turn either side of zero, so a difference of 270 degrees becomes
// -90 and the turn goes the short way.
float wrap_angle(float a) {
    return engine::wrapf(a, -engine::k_pi, engine::k_pi);
}

}  // namespace

// Only should_ricochet is carried over. Type, speed, heading and the fired flags start at their
// defaults, and the part pointers stay null until the copy's own ready() fills them.
VanUnderpants::VanUnderpants(const VanUnderpants& other)
    : engine::Area2D(other), should_ricochet(other.should_ricochet) {}

// Returns null if the duplicate is not a VanUnderpants; `copy` still owns the node then and frees
// it. On success ownership is released before it is wrapped again, so the node has one owner
// throughout.
std::unique_ptr<VanUnderpants> VanUnderpants::spawn(int volley_num) const {
    std::unique_ptr<engine::Node> copy = duplicate();
    auto* projectile = dynamic_cast<VanUnderpants*>(copy.get());
    if (!projectile) return nullptr;
    copy.release();
    std::unique_ptr<VanUnderpants> out(projectile);
    out->num = volley_num;
    return out;
}

// Null when there is no parent or the parent is not a VanFight, so callers test the result.
VanFight* VanUnderpants::van_scene() const {
    return dynamic_cast<VanFight*>(get_parent());
}

void VanUnderpants::find_parts() {
    sprite_ = get_node<engine::Sprite>("Sprite");
    collision_ = get_node<engine::CollisionShape2D>("CollisionShape2D");
    ricochet_collision_ = get_node<engine::CollisionShape2D>("RicochetCollision");
    spawn_particles_ = get_node<engine::Particles2D>("SpawnParticles");
    shot_particles_ = get_node<engine::Particles2D>("ShotParticles");
    self_distraction_ = get_node<engine::Timer>("SelfDistraction");
    tween_ = get_node<engine::Tween>("Tween");
    notifier_ = get_node<engine::VisibilityNotifier2D>("VisibilityNotifier2D");
}

// Needs the Van as parent already: without one it returns early, with no attack type set and
// processing not switched on. The Van's values are copied here once, so a later change of attack
// does not alter projectiles that are already waiting.
void VanUnderpants::ready() {
    find_parts();
    VanFight* van = van_scene();
    if (!van) return;
    und_type = van->attack_type;
    max_angle = 1.0 - van->accuracity;
    speed = van->underpants_speed;
    if (notifier_) notifier_->screen_entered.connect(this, [this] { entered_screen = true; });
    if (self_distraction_)
        self_distraction_->timeout.connect(this, &VanUnderpants::_on_SelfDistraction_timeout);

    const bool ricochet = und_type == "2.Ricochet";
    // Exactly one of the two shapes is active, chosen by the attack type.
    if (ricochet_collision_) ricochet_collision_->set_disabled(!ricochet);
    if (collision_) collision_->set_disabled(ricochet);
    if (!ricochet && tween_) {
        // Face into the arena; the same facing taken the short way round.
        const float facing = engine::deg2rad(van->is_on_right_side() ? 270.0f : 90.0f);
        // The target is written relative to the current rotation: from 0, a facing of 270 degrees
        // gives a target of -90, a quarter turn instead of three quarters.
        const float to = rotation + wrap_angle(facing - rotation);
        tween_->interpolate<float>(
            this, "rotation", [this](float r) { rotation = r; }, rotation, to, 1.0, engine::Trans::Back,
            engine::Ease::Out);
        tween_->start();
    }
    if (spawn_particles_) spawn_particles_->restart();

    auto& r = engine::rng();
    if (ricochet) {
        scale = {1.5f, 1.5f};
        rotation_speed = k_ricochet_spin;
    } else if (und_type == "3.Shotgun") {
        scale = {1.0f, 1.0f};
        // Spins at 1 to 4 radians per second, either way round with equal chance.
        rotation_speed = r.randf_range(1.0, 4.0) * (r.randf() < 0.5 ? -1.0 : 1.0);
        // Up to a tenth faster, so the shots of one fan do not fly level with each other.
        speed *= r.randf_range(1.0, 1.1);
    }
    set_process(true);
}

// Works only after ready() has found the particles. They are moved by the projectile, so process()
// puts them back at this point each frame until shot() drops the hold.
void VanUnderpants::show_warning_at(engine::Vec2 at) {
    if (!spawn_particles_) return;
    holds_warning_ = true;
    warning_at_ = at;
    spawn_particles_->set_global_position(at);
    spawn_particles_->restart();
}

// The extra quarter turn accounts for the picture pointing to -y. With rotation 0 and the player
// straight to the right, the difference is 90 degrees, and a 1/60 s frame turns it by 90 * 2 / 60
// = 3 degrees. The step shrinks as the difference does, so the swing eases out.
float VanUnderpants::aim_turn(double dt) const {
    const engine::Vec2 to_player = G().PLAYER_CORDINATES - get_global_position();
    const float a = wrap_angle(to_player.angle() - get_global_rotation());
    // Turned the short way, so the top swings towards the player.
    return wrap_angle(a + k_quarter_turn) * static_cast<float>(dt) * k_aim_turn_rate;
}

void VanUnderpants::process(double dt) {
    const float step = static_cast<float>(dt);
    if (und_type == "2.Ricochet") {
        if (sprite_) sprite_->rotation += static_cast<float>(rotation_speed) * step;
    } else if (und_type == "3.Shotgun") {
        rotation += static_cast<float>(rotation_speed) * step;
    }
    // While waiting, common and ricochet projectiles shift vertically with the Van; shotgun ones
    // keep their place and only turn.
    if (should_move) {
        move(dt);
    } else if (VanFight* van = van_scene()) {
        if (und_type == "3.Shotgun") {
            rotation += aim_turn(dt);
        } else if (und_type == "2.Ricochet") {
            position.y += van->get_shift(dt);
        } else {
            position.y += van->get_shift(dt);
            rotation += aim_turn(dt);
        }
    }
    // The spinning projectile would swing its puff round; the warning stays put until it is fired.
    if (holds_warning_ && spawn_particles_) spawn_particles_->set_global_position(warning_at_);
    // Checked while waiting too, so a projectile must not be parked further out than the margin.
    if (is_past_screen()) queue_free();
}

// On a 1920-wide screen it is gone above x = 2220 or below x = -300; the margin leaves room to
// come in from outside.
bool VanUnderpants::is_past_screen() const {
    const engine::Vec2 size = G().SCREEN_SIZE;
    const engine::Vec2 p = get_global_position();
    return p.x > size.x + k_off_screen_margin || p.x < -k_off_screen_margin ||
           p.y > size.y + k_off_screen_margin || p.y < -k_off_screen_margin;
}

// Fires once; further calls return at is_shoted. The heading starts as the Van's direction to the
// player, then ricochet_heading() replaces it or aim_spread() bends it.
void VanUnderpants::shot(int shot_num, [[maybe_unused]] int total_num) {
    VanFight* van = van_scene();
    if (!van || is_shoted) return;
    velocity = van->get_pos_dif_normalized();
    // A player right on the body gives no direction; the projectile then flies straight into the arena.
    if (velocity.length_squared() < 1e-12f) velocity = {van->is_on_right_side() ? -1.0f : 1.0f, 0.0f};
    if (und_type != "2.Ricochet") rotation = velocity.angle() + k_quarter_turn;
    if (und_type == "2.Ricochet")
        ricochet_heading();
    else
        aim_spread(shot_num);
    // Spread and ricochet headings are not of unit length, for example (1, 0.2) is about 1.02
    // long. Without this the length would change the flying speed.
    velocity = velocity.normalized();
    // Turned again because the spread has changed the heading since the first turn.
    if (und_type == "1.Common") rotation = velocity.angle() + k_quarter_turn;
    should_move = true;
    is_shoted = true;
    holds_warning_ = false;
    if (shot_particles_) shot_particles_->restart();
    // A facing tween still running would overwrite the rotation just set.
    if (tween_) tween_->stop_all();
    if (self_distraction_) self_distraction_->start(k_self_destruct_time);
}

void VanUnderpants::aim_spread(int shot_num) {
    auto& r = engine::rng();
    if (und_type == "3.Shotgun") {
        // A fan: the first bends one way, the third the other, the second anywhere between.
        double limit = max_angle;
        // With max_angle 0.2, shot 0 gets between -0.2 and -0.18, and any index above 1 gets 0.18
        // to 0.2.
        if (shot_num == 0)
            limit = -max_angle;
        else if (shot_num == 1)
            limit = r.randf_range(-0.5, 0.5);
        velocity.y += static_cast<float>(r.randf_range(0.9 * limit, limit));
        return;
    }
    if (r.randf() < 0.5) max_angle = -max_angle;
    velocity.y += static_cast<float>(r.randf_range(0.0, max_angle));
}

// Ignores the player: x points away from the Van's side, and y is at least 0.5 either way, so the
// path is always slanted.
void VanUnderpants::ricochet_heading() {
    auto& r = engine::rng();
    float x = static_cast<float>(r.randf_range(-0.8, -0.3));
    if (VanFight* van = van_scene(); van && !van->is_on_right_side()) x = -x;
    const float y = static_cast<float>(r.randf_range(0.5, 0.9) * (r.randf() < 0.5 ? -1.0 : 1.0));
    velocity = {x, y};
    char line[64];
    std::snprintf(line, sizeof line, "Ricochet heading: (%.3f, %.3f)", x, y);
    engine::log_line(line);
}

// Scales the speed by screen width so a crossing takes equally long: 600 becomes 300 pixels per
// second on a 960-wide screen.
void VanUnderpants::move(double dt) {
    const double width_ratio = G().SCREEN_SIZE.x / 1920.0;
    position += velocity * static_cast<float>(speed * width_ratio * dt);
    if (und_type == "2.Ricochet" && should_ricochet) bounce();
}

// CAM_POS is the centre of the view: at y 540 with height 1080 and zoom 1 the edges are 0 and
// 1080, and zoom 2 widens them to -540 and 1620. Computed anew for each bounce() call, as the
// camera may have moved.
void VanUnderpants::set_view_bounds() {
    const auto& g = G();
    min_x = g.CAM_POS.x - g.SCREEN_SIZE.x * g.CAM_ZOOM.x / 2.0;
    max_x = g.CAM_POS.x + g.SCREEN_SIZE.x * g.CAM_ZOOM.x / 2.0;
    min_y = g.CAM_POS.y - g.SCREEN_SIZE.y * g.CAM_ZOOM.y / 2.0;
    max_y = g.CAM_POS.y + g.SCREEN_SIZE.y * g.CAM_ZOOM.y / 2.0;
}

void VanUnderpants::bounce() {
    set_view_bounds();
    engine::Vec2 p = get_global_position();
    // Sent back into the view at an edge; a projectile already heading back in is left alone.
    if (p.y <= min_y) {
        // The sign is forced rather than flipped, so a second frame at the edge cannot send it
        // back out.
        velocity.y = std::fabs(velocity.y);
        p.y = static_cast<float>(min_y);
        set_global_position(p);
    } else if (p.y >= max_y) {
        velocity.y = -std::fabs(velocity.y);
        p.y = static_cast<float>(max_y);
        set_global_position(p);
    }
}

// Removes a fired projectile that never came into view; one that did is left to is_past_screen().
void VanUnderpants::_on_SelfDistraction_timeout() {
    if (is_shoted && !entered_screen) queue_free();
}

}  // namespace quorvel
