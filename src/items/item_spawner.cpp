/*
 * Carries one item from creation through materialising and flight to deletion, driven by child
 * timers. create_item asks the catalogue beside it for a built item and starts the delay timer;
 * that timer starts the spawn phase, the spawn timer puts the item live, and deletion starts the
 * death timer, which frees the node. Alongside, a repeating state check drops items that left the
 * screen and clears them for events. The flags is_item_created, is_item_deleted and removed_ guard
 * these paths against each other. Points, statistics and rush progress go to the parent when it is
 * an ItemSpawnerHost.
 */
#include "items/item_spawner.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/animated_sprite.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "items/item_catalogue.hpp"
#include "items/item_spawner_host.hpp"
#include "items/items_player_view.hpp"
#include "items/note_notify_receiver.hpp"
#include "items/rocket_alert.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

// Where the notifications field sits in the run scene.
constexpr const char* k_notifies_field_path = "/root/Main/GUI/NotifyLayer/NotifiesField";
// How far past the screen edge a flying item may go before it is dropped.
constexpr float k_off_screen_margin = 310.0f;
// Rush rockets come in from this far outside the screen.
constexpr double k_rocket_outside = 300.0;
// Share of the spawn phase before the item starts to grow.
constexpr double k_grow_start = 0.85;
// Spin ranges in radians per frame.
constexpr double k_max_spin = 0.125;
constexpr double k_max_invasion_spin = 0.09;
// Range of waits between wing flaps and rests.
constexpr double k_min_ving_wait = 0.5;
constexpr double k_max_ving_wait = 2.0;
// Life of a shield that comes during the boss fight.
constexpr double k_van_fight_shield_life = 15.0;
// Time between deletion and removal.
constexpr double k_rocket_death_time = 3.0;
constexpr double k_death_time = 1.0;
// Sideways jitter of an edge entry's heading.
constexpr double k_entry_jitter = 0.05;
// The grow-in turns from this angle short of the heading, give or take the random part.
constexpr float k_grow_turn_deg = 325.0f;
constexpr float k_grow_turn_random_deg = 30.0f;

float randf(double lo, double hi) {
    return static_cast<float>(engine::rng().randf_range(lo, hi));
}

}  // namespace

ItemSpawner::ItemSpawner() : engine::Node2D("ItemSpawner") {}

// Only the node base is copied. Part pointers, the item and the flags start from their own initial
// values, and ready() looks up the copy's own timers.
ItemSpawner::ItemSpawner(const ItemSpawner& other) : engine::Node2D(other) {}

ItemSpawner::~ItemSpawner() = default;

void ItemSpawner::find_parts() {
    auto timer = [this](const char* name) {
        // A missing timer is logged by the lookup; a fresh one keeps the item flying.
        auto* t = get_node<engine::Timer>(name);
        return t ? t : make_child<engine::Timer>(name);
    };
    spawn_delay_timer_ = timer("SpawnDelayTimer");
    tween_start_timer_ = timer("TweenStartTimer");
    spawn_timer_ = timer("SpawnTimer");
    live_timer_ = timer("LiveTimer");
    death_timer_ = timer("DeathTimer");
    veer_timer_ = timer("VeerTimer");
    ving_timer_ = timer("VingTimer");
    state_checker_ = timer("StateChecker");
    for (engine::Timer* t : {spawn_delay_timer_, tween_start_timer_, spawn_timer_, live_timer_, death_timer_,
                             veer_timer_, ving_timer_})
        t->one_shot = true;
    state_checker_->one_shot = false;
    auto tween = [this](const char* name) {
        auto* t = get_node<engine::Tween>(name);
        return t ? t : make_child<engine::Tween>(name);
    };
    scale_tween_ = tween("ScaleTween");
    rotation_tween_ = tween("RotationTween");

    spawn_delay_timer_->timeout.connect(this, &ItemSpawner::on_spawn_delay_timeout);
    tween_start_timer_->timeout.connect(this, &ItemSpawner::on_tween_start_timeout);
    spawn_timer_->timeout.connect(this, &ItemSpawner::on_spawn_timeout);
    live_timer_->timeout.connect(this, &ItemSpawner::on_live_timeout);
    death_timer_->timeout.connect(this, &ItemSpawner::on_death_timeout);
    veer_timer_->timeout.connect(this, &ItemSpawner::on_veer_timeout);
    ving_timer_->timeout.connect(this, &ItemSpawner::on_ving_timeout);
    state_checker_->timeout.connect(this, &ItemSpawner::on_state_check);
}

