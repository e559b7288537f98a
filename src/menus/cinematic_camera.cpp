/*
 * Moves the cinematic's camera, either by a tweened travel or by cuts. Places are worked out from
 * the stage's global position, so the stage may stand anywhere.
 */
#include "menus/cinematic_camera.hpp"

#include "engine/core/tween.hpp"

namespace quorvel {

CinematicCamera::CinematicCamera(std::string name) : engine::Camera2D(std::move(name)) {}

void CinematicCamera::ready() {
    tween_ = require_node<engine::Tween>("Tween");
    make_current();
}

engine::Vec2 CinematicCamera::stage_origin() const {
    // The camera is a child of the stage, so the stage's place is its parent's.
    const auto* stage = dynamic_cast<const engine::Node2D*>(get_parent());
    return stage ? stage->get_global_position() : engine::Vec2{};
}

void CinematicCamera::start_moving() {
    const engine::Vec2 origin = stage_origin();
    // With the stage at the origin and the default sizes, the travel runs from x = 3840 * 0.75 =
    // 2880 to (960, 540).
    const engine::Vec2 from{origin.x + stage_size.x * far_share, get_global_position().y};
    const engine::Vec2 to = origin + character_position;
    set_global_position(from);
    // Without the tween the camera stays at the far side.
    if (!tween_) return;
    tween_->stop_all();
    tween_->interpolate<engine::Vec2>(
        this, "global_position", [this](engine::Vec2 p) { set_global_position(p); }, from, to, cam_trans_time,
        engine::Trans::Cubic, engine::Ease::InOut);
    tween_->start();
}

void CinematicCamera::show_second_scene() {
    // A travel still running would go on writing the position and undo the cut.
    if (tween_) tween_->stop_all();
    second_scene.emit();
    set_global_position({stage_origin().x + stage_size.x * far_share, get_global_position().y});
    // Drops the camera's smoothing, so the view jumps instead of gliding to the new place.
    reset_smoothing();
}

void CinematicCamera::show_third_scene() {
    if (tween_) tween_->stop_all();
    third_scene.emit();
    set_global_position({stage_origin().x + character_position.x, get_global_position().y});
    reset_smoothing();
}

}  // namespace quorvel
