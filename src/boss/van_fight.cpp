/*
 * Carries the Van's scene from arrival to removal: it finds the parts, connects the timers, plays
 * the arrival, follows the player's height, shows the beaten faces and closes the scene. The end
 * of the arrival animation marks the Van as spawned and, when the first dialog is already known,
 * starts the attack chain, whose steps hand over to each other through timers connected here.
 * Leaving stops that chain, then runs a closing animation and a timer side by side. The scene is
 * freed after both have ended.
 */
#include "boss/van_fight.hpp"

#include <algorithm>
#include <cstdio>

#include "boss/van.hpp"
#include "boss/van_face.hpp"
#include "boss/van_fight_host.hpp"
#include "boss/van_underpants.hpp"
#include "boss/van_wheel.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/path_2d.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

// Cloud densities by graphics level 0, 1, 2.
constexpr int k_big_cloud_amounts[] = {30, 50, 80};
constexpr int k_small_cloud_amounts[] = {10, 20, 25};
constexpr float k_big_cloud_scale = 2.0f;
constexpr float k_small_cloud_scale = 1.0f;

// The timers of the attack and lunge chains, stopped together when the Van leaves.
constexpr const char* k_chain_timers[] = {
    "TimeBeforeFirstAttack",  "TimeBeforeShot",        "TimeBetweenShots",
    "TimeForNextSpawn",       "TimeForNextAttackType", "ShotgunUnderpantsChecking",
    "TimeAfterShotgunAttack", "LastAttackStartSpin",   "PauseBetweenLastAttacks"};

}  // namespace

VanFight::VanFight() : engine::Node2D("VanTesting") {}

// Members left out of this list, such as the fight state, the signals and the part pointers, start
// from their defaults, and ready() finds the copy's own nodes. A new scene data field must be
// added here, or copies silently fall back to its default.
VanFight::VanFight(const VanFight& other)
    : engine::Node2D(other),
      ATTACKS_LIST(other.ATTACKS_LIST),
      spawn_maps(other.spawn_maps),
      build_animations(other.build_animations),
      shotgun_warning_inset(other.shotgun_warning_inset),
      last_attacks_q(other.last_attacks_q),
      pause_between_last_attacks(other.pause_between_last_attacks),
      last_attack_inaccuracy(other.last_attack_inaccuracy) {
    // The template has a single owner, so a copy needs an instance of its own rather than a shared
    // pointer.
    if (other.VanUnderpantsScene) VanUnderpantsScene = other.VanUnderpantsScene->spawn(0);
}

// Defined here because the header only declares VanUnderpants, and destroying the unique_ptr to it
// needs the full type.
VanFight::~VanFight() = default;

engine::Timer* VanFight::timer(const char* name) const {
    return get_node<engine::Timer>(name);
}

// Null when the parent is not a fight host; callers check this, so the scene can also run without
// one.
VanFightHost* VanFight::host() const {
    return dynamic_cast<VanFightHost*>(get_parent());
}

bool VanFight::player_alive() const {
    return !G().IS_PLAYER_DEAD;
}

bool VanFight::is_on_right_side() const {
    const auto& g = G();
    return g.JOYSTICK_ALIGN_X > g.SCREEN_SIZE.x / 2.0;
}

// On a 1920 x 1080 screen this gives (1632, 432) on the right and (288, 432) on the left. A
// joystick exactly in the middle counts as left.
engine::Vec2 VanFight::set_glob_pos() const {
    const engine::Vec2 size = G().SCREEN_SIZE;
    return {size.x * (is_on_right_side() ? 0.85f : 0.15f), size.y * 0.4f};
}

