#include "items/laser.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/curve_2d.hpp"
#include "engine/physics/path_2d.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "items/laser_beam.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
constexpr engine::Vec2 k_reference{1920.0f, 1080.0f};
// A follower this close to the top or bottom of the reference frame stands on that edge.
constexpr float k_edge_margin = 1.0f;
constexpr float k_half_turn = 1.5707963267948966f;
constexpr const char* k_area_path = "LaserPath/PathFollow2D/BeamMount/LaserBeamArea";

std::string format_position(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// A zero or negative factor from a broken table would stop the sweeps and divide by zero; 1 keeps the event.
double safe_time_mult(double mult) {
    return mult > 0.0 ? mult : 1.0;
}
}  // namespace

Laser::Laser(std::string name) : engine::Node2D(std::move(name)) {}

void Laser::ready() {
    path_ = get_node<engine::Path2D>("LaserPath");
    follower_ = get_node<engine::PathFollow2D>("LaserPath/PathFollow2D");
    mount_ = get_node<engine::Node2D>("LaserPath/PathFollow2D/BeamMount");
    area_ = get_node<engine::Area2D>(k_area_path);
    if (area_) {
        shape_ = area_->get_node<engine::CollisionShape2D>("CollisionShape2D");
        tween_ = area_->get_node<engine::Tween>("Tween");
        beam_ = area_->get_node<LaserBeam>("Beam");
        animation_ = area_->get_node<engine::AnimationPlayer>("Beam/AnimationPlayer");
        root_effects_ = area_->get_node<engine::Node2D>("RootEffects");
        sparks_ = area_->get_node<engine::Particles2D>("Sparks");
        root_sparks_ = area_->get_node<engine::Particles2D>("RootEffects/RootSparks");
    }
    if (!follower_ || !area_ || !shape_ || !tween_ || !beam_ || !animation_) {
        engine::log_line("The laser's scene is incomplete; the laser divider stays off");
        hide();
        return;
    }
    hide();
    // The beam cannot kill before it has fully appeared.
    shape_->set_disabled(true);
    animation_->animation_finished.connect(this, &Laser::_on_AnimationPlayer_animation_finished);
    tween_->tween_all_completed.connect(this, &Laser::_on_Tween_tween_all_completed);
    fit_to_screen();
    set_particles_q(G().GRAPHICS_LEVEL);
}

engine::Vec2 Laser::path_scale() const {
    const engine::Vec2 screen = G().SCREEN_SIZE;
    const float sx = screen.x > 0.0f ? screen.x / k_reference.x : 1.0f;
    const float sy = screen.y > 0.0f ? screen.y / k_reference.y : 1.0f;
    return {sx, sy};
}

void Laser::fit_to_screen() {
    if (!path_ || !mount_ || !beam_ || !shape_) return;
    const engine::Vec2 s = path_scale();
    const engine::Vec2 screen = k_reference * s;
    // The path hugs the real screen's edges; the mount undoes that stretch, so the beam below it is drawn and
    // collides in screen pixels, straight and evenly thick whatever the screen's shape.
    path_->scale = s;
    mount_->scale = {1.0f / s.x, 1.0f / s.y};
    const float diagonal = std::sqrt(screen.x * screen.x + screen.y * screen.y);
    const float k = s.x;
    beam_->width = diagonal;
    beam_->height = beam_height * k;
    beam_->warning_height = warning_height * k;
    shape_->shape = engine::Shape2D::segment({0.0f, 0.0f}, {diagonal, 0.0f});
    if (root_effects_) root_effects_->scale = {k, k};
    if (sparks_) {
        sparks_->position = {diagonal * 0.5f, 0.0f};
        sparks_->emission_extents = {diagonal * 0.5f, sparks_->emission_extents.y};
    }
    if (animation_) animation_->playback_speed = 1.0 / safe_time_mult(G().LASER_TIME_MULT);
}

void Laser::set_particles_q(int level) {
    const auto i = static_cast<std::size_t>(std::clamp(level, 0, 2));
    if (sparks_) sparks_->set_amount(beam_spark_amounts[i]);
    if (root_sparks_) root_sparks_->set_amount(root_spark_amounts[i]);
}

engine::Vec2 Laser::reference_position() const {
    return follower_ ? follower_->position : engine::Vec2{};
}

