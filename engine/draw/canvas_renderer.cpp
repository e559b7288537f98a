/*
 * Turns a scene tree into an ordered list of draw commands and replays it onto a canvas. draw_tree
 * resets the lists and seeds layer 0 for the world; collect then walks the tree, adding layers and
 * commands and handing transform, tint, z and clip down to the children. The commands are sorted
 * by layer rank, then z, then visiting order, and drawn in that sequence. They hold raw item
 * pointers, so the tree must not lose nodes before the drawing loop ends.
 */
#include "engine/draw/canvas_renderer.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/draw/canvas_item.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/viewport.hpp"

namespace engine {

namespace {

// All four corners are mapped because a rotation can make any of them the outermost; the result is
// the upright box around them.
Rect2 frame_bounds(const Transform2D& t, const Rect2& r) {
    Vec2 pts[4] = {t.xform(r.position), t.xform({r.end().x, r.position.y}), t.xform(r.end()),
                   t.xform({r.position.x, r.end().y})};
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

// A width of zero or less means no clip, so the other rectangle is returned unchanged. Otherwise
// spans of 0 to 100 and 50 to 150 on an axis give 50 to 100.
Rect2 intersect(const Rect2& a, const Rect2& b) {
    if (a.size.x <= 0) return b;
    if (b.size.x <= 0) return a;
    Vec2 lo{std::max(a.position.x, b.position.x), std::max(a.position.y, b.position.y)};
    Vec2 hi{std::min(a.end().x, b.end().x), std::min(a.end().y, b.end().y)};
    // An empty overlap still clips everything: keep a tiny rectangle outside any content.
    if (hi.x <= lo.x || hi.y <= lo.y) return {{-10.0f, -10.0f}, {1.0f, 1.0f}};
    return {lo, hi - lo};
}

}  // namespace

void CanvasRenderer::draw_tree(SceneTree& tree, Canvas& canvas, Color background) {
    layers_.clear();
    commands_.clear();
    // Everything is laid out in the logical frame; only here does it meet the picture's pixels.
    const FrameFit fit = fit_frame(Viewport::get().size(), canvas.frame_size());
    present_ = fit.transform();
    layers_.push_back({0, 0, present_ * Viewport::get().canvas_transform(&tree), {}});
    collect(tree.root(), 0, {}, {}, 0, {});

    layer_order_.resize(layers_.size());
    for (size_t i = 0; i < layers_.size(); ++i) layer_order_[i] = static_cast<int>(i);
    // A handful of layers: an insertion sort keeps tree order among equal indices and allocates nothing.
    for (size_t i = 1; i < layer_order_.size(); ++i)
        for (size_t k = i; k > 0 && layers_[layer_order_[k - 1]].index > layers_[layer_order_[k]].index; --k)
            std::swap(layer_order_[k - 1], layer_order_[k]);
    rank_.resize(layers_.size());
    // rank_ inverts layer_order_, leading from a layer to its place. Layer indices 0, 1, -100 give
    // the order 2, 0, 1 and the ranks 1, 2, 0.
    for (size_t i = 0; i < layer_order_.size(); ++i) rank_[layer_order_[i]] = static_cast<int>(i);
    const std::vector<int>& rank = rank_;
    std::sort(commands_.begin(), commands_.end(), [&](const Command& a, const Command& b) {
        if (rank[a.layer] != rank[b.layer]) return rank[a.layer] < rank[b.layer];
        if (a.z != b.z) return a.z < b.z;
        // std::sort is not stable, so seq is what keeps tree order among equals.
        return a.seq < b.seq;
    });

    canvas.set_clip({});
    // Bars: the frame keeps its aspect, what lies beyond it stays black.
    const bool bars = fit.has_bars(canvas.frame_size());
    const Rect2 frame_clip = bars ? fit.pixel_rect() : Rect2{};
    canvas.clear(bars ? Color{0.0f, 0.0f, 0.0f, 1.0f} : background);
    if (bars) {
        canvas.set_transform({});
        canvas.set_modulate({});
        canvas.set_blend_mode(BlendMode::Mix);
        canvas.draw_rect(frame_clip, background);
    }
    Rect2 clip_now{{-1.0f, -1.0f}, {0.0f, 0.0f}};
    for (const Command& c : commands_) {
        const Transform2D& lt = layers_[c.layer].transform;
        const Rect2 clip = intersect(frame_clip, c.clip);
        if (!(clip == clip_now)) {
            canvas.set_clip(clip);
            clip_now = clip;
        }
        canvas.set_layer_transform(lt);
        canvas.set_transform(lt * c.transform);
        canvas.set_modulate(c.color);
        canvas.set_blend_mode(c.item->blend_mode);
        c.item->draw(canvas);
    }
    canvas.set_clip({});
    canvas.set_blend_mode(BlendMode::Mix);
    canvas.flush();
}

void CanvasRenderer::collect(Node* node, int layer, const Transform2D& parent, Color parent_modulate,
                             int parent_z, const Rect2& clip) {
    Transform2D xform = parent;
    Color mod = parent_modulate;
    int z = parent_z;
    Rect2 child_clip = clip;
    if (auto* item = dynamic_cast<CanvasItem*>(node)) {
        if (!item->visible) return;
        item->prepare_draw();
        xform = parent * item->get_transform();
        mod = parent_modulate * item->modulate;
        // Under a parent at 5, a z_index of 2 gives 7 when relative and 2 when not.
        z = item->z_as_relative ? parent_z + item->z_index : item->z_index;
        // self_modulate tints this command alone; the children get mod without it. The item itself
        // is held to the inherited clip, not to its own clip_rect.
        commands_.push_back(
            {layer, z, static_cast<int>(commands_.size()), item, xform, mod * item->self_modulate, clip});
        if (item->clips_children())
            child_clip = intersect(clip, frame_bounds(layers_[layer].transform * xform, item->clip_rect()));
    } else if (auto* cl = dynamic_cast<CanvasLayer*>(node)) {
        if (!cl->visible) return;
        // ParallaxBackground moves its children here, so this must run before the walk reaches
        // them and reads their transforms.
        cl->prepare_draw();
        layers_.push_back(
            {cl->layer, static_cast<int>(layers_.size()), present_ * cl->get_transform(), cl->modulate});
        // Layers are passed on by index, because the vector may reallocate as deeper layers are
        // added.
        layer = static_cast<int>(layers_.size()) - 1;
        // The new layer drops what its ancestors handed down, including their clip.
        xform = {};
        mod = cl->modulate;
        z = 0;
        child_clip = {};
    } else {
        // A plain node breaks the chain: its children start again from the layer's origin and tint.
        xform = {};
        mod = layers_[layer].tint;
        z = 0;
    }
    for (const auto& child : node->get_children()) collect(child.get(), layer, xform, mod, z, child_clip);
    auto* item = dynamic_cast<CanvasItem*>(node);
    Vec2 m = item ? item->get_mirroring() : Vec2{};
    if (m.x <= 0.0f && m.y <= 0.0f) return;
    // A repeating layer draws its children again one repeat further on each repeating axis.
    Vec2 shifts[3];
    int n = 0;
    if (m.x > 0.0f) shifts[n++] = {m.x, 0.0f};
    if (m.y > 0.0f) shifts[n++] = {0.0f, m.y};
    if (m.x > 0.0f && m.y > 0.0f) shifts[n++] = m;
    for (int i = 0; i < n; ++i) {
        Vec2 shift = shifts[i];
        // The shift sits between parent and item, so it counts in the parent's units. A repeat of
        // {800, 600} adds copies at {800, 0}, {0, 600} and {800, 600}; the item's own command is
        // not repeated.
        Transform2D moved = parent * Transform2D{{1, 0}, {0, 1}, shift} * item->get_transform();
        for (const auto& child : node->get_children()) collect(child.get(), layer, moved, mod, z, child_clip);
    }
}

}  // namespace engine