// The pointers do not own their nodes, and any of them may stay null when a part is absent, which
// is why later code tests them. The two lists are cleared first, so a second call would not double
// their entries.
void VanFight::find_parts() {
    body_ = get_node<Van>("Van");
    face_ = body_ ? body_->get_node<VanFace>("Face") : nullptr;
    wheels_.clear();
    if (auto* wheels = body_ ? body_->get_node_or_null("Wheels") : nullptr) {
        for (const auto& child : wheels->get_children())
            if (auto* wheel = dynamic_cast<VanWheel*>(child.get())) wheels_.push_back(wheel);
        for (const auto& child : wheels->get_children())
            if (auto* shape = dynamic_cast<engine::CollisionShape2D*>(child.get())) wheels_shape_ = shape;
    }
    spawn_path_ = get_node<engine::Path2D>("UndSpwnPath");
    spawn_location_ = spawn_path_ ? spawn_path_->get_node<engine::PathFollow2D>("UndSpwnLocation") : nullptr;
    animation_player_ = get_node<engine::AnimationPlayer>("AnimationPlayer");
    lunge_tween_ = get_node<engine::Tween>("Tween");
    dungeon_ = get_node<engine::Node2D>("Dungeon");
    clouds_.clear();
    for (const char* name : {"SpawnParticles", "SpawnParticles2", "SpawnParticles3"})
        if (auto* cloud = get_node<engine::Particles2D>(name)) clouds_.push_back(cloud);
}

// The order matters: parts are found before anything is connected to them, animations are built
// before one is played, and the handlers are connected before the arrival can finish.
void VanFight::ready() {
    find_parts();
    if (auto* run = host()) {
        van_spawned.connect(get_parent(), [run] { run->_on_VanTesting_spawned(); });
        van_defeated.connect(get_parent(), [run] { run->_on_VanTesting_defeated(); });
    }
    if (animation_player_) {
        if (build_animations) build_animations(*this);
        animation_player_->animation_finished.connect(this,
                                                      &VanFight::_on_AnimationPlayer_animation_finished);
    }
    auto connect_timer = [this](const char* name, void (VanFight::*handler)()) {
        if (auto* t = timer(name)) t->timeout.connect(this, handler);
    };
    connect_timer("TimeBeforeFirstAttack", &VanFight::spawn_volley);
    connect_timer("TimeForNextSpawn", &VanFight::spawn_volley);
    connect_timer("TimeBeforeShot", &VanFight::_on_TimeBeforeShot_timeout);
    connect_timer("TimeBetweenShots", &VanFight::shoot);
    connect_timer("TimeForNextAttackType", &VanFight::_on_TimeForNextAttackType_timeout);
    connect_timer("ShotgunUnderpantsChecking", &VanFight::_on_ShotgunUnderpantsChecking_timeout);
    connect_timer("TimeAfterShotgunAttack", &VanFight::_on_TimeAfterShotgunAttack_timeout);
    connect_timer("LastAttackStartSpin", &VanFight::_on_LastAttackStartSpin_timeout);
    connect_timer("PauseBetweenLastAttacks", &VanFight::_on_PauseBetweenLastAttacks_timeout);
    connect_timer("DeletingTimer", &VanFight::_on_DeletingTimer_timeout);
    connect_timer("ShakingTimer", &VanFight::_on_ShakingTimer_timeout);
    if (lunge_tween_) lunge_tween_->tween_all_completed.connect(this, &VanFight::_on_Tween_tween_completed);

    if (body_) body_->hide();
    for (auto* wheel : wheels_) wheel->hide();
    // Taken before any volley exists, because the wait after the last attack compares against it.
    // A node added later and kept would hold the fight in that wait.
    normal_children_q = get_child_count();

    auto& g = G();
    // Refreshed first, since the bounds and the side test below both read it. For 1920 x 1080 the
    // bounds become 192 to 1728 across and 108 to 972 down.
    g.SCREEN_SIZE = engine::screen_size();
    min_x = g.SCREEN_SIZE.x * k_bounds_margin;
    max_x = g.SCREEN_SIZE.x * (1.0 - k_bounds_margin);
    min_y = g.SCREEN_SIZE.y * k_bounds_margin;
    max_y = g.SCREEN_SIZE.y * (1.0 - k_bounds_margin);
    if (body_) body_->mirroring_van();
    // The curves are drawn for a Van on the left; half a turn lays them on the other side.
    if (spawn_path_ && is_on_right_side()) spawn_path_->rotation = engine::k_pi;
    set_particles_q(g.GRAPHICS_LEVEL);
    // Both names contain "van_appearing", the text the finish handler looks for, so either one
    // leads to the same arrival step.
    play_or_finish(g.WAS_VAN_FIRST_DIALOG_SHOWED ? "van_appearing_short" : "van_appearing");
    set_physics_process(true);
}

