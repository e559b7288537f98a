#pragma once
// The world's camera: what part of the world the drawn frame shows, with zoom, limits and smoothing.

#include "engine/draw/node_2d.hpp"

namespace engine {

/// Shows the world around its position; zoom above 1 shows more of the world, below 1 magnifies.
class Camera2D : public Node2D {
    QV_DUPLICABLE(Camera2D)
  public:
    /// A camera that is not current yet.
    explicit Camera2D(std::string name = "Camera2D") : Node2D(std::move(name)) {}
    ~Camera2D() override;

    /// World units per frame pixel on each axis.
    Vec2 zoom{1.0f, 1.0f};
    /// Shift of the view from the camera's position, in world units.
    Vec2 offset;
    /// True: the camera's position is the view's centre; false: its top-left corner.
    bool anchor_centered = true;
    /// Edges of the world the view never shows past.
    float limit_left = -10000000.0f;
    float limit_top = -10000000.0f;
    float limit_right = 10000000.0f;
    float limit_bottom = 10000000.0f;
    /// Eases the view towards the camera's position instead of jumping.
    bool smoothing_enabled = false;
    /// How fast the eased view catches up, per second.
    float smoothing_speed = 5.0f;

    /// Makes this the tree's current camera (or remembers to once it enters a tree).
    void make_current();
    /// Stops being the current camera.
    void clear_current();
    /// Sets whether this is the current camera.
    void set_current(bool on) { on ? make_current() : clear_current(); }
    /// True when this camera shows the world.
    bool is_current() const;
    /// The centre of the view in world coordinates, after smoothing and limits.
    Vec2 get_camera_screen_center() const;
    /// The point the camera aims at before smoothing (its position plus the offset).
    Vec2 get_camera_position() const;
    /// Jumps the eased view to where the camera aims.
    void reset_smoothing();
    /// Applies the current position at once (as a frame would), keeping smoothing.
    void force_update_scroll() { update_scroll(0.0); }
    /// The transform from world coordinates to frame pixels.
    Transform2D get_canvas_transform() const;

    void enter_tree() override;
    void exit_tree() override;
    void internal_process(double dt) override;

  private:
    void update_scroll(double dt);
    Vec2 limited(Vec2 center) const;

    bool want_current_ = false;
    bool smoothed_valid_ = false;
    Vec2 smoothed_;
};

}  // namespace engine
