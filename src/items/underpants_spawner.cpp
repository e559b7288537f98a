/*
 * Flies underpants in two ways, chosen by the game mode. Outside golden mode they keep the base
 * spawner's start and heading and may bounce. In golden mode they come in over a random edge
 * behind a rocket alert, do not bounce, and are removed once they leave the screen. A visibility
 * notifier attached to the item reports entering and leaving, and the entered flag also gates the
 * magnet.
 */
#include "items/underpants_spawner.hpp"

#include "engine/core/random.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

// Underpants pass under the other items.
constexpr int k_underpants_depth = -3;
// Golden-mode underpants come in over the bottom and right edges from this far out.
constexpr double k_golden_far_out = 100.0;

}  // namespace

UnderpantsSpawner::UnderpantsSpawner() {
    set_name("UnderpantsSpawner");
    z_index = k_underpants_depth;
}

UnderpantsSpawner::UnderpantsSpawner(const UnderpantsSpawner& other)
    : ItemSpawner(other), notifier_rect(other.notifier_rect) {}

bool UnderpantsSpawner::is_golden() {
    return G().GAME_MODE == "GOLDEN";
}

bool UnderpantsSpawner::wants_rocket_alert() const {
    return is_golden();
}

bool UnderpantsSpawner::should_bounce() const {
    return !is_golden();
}

void UnderpantsSpawner::item_added() {
    notifier_ = item->make_child<engine::VisibilityNotifier2D>("VisibilityNotifier2D");
    notifier_->rect = notifier_rect;
    // The notifier takes the record's scale so that its rectangle matches the item's size.
    const float s = static_cast<float>(get_record().Scale);
    notifier_->scale = {s, s};
    notifier_->screen_entered.connect(this, &UnderpantsSpawner::on_notifier_screen_entered);
    notifier_->screen_exited.connect(this, &UnderpantsSpawner::on_notifier_screen_exited);
}

void UnderpantsSpawner::set_start_position() {
    if (!is_golden()) {
        ItemSpawner::set_start_position();
        return;
    }
    const GlobalState& g = G();
    rush_dir = static_cast<int>(engine::rng().randi_range(0, 3));
    item->position = edge_entry(rush_dir, 0.1, 0.9, k_golden_far_out, k_golden_far_out);
    // Crossing from top to bottom takes as long as crossing from side to side.
    if (rush_dir == 0 || rush_dir == 2) {
        // On a 1920 x 1080 screen the factor is 0.5625: a speed of 400 becomes 225, and 1080 / 225
        // equals 1920 / 400, 4.8 seconds. The original speed has to change too, because the magnet
        // step resets the current speed from it every frame.
        orig_item_speed *= g.SCREEN_SIZE.y / g.SCREEN_SIZE.x;
        item_speed = orig_item_speed;
    }
    place_rocket_alert();
}

void UnderpantsSpawner::set_launch_heading() {
    if (is_golden())
        set_edge_heading();
    else
        ItemSpawner::set_launch_heading();
}

void UnderpantsSpawner::frame_update(double dt) {
    wings_step();
    steering_step(dt);
    bouncing_step();
    turning_step();
    passive_magnet_step();
    sprite_tint();
    emitter_grey_out();
    brightness_step();
}

// While the magnet pulls, the heading is aimed afresh at the player each frame. When it ends, the
// speed returns to normal but the last heading stays.
void UnderpantsSpawner::passive_magnet_step() {
    if (player_magnet_active() && is_entered) {
        item_velocity = (player_position() - item->position).normalized();
        item_speed = k_magnet_speed * orig_item_speed;
    } else {
        item_speed = orig_item_speed;
    }
}

void UnderpantsSpawner::event_cleanups() {
    const GlobalState& g = G();
    // Acts only during the van fight, and not while a bomb invasion or rocket rush is on.
    if (g.BOMB_INVASION_STARTED || g.ROCKET_RUSH_STARTED || !g.VAN_FIGHT_STARTED) return;
    // Underpants are never shields, so during the boss fight they go whether a dialog runs or not.
    delete_item_for("removed", is_item_spawn_started, false);
}

void UnderpantsSpawner::on_notifier_screen_entered() {
    is_entered = true;
}

void UnderpantsSpawner::on_notifier_screen_exited() {
    // An exit counts only after an entry, as golden underpants start outside the screen. The
    // deleted and removed checks keep the quantity from being lowered twice for one item.
    if (!is_golden() || !is_entered || is_item_deleted || is_removed()) return;
    G().UNDERPANTS_QUANTITY -= 1;
    remove_now();
}

}  // namespace quorvel