void VanFight::play_or_finish(const std::string& name) {
    if (animation_player_ && animation_player_->has_animation(name)) {
        animation_player_->play(name);
        return;
    }
    // Without the animation the fight still goes on, so the run is never left waiting for it.
    engine::log_once("VanTesting has no animation " + name);
    // Deferred so that the caller finishes its own work first: van_get_out() still has to start
    // its timer and change the face after this call.
    if (auto* tree = get_tree())
        tree->call_deferred([this, life = life_token(), name] {
            // The scene may be destroyed before the deferred call runs, and the captured `this`
            // would then dangle; the life token tells.
            if (!life.expired()) _on_AnimationPlayer_animation_finished(name);
        });
}

void VanFight::physics_process(double dt) {
    const auto& g = G();
    if (!is_last_attack && is_van_spawned && was_first_dialog_showed && !is_leaving_ && body_) {
        // The body and the spawn path are siblings, so both get the same step; otherwise volleys
        // would form at the height where the Van arrived.
        const float shift = get_shift(dt);
        body_->position.y += shift;
        if (spawn_path_) spawn_path_->position.y += shift;
    }
    if (g.SHOULD_COLORS_CHANGE) {
        const auto& c = g.BACKGROUND_COLORS;
        modulate = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), modulate.a};
    }
}

// Closes a share of the gap equal to the frame time, so the Van slows as it draws level. With the
// player at y 1000 on a 1080 high screen the target is clamped to 972; from 432 a frame of 1/60 s
// moves it 540 / 60 = 9 pixels. The conditions repeat those of physics_process() because this
// method can be called on its own.
float VanFight::get_shift(double delta) const {
    if (!body_ || is_last_attack || !is_van_spawned || !was_first_dialog_showed || is_leaving_) return 0.0f;
    const double target = std::clamp(static_cast<double>(G().PLAYER_CORDINATES.y), min_y, max_y);
    return static_cast<float>((target - body_->get_global_position().y) * delta);
}

// (30, 40) becomes (0.6, 0.8), while (0.3, 0.4) comes back unchanged, so a zero vector is never
// normalized. The call also refreshes the body's stored `pos_dif`.
engine::Vec2 VanFight::get_pos_dif_normalized() {
    if (!body_) return {};
    const engine::Vec2 dif = body_->get_pos_dif();
    return dif.length() > 1.0f ? dif.normalized() : dif;
}

void VanFight::set_particles_q(int level) {
    // Keeps the table index in range: level 5 reads as 2 and level -1 as 0.
    const int i = std::clamp(level, 0, 2);
    if (auto* big = get_node<engine::Particles2D>("SpawnParticles")) {
        big->set_amount(k_big_cloud_amounts[i]);
        big->scale_amount = k_big_cloud_scale;
    }
    if (auto* small = get_node<engine::Particles2D>("SpawnParticles2")) {
        small->set_amount(k_small_cloud_amounts[i]);
        small->scale_amount = k_small_cloud_scale;
    }
}

// Both faces are frames of the one "defeat" animation: 0 for panic, 1 for defeat. Blinking and
// playback are stopped before the frame is set, so that they do not move the face on from it. An
// unknown name changes nothing.
void VanFight::change_skin(const std::string& skin) {
    if (skin != "panic" && skin != "defeat") {
        engine::log_once("VanTesting has no face " + skin);
        return;
    }
    if (face_) {
        if (auto* blink = face_->get_node<engine::Timer>("BlinkTimer")) blink->stop();
        face_->stop();
        face_->set_animation("defeat");
        face_->set_frame(skin == "panic" ? 0 : 1);
    }
    auto* shaking = timer("ShakingTimer");
    if (!shaking || !body_) return;
    if (skin == "defeat") {
        // Shown again while it shakes, it keeps the first resting place, so the body never drifts.
        if (shaking->is_stopped()) {
            pos_before_shaking = body_->position;
            shaking->start();
        }
    } else if (!shaking->is_stopped()) {
        // A shake step can leave the body up to 5 pixels off on each axis, so ending the shake
        // must also put it back.
        shaking->stop();
        body_->position = pos_before_shaking;
    }
}