void ItemSpawner::ready() {
    // Timers, tweens and the play area must exist before create_item, which starts the delay timer
    // and places the item inside the area.
    find_parts();
    set_play_area();
    Node* parent = get_parent();
    if (parent) {
        if (auto* p = dynamic_cast<ItemsPlayerView*>(parent->get_node_or_null("Player"))) {
            player_ = p;
            if (auto* o = dynamic_cast<engine::Object*>(p)) player_life_ = o->life_token();
        }
    }
    std::string the_type, the_name;
    if (ItemSpawnerHost* h = host()) {
        the_type = h->get_need_item_type();
        the_name = h->get_need_item_name();
    }
    if (auto* field = get_node_or_null(k_notifies_field_path)) {
        if (auto* receiver = dynamic_cast<NoteNotifyReceiver*>(field))
            show_note_notify.connect(field, [receiver] { receiver->show_note_notify(); });
    }
    state_checker_->start();
    set_process(true);
    set_physics_process(true);
    create_item(the_type, the_name);
}

// Null when the parent is no host, so each caller tests the result and has its own way to go on
// without one.
ItemSpawnerHost* ItemSpawner::host() const {
    return dynamic_cast<ItemSpawnerHost*>(get_parent());
}

bool ItemSpawner::player_alive() const {
    // The token is tested before player_ is touched; without a living view the global flag
    // decides.
    if (player_ && !player_life_.expired()) return !player_->get_is_player_dead();
    return !G().IS_PLAYER_DEAD;
}

bool ItemSpawner::player_magnet_active() const {
    return player_ && !player_life_.expired() && player_->get_is_magnet_active();
}

engine::Vec2 ItemSpawner::player_position() const {
    return G().PLAYER_CORDINATES;
}

// The area is the camera's view in world units: a screen 1000 wide at zoom 2 around x 500 spans
// -500 to 1500.
void ItemSpawner::set_play_area() {
    const GlobalState& g = G();
    const double half_w = g.SCREEN_SIZE.x * g.CAM_ZOOM.x / 2.0;
    const double half_h = g.SCREEN_SIZE.y * g.CAM_ZOOM.y / 2.0;
    min_x = g.CAM_POS.x - half_w;
    max_x = g.CAM_POS.x + half_w;
    min_y = g.CAM_POS.y - half_h;
    max_y = g.CAM_POS.y + half_h;
}

void ItemSpawner::create_item(const std::string& the_type, const std::string& the_name) {
    // A repeated call after success is ignored, while one after a failed build may try again.
    if (the_type.empty() || the_name.empty() || is_item_created) return;
    auto* catalogue =
        get_parent() ? dynamic_cast<ItemCatalogue*>(get_parent()->get_node_or_null("AllItems")) : nullptr;
    if (!catalogue) {
        engine::log_once("ItemSpawner found no AllItems beside it");
        return;
    }
    item_type = the_type;
    item_name = the_name;
    if (wants_rocket_alert()) RocketAlertScene = catalogue->get_rocket_alert();
    std::unique_ptr<engine::Node2D> built = catalogue->get_item(the_type, the_name);
    // get_name and get_dict must follow get_item, which resolves the name and draws the delay that
    // the record holds.
    item_name = catalogue->get_name();
    if (!built) {
        RocketAlertScene.reset();
        return;
    }
    kind_ = item_kind_from_name(item_name);
    // Copied, since the next item's refresh clears the table this reference points into.
    record_ = catalogue->get_dict(item_type, item_name);
    built->visible = false;
    item = add(std::move(built));
    find_item_parts();
    item_added();
    set_properties();
    set_start_position();
    spawn_delay_timer_->start(record_.Spawn_Delay_Time);
    // Set once everything is in place, as it opens the way for the state check and
    // delete_item_for, both of which use the item and its parts.
    is_item_created = true;
    engine::Report::get().count_item(item_name, "created");
}

