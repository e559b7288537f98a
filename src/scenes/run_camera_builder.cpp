/*
 * Makes the run camera with smoothing on, so the view trails its target instead of snapping.
 */
#include "scenes/run_camera_builder.hpp"

std::unique_ptr<quorvel::RunCamera> build_run_camera(const RunCameraLayout& layout) {
    auto camera = std::make_unique<quorvel::RunCamera>();
    camera->smoothing_enabled = true;
    camera->smoothing_speed = layout.smoothing_speed;
    return camera;
}
