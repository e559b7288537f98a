#pragma once
// The drawn frame: its size in pixels and, per scene tree, the camera that shows the world.

#include <map>

#include "engine/core/math.hpp"

namespace engine {

class SceneTree;
class Camera2D;

/// The drawn frame's size and the current camera of each tree.
class Viewport {
  public:
    /// The process-wide viewport.
    static Viewport& get();
    /// The drawn frame's size in pixels (1920 x 1080 until a platform says otherwise).
    Vec2 size() const { return size_; }
    /// Sets the drawn frame's size; the platform calls this.
    void set_size(Vec2 size) { size_ = size; }
    /// The current camera of a tree, or null.
    Camera2D* camera(const SceneTree* tree) const;
    /// Makes a camera the tree's current one (null clears it).
    void set_camera(const SceneTree* tree, Camera2D* camera);
    /// Forgets a camera if it is the current one of its tree.
    void drop_camera(const SceneTree* tree, const Camera2D* camera);
    /// The transform from world coordinates to the drawn frame's pixels, given by the current camera.
    Transform2D canvas_transform(const SceneTree* tree) const;
    /// The part of the world the current camera shows, in world coordinates.
    Rect2 visible_world_rect(const SceneTree* tree) const;

  private:
    Vec2 size_{1920.0f, 1080.0f};
    std::map<const SceneTree*, Camera2D*> cameras_;
};

/// The drawn frame's size in pixels, as game code reads the screen size.
inline Vec2 screen_size() {
    return Viewport::get().size();
}

}  // namespace engine