// Each offset is taken from the stored resting place, not from the current one, so the steps do
// not add up: a body resting at x 300 stays between 295 and 305.
void VanFight::_on_ShakingTimer_timeout() {
    if (!body_) return;
    auto& r = engine::rng();
    body_->position = pos_before_shaking +
                      engine::Vec2{static_cast<float>(r.randf_range(-k_shake_amplitude, k_shake_amplitude)),
                                   static_cast<float>(r.randf_range(-k_shake_amplitude, k_shake_amplitude))};
}

void VanFight::set_wheels_collision(bool on) {
    if (wheels_shape_) wheels_shape_->set_disabled_deferred(!on);
}

void VanFight::_on_AnimationPlayer_animation_finished(const std::string& name) {
    if (name.find("van_appearing") != std::string::npos) {
        // Lets the arrival count once, even if another appearing animation ends later.
        if (is_van_spawned) return;
        // Set before the signal goes out, so a listener already sees a spawned Van.
        is_van_spawned = true;
        set_wheels_collision(true);
        van_spawned.emit();
        engine::log_line("van_spawned");
        engine::Report::get().milestone("van_spawned");
        // Without a known first dialog nothing here starts the attacks: the Van holds its height
        // until set_new_attack_properties() is called, because following needs the flag set there.
        if (G().WAS_VAN_FIRST_DIALOG_SHOWED) set_new_attack_properties();
    } else if (name == "van_disappearing") {
        has_disappeared_ = true;
        remove_when_gone();
    }
}

// The deleting and shaking timers are left out of the list on purpose, as leaving depends on them.
// A new timer in the attack or lunge chain belongs in the list.
void VanFight::stop_attack_chain() {
    for (const char* name : k_chain_timers)
        if (auto* t = timer(name)) t->stop();
    if (lunge_tween_) lunge_tween_->stop_all();
}

void VanFight::van_get_out() {
    // A second call would restart the deleting timer and put off the end of the fight.
    if (is_leaving_) return;
    is_leaving_ = true;
    // A Van that leaves early must not go on forming volleys or lunging behind the gate.
    stop_attack_chain();
    for (const auto& child : get_children()) {
        auto* projectile = dynamic_cast<VanUnderpants*>(child.get());
        // Takes the projectiles that are formed but not fired; those in flight carry on. They
        // leave the group at once, while queue_free() puts the deletion off and so leaves the
        // child list intact during this loop.
        if (projectile && projectile->is_in_group("VanUnderpantsToShoot") && !projectile->is_shoted) {
            projectile->remove_from_group("VanUnderpantsToShoot");
            projectile->queue_free();
        }
    }
    const engine::Vec2 at = body_ ? body_->get_global_position() : get_global_position();
    char line[64];
    std::snprintf(line, sizeof line, "Van leaves from (%.1f, %.1f)", at.x, at.y);
    engine::log_line(line);
    // The body has moved since it arrived, so the gate and the clouds are brought to where it is
    // now.
    if (dungeon_) dungeon_->set_global_position(at);
    for (auto* cloud : clouds_) cloud->set_global_position(at);
    play_or_finish("van_disappearing");
    if (auto* t = timer("DeletingTimer")) t->start(k_deleting_wait);
    set_wheels_collision(false);
    engine::log_line("GET OUT!");
    // Comes after the lunge animator was stopped, since both write the body's position and the
    // shake records its resting place here.
    change_skin("defeat");
}

// The flag is set even when there is no host to tell; otherwise the scene would never be removed.
void VanFight::_on_DeletingTimer_timeout() {
    was_run_told_ = true;
    if (auto* run = host()) run->stop_van_fight();
    remove_when_gone();
}

// Called from both endings, and the first call finds one flag still missing. With the 3 s timer, a
// 2 s animation means removal at 3 s and a 4 s one removal at 4 s. The deletion check keeps the
// milestone from being reported twice.
void VanFight::remove_when_gone() {
    // The scene goes once the gate has closed and the run has been told, whichever comes last.
    if (!has_disappeared_ || !was_run_told_ || is_queued_for_deletion()) return;
    engine::Report::get().milestone("van_gone");
    queue_free();
}

}  // namespace quorvel
