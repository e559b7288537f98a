#include "engine/draw/viewport.hpp"

#include "engine/draw/camera_2d.hpp"

namespace engine {

Viewport& Viewport::get() {
    static Viewport viewport;
    return viewport;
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