// Children 0 and 1 come from the template, the rest in the order get_item adds them, so the two
// switches must change together. For charged underpants that is spawn cloud 2, spawn-end burst 3,
// after-images 4, glow 5 and death burst 6. A child of another class leaves its pointer null,
// which the later code tests for.
void ItemSpawner::find_item_parts() {
    item_sprite = dynamic_cast<engine::AnimatedSprite*>(item->get_child(0));
    item_shape_ = dynamic_cast<engine::CollisionShape2D*>(item->get_child(1));
    auto particles = [this](int index) { return dynamic_cast<engine::Particles2D*>(item->get_child(index)); };
    // Positions follow the catalogue's composition of each kind.
    switch (kind_) {
        case ItemKind::RushRocket:
            trail_particles_ = particles(2);
            break;
        case ItemKind::StandardUnderpants:
        case ItemKind::ChasingBomb:
            spawn_particles_ = particles(2);
            spawn_end_particles_ = particles(3);
            trail_particles_ = particles(4);
            death_particles_ = particles(5);
            break;
        case ItemKind::ChargedUnderpants:
            spawn_particles_ = particles(2);
            spawn_end_particles_ = particles(3);
            trail_particles_ = particles(4);
            glow_particles_ = particles(5);
            death_particles_ = particles(6);
            break;
        case ItemKind::StandardBomb:
        case ItemKind::InvasionBomb:
            spawn_particles_ = particles(2);
            spawn_end_particles_ = particles(3);
            bomb_lights_ = dynamic_cast<engine::AnimatedSprite*>(item->get_child(4));
            death_particles_ = particles(5);
            break;
        default:
            spawn_particles_ = particles(2);
            spawn_end_particles_ = particles(3);
            death_particles_ = particles(4);
            break;
    }
}

void ItemSpawner::set_properties() {
    const GlobalState& g = G();
    double speed = record_.Speed;
    if (kind_ == ItemKind::StandardUnderpants) speed *= g.UNDERPANTS_SPEED_MULT;
    if (kind_ == ItemKind::ChargedUnderpants) speed *= g.CHARGED_UNDERPANTS_SPEED_MULT;
    const double range = record_.Speed_Range;
    // The kind's factor shifts the middle but not the spread, while the game's factor scales both:
    // 500 with 30 and a factor of 1.2 gives 570 to 630, and then 1140 to 1260 at game speed 2.
    orig_item_speed = engine::rng().randf_range(speed - range, speed + range) * g.GAME_SPEED_MULT;
    item_speed = orig_item_speed;
    item_speed_range = range;
    item_scale = record_.Scale;
    item_livetime = record_.Livetime;
    item_spawn_time = record_.Spawn_Time;
    item_rotation_speed =
        engine::rng().randf_range(0.0, kind_ == ItemKind::InvasionBomb ? k_max_invasion_spin : k_max_spin);
    spawn_delay_timer_->wait_time = record_.Spawn_Delay_Time;
    item->scale = {0.0f, 0.0f};
}