void Laser::set_new_pos() {
    if (!follower_) return;
    engine::Random& rng = engine::rng();
    rnd_1 = rng.randf_range(offset_bands[0].first, offset_bands[0].second);
    rnd_2 = rng.randf_range(offset_bands[1].first, offset_bands[1].second);
    rnd_3 = rng.randf_range(offset_bands[2].first, offset_bands[2].second);
    rnd_4 = rng.randf_range(offset_bands[3].first, offset_bands[3].second);
    const std::array<double, 4> offsets{rnd_1, rnd_2, rnd_3, rnd_4};
    const double offset = offsets[static_cast<std::size_t>(rng.randi_range(0, 3))];
    const double tilt = rng.randf_range(-max_tilt_degrees, max_tilt_degrees);
    place_beam(static_cast<float>(offset), static_cast<float>(tilt));
}

void Laser::place_beam(float unit_offset, float tilt_degrees) {
    if (!follower_ || !path_ || !area_ || !animation_) return;
    fit_to_screen();
    // A new event never inherits the old one's sweep.
    tween_->stop_all();
    follower_->set_unit_offset(unit_offset);
    // The beam points into the screen: a quarter turn clockwise from the way the path runs there.
    const engine::Vec2 tangent = path_->curve->tangent_baked(follower_->get_offset());
    area_->rotation = tangent.angle() + k_half_turn + engine::deg2rad(tilt_degrees);
    shape_->set_disabled_deferred(true);
    state_ = State::Appearing;
    animation_->play("Appearing");
    moves_counter = 0;
    show();
}

void Laser::_on_AnimationPlayer_animation_finished(const std::string& name) {
    if (name != "Appearing" || state_ != State::Appearing) return;
    shape_->set_disabled_deferred(false);
    state_ = State::Sweeping;
    make_move();
}

Laser::Sweep Laser::sweep_for(engine::Vec2 reference_position, engine::Vec2 screen_position,
                              engine::Vec2 screen_size, double time_mult) const {
    const double mult = safe_time_mult(time_mult);
    const engine::Vec2 ref = reference_position;
    // The edge is judged in the reference frame, where the top is y = 0 and the bottom y = 1080 whatever the
    // screen's real height.
    const bool on_top_or_bottom = ref.y <= k_edge_margin || ref.y >= k_reference.y - k_edge_margin;
    if (on_top_or_bottom) {
        const float share = screen_position.x > screen_size.x * 0.5f ? near_share : far_share;
        return {"x", {k_reference.x * share, ref.y}, x_move_time * screen_size.x / k_reference.x * mult};
    }
    const float share = screen_position.y > screen_size.y * 0.5f ? near_share : far_share;
    return {"y", {ref.x, k_reference.y * share}, y_move_time * screen_size.y / k_reference.y * mult};
}

void Laser::make_move() {
    const engine::Vec2 from = follower_->position;
    engine::log_line("CURRENT POS: " + format_position(from));
    const Sweep sweep =
        sweep_for(from, follower_->get_global_position(), G().SCREEN_SIZE, G().LASER_TIME_MULT);
    axis = sweep.axis;
    engine::log_line("TARGET POS: " + format_position(sweep.target));
    engine::PathFollow2D* follower = follower_;
    tween_->interpolate<engine::Vec2>(
        follower_, "position", [follower](engine::Vec2 p) { follower->position = p; }, from, sweep.target,
        sweep.duration, engine::Trans::Sine, engine::Ease::InOut);
    tween_->start();
}

void Laser::_on_Tween_tween_all_completed() {
    if (state_ == State::Hidden) return;
    ++moves_counter;
    if (moves_counter < MAX_MOVES) {
        make_move();
        return;
    }
    disable_all();
    laser_disabled.emit();
}

void Laser::disable_all() {
    if (!shape_ || !animation_) return;
    shape_->set_disabled_deferred(true);
    const State was = state_;
    if (was != State::Appearing && was != State::Sweeping) return;
    state_ = State::Disabling;
    animation_->play("disabling");
    // Switched off before it had appeared, the beam still makes its sweeps unseen, so the event ends as
    // usual.
    if (was == State::Appearing) make_move();
}

}  // namespace quorvel
