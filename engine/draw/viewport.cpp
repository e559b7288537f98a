/*
 * Sizes the logical frame, fits it into a picture's pixels and relates it to the world through
 * each tree's camera. A requested size waits in `pending_size_` until a scene is about to be
 * built, so it does not change the frame under a running scene. Cameras are plain pointers keyed
 * by tree, so one must be dropped before it is destroyed.
 */
#include "engine/draw/viewport.hpp"

#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/draw/camera_2d.hpp"

namespace engine {

Vec2 logical_frame_for(Vec2 pixels) {
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) return {1920.0f, k_frame_height};
    // 1280 x 1024 has aspect 1.25, raised to 4:3, which gives a 1440 x 1080 frame.
    const float aspect = clamp(pixels.x / pixels.y, k_min_frame_aspect, k_max_frame_aspect);
    return {std::round(k_frame_height * aspect), k_frame_height};
}

bool FrameFit::has_bars(Vec2 pixels) const {
    const Rect2 r = pixel_rect();
    // Half a pixel of slack keeps float rounding from counting as a bar.
    return r.position.x > 0.5f || r.position.y > 0.5f || r.end().x < pixels.x - 0.5f ||
           r.end().y < pixels.y - 0.5f;
}

FrameFit fit_frame(Vec2 frame, Vec2 pixels) {
    FrameFit fit;
    fit.frame = frame;
    if (frame.x <= 0.0f || frame.y <= 0.0f || pixels.x <= 0.0f || pixels.y <= 0.0f) return fit;
    // The smaller ratio keeps the whole frame visible: 1920 x 1080 in 1280 x 1024 gives scale 2/3
    // and offset (0, 152).
    fit.scale = std::min(pixels.x / frame.x, pixels.y / frame.y);
    fit.offset = (pixels - frame * fit.scale) * 0.5f;
    return fit;
}

Viewport& Viewport::get() {
    static Viewport viewport;
    return viewport;
}

bool Viewport::apply_pending_size() {
    if (pending_size_ == size_) return false;
    size_ = pending_size_;
    return true;
}

void Viewport::follow_scene_changes(SceneTree& tree) {
    tree.before_scene_build.push_back([this] { apply_pending_size(); });
}

Camera2D* Viewport::camera(const SceneTree* tree) const {
    auto it = cameras_.find(tree);
    return it == cameras_.end() ? nullptr : it->second;
}

void Viewport::set_camera(const SceneTree* tree, Camera2D* camera) {
    if (camera)
        cameras_[tree] = camera;
    else
        cameras_.erase(tree);
}

void Viewport::drop_camera(const SceneTree* tree, const Camera2D* camera) {
    auto it = cameras_.find(tree);
    // The comparison keeps a camera that leaves late from clearing the one that replaced it.
    if (it != cameras_.end() && it->second == camera) cameras_.erase(it);
}

Transform2D Viewport::canvas_transform(const SceneTree* tree) const {
    Camera2D* cam = camera(tree);
    return cam ? cam->get_canvas_transform() : Transform2D{};
}

Rect2 Viewport::visible_world_rect(const SceneTree* tree) const {
    Transform2D inv = canvas_transform(tree).affine_inverse();
    Vec2 a = inv.xform({0.0f, 0.0f});
    Vec2 b = inv.xform(size_);
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo, hi - lo};
}

}  // namespace engine