// Picks a point outside one edge: 0 top, 1 left, 2 bottom, 3 right. The span is a share of max_x
// or max_y, so 0.07 to 0.93 of 1000 gives 70 to 930 and keeps clear of the corners.
engine::Vec2 ItemSpawner::edge_entry(int dir, double span_from, double span_to, double bottom_out,
                                     double right_out) const {
    const engine::Vec2 screen = G().SCREEN_SIZE;
    const auto along_x = [&] { return randf(span_from * max_x, span_to * max_x); };
    const auto along_y = [&] { return randf(span_from * max_y, span_to * max_y); };
    switch (dir) {
        case 0:
            return {along_x(), static_cast<float>(-k_rocket_outside)};
        case 1:
            return {static_cast<float>(-k_rocket_outside), along_y()};
        case 2:
            return {along_x(), static_cast<float>(screen.y + bottom_out)};
        default:
            return {static_cast<float>(screen.x + right_out), along_y()};
    }
}

void ItemSpawner::set_start_position() {
    if (kind_ == ItemKind::RushRocket) {
        rush_dir = static_cast<int>(engine::rng().randi_range(0, 3));
        // 300 outside stays within k_off_screen_margin of 310, so the state check does not remove
        // the rocket before it has flown in.
        item->position = edge_entry(rush_dir, 0.07, 0.93, k_rocket_outside, k_rocket_outside);
        place_rocket_alert();
        return;
    }
    item->position = {randf(min_x, max_x), randf(min_y, max_y)};
}

void ItemSpawner::place_rocket_alert() {
    if (!RocketAlertScene) return;
    Node* gui = get_parent() ? get_parent()->get_node_or_null("GUI") : nullptr;
    if (!gui) {
        RocketAlertScene.reset();
        return;
    }
    const engine::Vec2 screen = G().SCREEN_SIZE;
    RocketAlert* alert = gui->add(std::move(RocketAlertScene));
    // Clamping moves the marker to the nearest edge point: an item at (-300, 400) is announced at
    // (0, 400).
    alert->set_pos(std::clamp(item->position.x, 0.0f, screen.x),
                   std::clamp(item->position.y, 0.0f, screen.y));
    if (is_underpants(kind_)) alert->set_for_charged_underpants();
}

// Points into the screen from the edge in rush_dir. The sideways part of at most 0.05 turns the
// course by under 3 degrees.
void ItemSpawner::set_edge_heading() {
    const float u = randf(-k_entry_jitter, k_entry_jitter);
    switch (rush_dir) {
        case 0:
            item_velocity = {u, 1.0f};
            break;
        case 1:
            item_velocity = {1.0f, u};
            break;
        case 2:
            item_velocity = {u, -1.0f};
            break;
        default:
            item_velocity = {-1.0f, u};
            break;
    }
}

void ItemSpawner::set_launch_heading() {
    if (kind_ == ItemKind::ChasingBomb) {
        item_velocity = (player_position() - item->position).normalized();
    } else if (kind_ == ItemKind::RushRocket) {
        set_edge_heading();
    } else {
        // Each axis is drawn by itself and the result is not normalised here, so its length runs
        // from 0 up to about 1.41.
        item_velocity = {randf(-1.0, 1.0), randf(-1.0, 1.0)};
    }
}

// --- spawn phase ---

void ItemSpawner::on_spawn_delay_timeout() {
    if (!item) return;
    if (item_sprite) item_sprite->hide();
    if (bomb_lights_) bomb_lights_->hide();
    item->show();
    is_item_spawn_started = true;
    // Both timers start together, so the growth gets the rest of the phase: of 1.5 seconds, 1.275
    // pass first and 0.225 are left for the tween.
    tween_start_timer_->start(k_grow_start * item_spawn_time);
    spawn_timer_->start(item_spawn_time);
    // The heading must be known before the tween starts, which derives the final rotation from it.
    set_launch_heading();
}

