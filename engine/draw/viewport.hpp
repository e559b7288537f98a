#pragma once
// The logical frame the game calls the screen, how it sits in the window's pixels, and the current camera of
// each scene tree.

#include <map>

#include "engine/core/math.hpp"

namespace engine {

class SceneTree;
class Camera2D;

/// Height of the logical frame in units, whatever the window's pixels.
constexpr float k_frame_height = 1080.0f;
/// The narrowest aspect ratio the frame takes (wider windows are not clipped, narrower ones get bars).
constexpr float k_min_frame_aspect = 4.0f / 3.0f;
/// The widest aspect ratio the frame takes.
constexpr float k_max_frame_aspect = 21.0f / 9.0f;

/// The logical frame for a picture of `pixels`: 1080 units high, as wide as its aspect ratio (clamped) asks.
Vec2 logical_frame_for(Vec2 pixels);

/// Where the logical frame lies in a picture: one uniform scale and the top-left corner, bars around it.
struct FrameFit {
    float scale = 1.0f;  ///< picture pixels per logical unit
    Vec2 offset;         ///< the frame's top-left corner in picture pixels
    Vec2 frame;          ///< the logical frame's size in units

    /// A logical point in picture pixels.
    Vec2 to_pixels(Vec2 logical) const { return offset + logical * scale; }
    /// A picture pixel in logical units (outside the frame when it lies on a bar).
    Vec2 to_logical(Vec2 pixels) const { return (pixels - offset) / scale; }
    /// The transform from logical units to picture pixels.
    Transform2D transform() const { return {{scale, 0.0f}, {0.0f, scale}, offset}; }
    /// The frame's rectangle in picture pixels.
    Rect2 pixel_rect() const { return {offset, frame * scale}; }
    /// True when the frame leaves bars in the picture.
    bool has_bars(Vec2 pixels) const;
};

/// Fits a logical frame into a picture of `pixels`, centred, as large as fits.
FrameFit fit_frame(Vec2 frame, Vec2 pixels);

/// The logical frame's size and the current camera of each tree.
class Viewport {
  public:
    /// The process-wide viewport.
    static Viewport& get();
    /// The logical frame's size in units (1920 x 1080 until a platform says otherwise).
    Vec2 size() const { return size_; }
    /// Sets the logical frame's size at once; the platform calls this before the first scene.
    void set_size(Vec2 size) { size_ = pending_size_ = size; }
    /// Asks for a new logical size (a resized window); it is taken at the next scene change.
    void request_size(Vec2 size) { pending_size_ = size; }
    /// The size the next scene will get.
    Vec2 pending_size() const { return pending_size_; }
    /// Takes the requested size; true when it changed the frame.
    bool apply_pending_size();
    /// Makes the tree take a requested size just before it builds each new scene.
    void follow_scene_changes(SceneTree& tree);
    /// The current camera of a tree, or null.
    Camera2D* camera(const SceneTree* tree) const;
    /// Makes a camera the tree's current one (null clears it).
    void set_camera(const SceneTree* tree, Camera2D* camera);
    /// Forgets a camera if it is the current one of its tree.
    void drop_camera(const SceneTree* tree, const Camera2D* camera);
    /// The transform from world coordinates to the logical frame, given by the current camera.
    Transform2D canvas_transform(const SceneTree* tree) const;
    /// The part of the world the current camera shows, in world coordinates.
    Rect2 visible_world_rect(const SceneTree* tree) const;

  private:
    Vec2 size_{1920.0f, 1080.0f};
    Vec2 pending_size_{1920.0f, 1080.0f};
    std::map<const SceneTree*, Camera2D*> cameras_;
};

/// The logical frame's size in units, as game code reads the screen size.
inline Vec2 screen_size() {
    return Viewport::get().size();
}

}  // namespace engine
