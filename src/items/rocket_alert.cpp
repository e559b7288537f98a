/*
 * Builds the two blinking warnings of a marker in code and frees the marker when one of them
 * finishes. Both are made together, either on becoming ready with autoplay on or on the first
 * switch to the golden warning, whichever comes first. They drive the marker's own opacity and
 * scale, so the two pictures beneath flash alike and only their visibility differs between the
 * warnings.
 */
#include "items/rocket_alert.hpp"

#include <utility>
#include <vector>

#include "engine/core/animation_player.hpp"
#include "engine/draw/sprite.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

// Opacity of the marker between its flashes.
constexpr float k_dim_alpha = 0.2f;
// How much a flash swells the marker.
constexpr float k_flash_scale = 1.15f;

// Keys of one warning: fade in, then flash `flashes` times, then fade out to nothing.
void add_flash_tracks(engine::Animation& anim, engine::Node2D* marker, double length, int flashes) {
    // Each flash peaks a quarter into its step and is dim again at three quarters. With 1.2
    // seconds and 4 flashes the step is 0.3, so the first peak is at 0.075, the last dim key at
    // 1.125 and the fade ends at 1.2.
    std::vector<std::pair<double, float>> alpha{{0.0, 0.0f}};
    std::vector<std::pair<double, engine::Vec2>> size{{0.0, {1.0f, 1.0f}}};
    // At least one flash, so the division below never meets zero.
    const int n = std::max(flashes, 1);
    const double step = length / n;
    for (int i = 0; i < n; ++i) {
        const double t = i * step;
        alpha.push_back({t + step * 0.25, 1.0f});
        size.push_back({t + step * 0.25, {k_flash_scale, k_flash_scale}});
        alpha.push_back({t + step * 0.75, k_dim_alpha});
        size.push_back({t + step * 0.75, {1.0f, 1.0f}});
    }
    alpha.push_back({length, 0.0f});
    size.push_back({length, {1.0f, 1.0f}});
    anim.add_track<float>([marker](float a) { marker->modulate.a = a; }, std::move(alpha));
    anim.add_track<engine::Vec2>([marker](engine::Vec2 s) { marker->scale = s; }, std::move(size));
}

}  // namespace

RocketAlert::RocketAlert() : engine::Node2D("RocketAlert") {}

// The player is left out so that the copy builds its own, with tracks that capture the copy and
// not the original.
RocketAlert::RocketAlert(const RocketAlert& other)
    : engine::Node2D(other),
      autoplay(other.autoplay),
      blinking_time(other.blinking_time),
      blinking_flashes(other.blinking_flashes),
      charged_blinking_time(other.charged_blinking_time),
      charged_blinking_flashes(other.charged_blinking_flashes) {}

void RocketAlert::ready() {
    if (!autoplay) return;
    build_animations();
    // The golden warning may already be running by now, and it must not be replaced.
    if (!player_->is_playing()) player_->play("Blinking");
}

void RocketAlert::build_animations() {
    // A second call keeps the existing player, so tracks and the finish handler are not added
    // twice.
    if (player_) return;
    player_ = make_child<engine::AnimationPlayer>("AnimationPlayer");
    auto* rocket = get_node<engine::CanvasItem>("Sprite");
    auto* charged = get_node<engine::CanvasItem>("ChargedSprite");
    auto show = [](engine::CanvasItem* item) {
        return [item](bool on) {
            if (item) item->visible = on;
        };
    };
    engine::Animation& blinking = player_->add_animation("Blinking", blinking_time);
    blinking.add_track<bool>(show(rocket), {{0.0, true}}, true);
    blinking.add_track<bool>(show(charged), {{0.0, false}}, true);
    add_flash_tracks(blinking, this, blinking_time, blinking_flashes);
    engine::Animation& golden = player_->add_animation("ChargedBlinking", charged_blinking_time);
    golden.add_track<bool>(show(rocket), {{0.0, false}}, true);
    golden.add_track<bool>(show(charged), {{0.0, true}}, true);
    add_flash_tracks(golden, this, charged_blinking_time, charged_blinking_flashes);
    player_->animation_finished.connect(this, [this](const std::string&) { queue_free(); });
}

void RocketAlert::set_pos(double x, double y) {
    position = {static_cast<float>(x), static_cast<float>(y)};
    const double h = G().SCREEN_SIZE.y;
    // Strictly between top and bottom means a side edge; y at or beyond either limit leaves the
    // marker unrotated.
    rotation = (y > 0.0 && y < h) ? engine::deg2rad(90.0f) : 0.0f;
}

void RocketAlert::set_for_charged_underpants() {
    build_animations();
    player_->stop(true);
    player_->play("ChargedBlinking");
}

}  // namespace quorvel