void ItemSpawner::on_tween_start_timeout() {
    if (!item) return;
    if (bomb_lights_) bomb_lights_->show();
    if (item_sprite) item_sprite->show();
    float a = 0.0f;
    // Bonuses and plain bombs keep 0; underpants heading right (0 degrees) end at a quarter turn,
    // rockets at a half turn.
    if (is_underpants(kind_)) a = item_velocity.angle() + engine::deg2rad(90.0f);
    if (is_rocket_like(kind_)) a = item_velocity.angle() + engine::deg2rad(180.0f);
    const float r = engine::deg2rad(randf(-k_grow_turn_random_deg, k_grow_turn_random_deg));
    // The turn covers 35 degrees give or take 30, so between 5 and 65, and ends a full circle past
    // a, which looks the same as a.
    const float from_rot = a + engine::deg2rad(k_grow_turn_deg) + r;
    const float to_rot = a + engine::deg2rad(360.0f);
    const float s = static_cast<float>(item_scale);
    const double duration = spawn_timer_->time_left();
    // A phase as short as the rush rocket's 0.01 seconds can be over already; the final pose is
    // then set directly, as a tween has no time left.
    if (duration <= 0.0) {
        item->scale = {s, s};
        item->rotation = to_rot;
        return;
    }
    engine::Node2D* target = item;
    scale_tween_->interpolate<engine::Vec2>(
        target, "scale", [target](engine::Vec2 v) { target->scale = v; }, {0.0f, 0.0f}, {s, s}, duration);
    scale_tween_->start();
    rotation_tween_->interpolate<float>(
        target, "rotation", [target](float v) { target->rotation = v; }, from_rot, to_rot, duration);
    rotation_tween_->start();
}

void ItemSpawner::on_spawn_timeout() {
    // Deletion does not pause the spawn timer, so it can still fire during the death time; without
    // this test a deleted item would go live.
    if (is_item_deleted || !item) return;
    go_live();
}

void ItemSpawner::go_live() {
    GlobalState& g = G();
    is_item_spawned = true;
    if (kind_ == ItemKind::RushRocket) {
        if (trail_particles_) trail_particles_->emitting = true;
    } else {
        if (spawn_end_particles_) spawn_end_particles_->restart();
        if (spawn_particles_) spawn_particles_->emitting = false;
    }
    sprite_tint();
    if (kind_ == ItemKind::ChasingBomb && trail_particles_) trail_particles_->emitting = true;
    // Standard underpants and rush rockets get no life limit here; they go by leaving the screen
    // or by being deleted.
    if (kind_ != ItemKind::StandardUnderpants && kind_ != ItemKind::RushRocket)
        live_timer_->start(kind_ == ItemKind::Shield && g.VAN_FIGHT_STARTED ? k_van_fight_shield_life
                                                                            : item_livetime);
    if (glow_particles_) glow_particles_->emitting = true;
    if (item_shape_) item_shape_->set_disabled_deferred(false);
    if (is_underpants(kind_)) {
        veer_timer_->start();
        ving_timer_->start();
    }
    bool first = false;
    // A dead player leaves the flag unset, so the note is kept for a later bomb.
    if (kind_ == ItemKind::StandardBomb && !g.DID_BOMB_APPEARS && !g.IS_PLAYER_DEAD) {
        g.DID_BOMB_APPEARS = true;
        first = true;
    }
    if (kind_ == ItemKind::ChasingBomb && !g.DID_ROCKET_APPEARS && !g.IS_PLAYER_DEAD) {
        g.DID_ROCKET_APPEARS = true;
        first = true;
    }
    if (first) {
        // The run's own save keeps a level-up's interim total; a bare write would undo it.
        if (ItemSpawnerHost* h = host())
            h->interim_save();
        else
            g.save_all();
        show_note_notify.emit();
    }
}

// --- timers of the flight ---

void ItemSpawner::on_veer_timeout() {
    should_gen_new_veer = true;
}

void ItemSpawner::on_ving_timeout() {
    // Toggles between flapping and resting, and restarts its one-shot timer with a fresh wait of
    // 0.5 to 2 seconds.
    should_animate = !should_animate;
    ving_timer_->start(engine::rng().randf_range(k_min_ving_wait, k_max_ving_wait));
}

void ItemSpawner::on_live_timeout() {
    if (is_item_deleted) return;
    delete_item_for("expired", true, !G().FLEX_EFFECT_STARTED);
}

