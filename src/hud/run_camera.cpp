/*
 * Eases the zoom between two stored views and copies the view into the global state. Requests only
 * set a target and a flag; process then moves the zoom a little on each frame until the target is
 * reached or passed.
 */
#include "hud/run_camera.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/number_text.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
// The play view of the modes with a dynamic camera; the others keep the event view throughout.
constexpr float k_dynamic_zoom_in = 0.8f;
constexpr float k_still_zoom = 0.95f;
}  // namespace

RunCamera::RunCamera(std::string name) : engine::Camera2D(std::move(name)) {
    smoothing_enabled = true;
    set_process(true);
}

void RunCamera::ready() {
    GlobalState& g = G();
    limit_left = 0.0f;
    limit_top = 0.0f;
    limit_right = g.SCREEN_SIZE.x;
    limit_bottom = g.SCREEN_SIZE.y;
    // This choice comes before the next lines because the target and the current zoom both start
    // from it, so no easing runs at the start.
    zoom_in_value = g.DYNAMIC_CAM ? k_dynamic_zoom_in : k_still_zoom;
    zoom_out_value = k_still_zoom;
    target_zoom = zoom_in_value;
    zoom = {zoom_in_value, zoom_in_value};
    g.CAMERA_ZOOM_DECREASED = false;
    make_current();
    publish();
}

void RunCamera::publish() const {
    GlobalState& g = G();
    g.CAM_POS = get_camera_screen_center();
    g.CAM_ZOOM = zoom;
}

void RunCamera::zoom_in() {
    G().CAMERA_ZOOM_DECREASED = false;
    engine::log_line("Zoom in...");
    target_zoom = zoom_in_value;
    engine::log_line("Target zoom: " + engine::shortest_text(target_zoom));
    should_zoom_in = true;
}

void RunCamera::zoom_out() {
    G().CAMERA_ZOOM_DECREASED = true;
    engine::log_line("Zoom out...");
    target_zoom = zoom_out_value;
    engine::log_line("Target zoom: " + engine::shortest_text(target_zoom));
    should_zoom_out = true;
}

void RunCamera::process(double) {
    // Publishing comes before the easing, so the global zoom is the one from before this frame's
    // step.
    publish();
    // The zoom eases per drawn frame; the square root keeps the last stretch from stalling.
    if (should_zoom_in) {
        // A smaller value is the play view, so this subtracts. From 0.95 to 0.8 the first step is
        // sqrt(0.15) * 0.005, about 0.0019. With equal views the step is 0 and the signal comes on
        // this same frame.
        const float step = std::sqrt(std::fabs(zoom.x - target_zoom)) * zoom_speed;
        zoom = zoom - engine::Vec2{step, step};
        if (zoom.x <= target_zoom) {
            should_zoom_in = false;
            zoom_in_done.emit();
        }
    }
    if (should_zoom_out) {
        const float step = std::sqrt(std::fabs(zoom.x - target_zoom)) * zoom_speed;
        zoom = zoom + engine::Vec2{step, step};
        if (zoom.x >= target_zoom) should_zoom_out = false;
    }
}

}  // namespace quorvel
