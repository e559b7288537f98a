#pragma once
// The camera of a run: follows the player inside the field, eases between the play and the event views.

#include "engine/core/signal.hpp"
#include "engine/draw/camera_2d.hpp"

namespace quorvel {

/// The run's camera, a child of the player; it publishes its view in `G.CAM_POS` and `G.CAM_ZOOM` every
/// frame.
class RunCamera : public engine::Camera2D {
    QV_DUPLICABLE(RunCamera)
  public:
    /// A camera named "Camera2D" that becomes current when it enters the tree.
    explicit RunCamera(std::string name = "Camera2D");

    /// Raised when a zoom-in reaches its target.
    engine::Signal<> zoom_in_done;

    /// Step factor of the zoom easing.
    float zoom_speed = 0.005f;
    /// The play view; chosen at start by the mode's dynamic-camera flag, and set to a close-up by the run.
    float zoom_in_value = 0.95f;
    /// The event view.
    float zoom_out_value = 0.95f;
    /// The zoom being eased toward.
    float target_zoom = 0.95f;
    /// A zoom-in is being eased.
    bool should_zoom_in = false;
    /// A zoom-out is being eased.
    bool should_zoom_out = false;

    /// Eases toward the play view.
    void zoom_in();
    /// Eases toward the event view.
    void zoom_out();
    /// Writes the view's centre and zoom into the global state.
    void publish() const;

    void ready() override;
    void process(double dt) override;
};

}  // namespace quorvel