void ItemSpawner::on_death_timeout() {
    // A rocket that burst still counts as done for the rush, as long as there is a player to survive it.
    if (kind_ == ItemKind::RushRocket && !rush_rocket_reported_ && player_alive()) {
        rush_rocket_reported_ = true;
        if (ItemSpawnerHost* h = host()) h->rush_rocket_deleted();
    }
    removed_ = true;
    queue_free();
}

// --- state checks ---

void ItemSpawner::on_state_check() {
    if (!is_item_created || removed_ || !item) return;
    if (is_flying()) {
        set_play_area();
        off_screen_removal();
        if (removed_) return;
        phantom_trail_step();
    }
    // Also reached by items not yet flying, so an event clears those still waiting or
    // materialising.
    event_cleanups();
    extra_state_check();
}

void ItemSpawner::phantom_trail_step() {
    if (!is_underpants(kind_) || !trail_particles_) return;
    if (G().FLEX_EFFECT_COLORED_WHITE) {
        // The after-images turn like the underpants do (heading plus a quarter turn); the engine counts
        // particle angles clockwise, so this is 270 degrees minus the heading counted the other way round.
        trail_particles_->angle = engine::rad2deg(item_velocity.angle()) - 270.0f;
        // The emitter is switched once per change of the effect, which the pair of flags tracks;
        // the angle is updated at every check.
        if (!are_underpants_phantom_particles_enabled) trail_particles_->emitting = true;
        are_underpants_phantom_particles_enabled = true;
        are_underpants_phantom_particles_disabled = false;
    } else if (!are_underpants_phantom_particles_disabled) {
        trail_particles_->emitting = false;
        are_underpants_phantom_particles_enabled = false;
        are_underpants_phantom_particles_disabled = true;
    }
}

void ItemSpawner::off_screen_removal() {
    const engine::Vec2 screen = G().SCREEN_SIZE;
    const engine::Vec2 p = item->position;
    if (p.x <= screen.x + k_off_screen_margin && p.x >= -k_off_screen_margin &&
        p.y <= screen.y + k_off_screen_margin && p.y >= -k_off_screen_margin)
        return;
    // The flag is shared with on_death_timeout, so a rush counts each rocket once.
    if (kind_ == ItemKind::RushRocket && !rush_rocket_reported_) {
        rush_rocket_reported_ = true;
        if (ItemSpawnerHost* h = host()) h->rush_rocket_deleted();
    }
    remove_now();
}

void ItemSpawner::event_cleanups() {
    const GlobalState& g = G();
    // These rules outrank the boss fight: while one holds, only standard and chasing bombs go, and
    // the branch below is not tried.
    const bool event_rule = (g.BOMB_INVASION_STARTED && g.DELETE_ENEMIES_DURING_INVASION) ||
                            (g.ROCKET_RUSH_STARTED && g.DELETE_ENEMIES_DURING_RUSH) ||
                            (g.LASER_DIVISION_STARTED && g.DELETE_ENEMIES_DURING_LASER);
    if (event_rule) {
        // An item still in its delay goes without a burst, as is_item_spawn_started is false.
        if ((kind_ == ItemKind::StandardBomb || kind_ == ItemKind::ChasingBomb) && !is_item_deleted)
            delete_item_for("removed", is_item_spawn_started, false);
    } else if (g.VAN_FIGHT_STARTED) {
        // Shields stay during the fight until its dialogue starts. Repeated checks change nothing,
        // since delete_item_for returns for an item already deleted.
        if (g.VAN_DIALOG_STARTED || kind_ != ItemKind::Shield)
            delete_item_for("removed", is_item_spawn_started, false);
    }
}

void ItemSpawner::remove_now() {
    if (removed_) return;
    removed_ = true;
    engine::Report::get().count_item(item_name, "removed");
    queue_free();
}

// --- deletion ---

void ItemSpawner::delete_item(bool should_particles_emit, bool should_add_points) {
    delete_item_for(should_particles_emit ? "hit" : "caught", should_particles_emit, should_add_points);
}

