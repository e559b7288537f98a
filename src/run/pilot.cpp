#include "run/pilot.hpp"

#include <cmath>

#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/control.hpp"
#include "hud/joystick_ring.hpp"
#include "items/item_spawner.hpp"
#include "player/player.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
constexpr double k_think_period = 0.1;  // seconds between decisions, about a person's reaction time
constexpr double k_tap_cooldown = 1.0;  // seconds between button taps
constexpr float k_knob_reach = 0.85f;   // share of the ring's reach the pilot pushes the knob to

bool is_hazard(const ItemSpawner& s) {
    return s.item_type == "Bombs";
}
bool is_wanted(const ItemSpawner& s) {
    return s.item_type == "Underpants" || s.item_type == "Bonuses";
}

// True when a point lies in the play area the camera shows: items outside it are leaving.
bool in_view(engine::Vec2 p) {
    const engine::Vec2 half = G().SCREEN_SIZE * G().CAM_ZOOM * 0.5f;
    const engine::Vec2 off = p - G().CAM_POS;
    return std::fabs(off.x) < half.x && std::fabs(off.y) < half.y;
}
}  // namespace

Pilot::Pilot() : engine::Node("Pilot") {
    // The pilot must keep going through the resume countdown, like a person's finger.
    set_pause_mode(engine::PauseMode::Process);
}

void Pilot::ready() {
    set_process(true);
}

engine::Vec2 Pilot::wanted_direction() const {
    auto* main = get_parent();
    auto* player = main ? main->get_node<Player>("Player") : nullptr;
    if (!player) return {};
    const engine::Vec2 me = player->get_global_position();
    const float area = std::sqrt(static_cast<float>(G().get_screen_square_diff()));
    engine::Vec2 pull, push;
    float nearest_wanted = 1e9f;
    for (const auto& child : main->get_children()) {
        auto* spawner = dynamic_cast<ItemSpawner*>(child.get());
        if (!spawner || !spawner->item || !spawner->is_item_spawned || spawner->is_item_deleted) continue;
        engine::Vec2 to = spawner->item->get_global_position() - me;
        float d = std::max(1.0f, to.length());
        if (is_hazard(*spawner) && d < danger_radius * area) {
            push -= to.normalized() * ((danger_radius * area - d) / (danger_radius * area)) * 3.0f;
        } else if (is_wanted(*spawner) && in_view(spawner->item->get_global_position()) &&
                   d < nearest_wanted) {
            // Underpants are health; a bonus only wins when it is much closer.
            const float cost = spawner->item_type == "Underpants" ? d : d * 2.0f;
            if (cost >= nearest_wanted) continue;
            nearest_wanted = cost;
            pull = to.normalized();
        }
    }
    engine::Vec2 dir = pull + push;
    // With nothing to catch, drift back from the edges, where hazards come in.
    if (pull == engine::Vec2{}) dir += (G().CAM_POS - me).normalized() * 0.3f;
    return dir.length() > 1.0f ? dir.normalized() : dir;
}

engine::CanvasItem* Pilot::ring() {
    // Found once: the ring lives as long as the run, and searching the tree every frame costs more than
    // flying.
    if (!ring_ || ring_life_.expired()) {
        ring_ = dynamic_cast<engine::CanvasItem*>(get_tree()->root()->find_child("JoystickRing"));
        ring_life_ = ring_ ? ring_->life_token() : std::weak_ptr<const void>{};
    }
    return ring_;
}

void Pilot::steer(engine::Vec2 direction) {
    auto* ring_item = get_tree() ? ring() : nullptr;
    if (!ring_item || !ring_item->is_visible_in_tree()) return;
    const engine::Transform2D to_frame = ring_item->get_global_transform_with_canvas();
    const engine::Vec2 centre = to_frame.origin;
    const float reach = JoystickRing::pixels * 0.5f * std::fabs(to_frame.scale().x) * k_knob_reach;
    auto* tree = get_tree();
    if (!steering_) {
        tree->post_input<engine::InputEventScreenTouch>(k_steer_touch, true, centre);
        steering_ = true;
    }
    tree->post_input<engine::InputEventScreenDrag>(k_steer_touch, centre + direction * reach);
}

void Pilot::release_steering() {
    if (!steering_) return;
    auto* ring_item = ring();
    engine::Vec2 at = ring_item ? ring_item->get_global_transform_with_canvas().origin : engine::Vec2{};
    get_tree()->post_input<engine::InputEventScreenTouch>(k_steer_touch, false, at);
    steering_ = false;
}

void Pilot::tap_button(const char* name) {
    auto* button = dynamic_cast<engine::Control*>(get_tree()->root()->find_child(name));
    if (!button || !button->is_visible_in_tree()) return;
    const engine::Rect2 r = button->get_global_rect();
    tap_at(button->get_canvas_transform().xform(r.center()));
}

void Pilot::tap_at(engine::Vec2 at) {
    if (tap_cooldown_ > 0.0) return;
    get_tree()->post_input<engine::InputEventScreenTouch>(k_tap_touch, true, at);
    get_tree()->call_deferred(
        [tree = get_tree(), at] { tree->post_input<engine::InputEventScreenTouch>(k_tap_touch, false, at); });
    tap_cooldown_ = k_tap_cooldown;
}

void Pilot::process(double dt) {
    auto& g = G();
    tap_cooldown_ = std::max(0.0, tap_cooldown_ - dt);
    if (!g.WAS_TRAINING_SHOWED && get_tree()->is_paused()) {
        // The first run's training waits for taps, like any new player's.
        tap_at(G().SCREEN_SIZE * 0.5f);
        return;
    }
    if (g.VAN_DIALOG_STARTED) {
        // Van dialogs go on with a tap, line by line.
        release_steering();
        tap_at(G().SCREEN_SIZE * 0.5f);
        return;
    }
    if (g.IS_PLAYER_DEAD || !g.IS_GAME_STARTED) {
        release_steering();
        return;
    }
    if (g.IS_GAME_PAUSED || get_tree()->is_paused()) return;
    think_left_ -= dt;
    if (think_left_ > 0.0) {
        if (steering_) steer(last_direction_);
        return;
    }
    think_left_ = k_think_period;
    last_direction_ = wanted_direction();
    steer(last_direction_);

    auto* player = get_parent() ? get_parent()->get_node<Player>("Player") : nullptr;
    if (!player || player->is_shield_active || player->shield_bonus_quantity == 0) return;
    const float area = std::sqrt(static_cast<float>(g.get_screen_square_diff()));
    for (const auto& child : get_parent()->get_children()) {
        auto* spawner = dynamic_cast<ItemSpawner*>(child.get());
        if (!spawner || !spawner->item || !spawner->is_item_spawned || !is_hazard(*spawner)) continue;
        if (spawner->item->get_global_position().distance_to(player->get_global_position()) <
            shield_radius * area) {
            tap_button("ShieldButton");
            return;
        }
    }
}

}  // namespace quorvel