void ItemSpawner::delete_item_for(const char* reason, bool should_particles_emit, bool should_add_points) {
    // Makes deletion happen once, so counters and points cannot change twice for one item.
    if (is_item_deleted || !is_item_created || removed_) return;
    const GlobalState& g = G();
    // Keeps a pending growth from showing the sprite again after it is hidden below.
    tween_start_timer_->set_paused(true);
    live_timer_->set_paused(true);
    scale_tween_->stop_all();
    rotation_tween_->stop_all();
    // Set before the host is called, so a deletion triggered from there returns at once.
    is_item_deleted = true;

    if (item_sprite) item_sprite->hide();
    if (kind_ == ItemKind::RushRocket) {
        if (trail_particles_) trail_particles_->hide();
    } else if (spawn_particles_) {
        spawn_particles_->hide();
    }
    // Keeps the node alive for the burst, then on_death_timeout frees it.
    death_timer_->start(kind_ == ItemKind::RushRocket ? k_rocket_death_time : k_death_time);

    // Points are withheld during an invasion, but update_counters gets the unmodified flag, so the
    // statistics still count.
    const bool earns = should_add_points && !g.BOMB_INVASION_STARTED;
    if (is_underpants(kind_) && trail_particles_) {
        trail_particles_->hide();
        trail_particles_->emitting = false;
    }
    if (glow_particles_) glow_particles_->emitting = false;
    if (kind_ == ItemKind::ChasingBomb) {
        if (trail_particles_) trail_particles_->emitting = false;
        if (earns)
            if (ItemSpawnerHost* h = host()) h->add_points_for_chasing_bomb();
    }
    if (has_bomb_lights(kind_) && bomb_lights_) bomb_lights_->hide();
    if (kind_ == ItemKind::StandardBomb && earns)
        if (ItemSpawnerHost* h = host()) h->add_points_for_standard_bomb();

    if (should_particles_emit && kind_ != ItemKind::RushRocket) {
        // Fires the spawn-end emitter again, whose template is the same as that of its death
        // burst.
        if (kind_ == ItemKind::ChargedUnderpants) {
            if (spawn_end_particles_) spawn_end_particles_->restart();
        } else if (death_particles_) {
            death_particles_->restart();
        }
    }
    update_counters(should_add_points);
    engine::Report::get().count_item(item_name, reason);

    // Deferred, so that a deletion called from within a collision callback does not change the
    // shape during the physics step.
    if (item_shape_) item_shape_->set_disabled_deferred(true);
    item_velocity = {};
}

void ItemSpawner::update_counters(bool should_add_points) {
    GlobalState& g = G();
    // The run's root counts the statistics, so none changes once its run is banked; a spawner outside a run
    // counts them itself.
    ItemSpawnerHost* h = host();
    auto count = [h](int& counter) {
        if (h)
            h->count_statistic(counter);
        else
            GlobalState::count_one(counter);
    };
    // The live quantities drop whatever the cause of the deletion; a rush rocket matches no branch
    // and changes nothing.
    if (is_underpants(kind_)) {
        g.UNDERPANTS_QUANTITY -= 1;
        count(g.TOTAL_UNDERPANTS);
    } else if (is_bomb(kind_)) {
        g.BOMBS_QUANTITY -= 1;
        // Bombs enter the statistics only when deleted for points; underpants above and doublers
        // below count in either case.
        if (should_add_points) count(g.TOTAL_BOMBS);
        // A chasing bomb is counted under both headings: its deletion lowers BOMBS_QUANTITY and
        // ROCKETS_QUANTITY by one each.
        if (kind_ == ItemKind::ChasingBomb) {
            g.ROCKETS_QUANTITY -= 1;
            if (should_add_points) count(g.TOTAL_ROCKETS);
        }
    } else if (is_bonus(kind_)) {
        g.BONUSES_QUANTITY -= 1;
        if (kind_ == ItemKind::X2) count(g.TOTAL_X2);
    }
}

}  // namespace quorvel
