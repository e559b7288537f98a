#pragma once
// The drawing interface every drawable uses: shapes, pictures and triangles, under a transform and a tint.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/draw/render_backend.hpp"
#include "engine/draw/texture.hpp"

namespace engine {

/// How a drawing mixes with what is below it.
enum class BlendMode { Mix, Add };

/// One corner of a drawn triangle: position in local units, colour, picture coordinate in 0..1.
struct CanvasVertex {
    Vec2 position;  ///< local position, before the canvas transform
    Color color;    ///< tint of this corner, before the canvas modulate
    Vec2 uv;        ///< picture coordinate, (0, 0) top-left to (1, 1) bottom-right
};

/// Draws in local coordinates through a backend (a window's SDL renderer or the off-screen rasteriser).
class Canvas {
  public:
    /// A canvas drawing through `backend` (not owned), whose output is `frame_size` pixels.
    Canvas(RenderBackend& backend, Vec2 frame_size);
    /// The backend the canvas draws through.
    RenderBackend& backend() const { return backend_; }
    /// The drawn frame's size in pixels.
    Vec2 frame_size() const { return frame_size_; }
    /// Follows a resized window's pixels.
    void set_frame_size(Vec2 size) { frame_size_ = size; }

    /// Sets the transform from local units to frame pixels.
    void set_transform(const Transform2D& t) { transform_ = t; }
    /// The transform from local units to frame pixels.
    const Transform2D& get_transform() const { return transform_; }
    /// Sets the transform of the layer being drawn (what a drawing in layer coordinates uses).
    void set_layer_transform(const Transform2D& t) { layer_transform_ = t; }
    /// The transform of the layer being drawn, from layer coordinates to frame pixels.
    const Transform2D& get_layer_transform() const { return layer_transform_; }
    /// Sets the tint multiplied into everything drawn (components above 1 draw brighter).
    void set_modulate(Color c) { modulate_ = c; }
    /// The tint multiplied into everything drawn.
    Color get_modulate() const { return modulate_; }
    /// Sets how drawings mix with what is below.
    void set_blend_mode(BlendMode mode) { blend_ = mode; }
    /// How drawings mix with what is below.
    BlendMode get_blend_mode() const { return blend_; }
    /// Limits drawing to a rectangle in frame pixels; an empty size removes the limit.
    void set_clip(const Rect2& frame_rect);

    /// Finishes the frame (the off-screen backend rasterises what was drawn); pictures drawn must live until
    /// then.
    void flush() { backend_.flush(); }
    /// Fills the whole frame with a colour, ignoring transform and tint.
    void clear(Color c);
    /// A filled rectangle, or its outline `width` units thick.
    void draw_rect(const Rect2& rect, Color c, bool filled = true, float width = 1.0f);
    /// A straight line `width` units thick.
    void draw_line(Vec2 a, Vec2 b, Color c, float width = 1.0f);
    /// Connected lines through the points, closed back to the first when asked.
    void draw_polyline(const Vec2* points, int count, Color c, float width = 1.0f, bool closed = false);
    /// A filled simple polygon (convex or not).
    void draw_polygon(const Vec2* points, int count, Color c);
    /// A filled simple polygon with a picture mapped by `uvs` (0..1).
    void draw_textured_polygon(const Texture& texture, const Vec2* points, const Vec2* uvs, int count,
                               Color c);
    /// A filled circle.
    void draw_circle(Vec2 center, float radius, Color c);
    /// An arc from `from` to `to` radians, `width` units thick.
    void draw_arc(Vec2 center, float radius, float from, float to, int segments, Color c, float width = 1.0f);
    /// A picture at its unit size with its top-left corner at `position`.
    void draw_texture(const Texture& texture, Vec2 position, Color c = {});
    /// A picture stretched over a rectangle, mirrored when asked.
    void draw_texture_rect(const Texture& texture, const Rect2& dest, Color c = {}, bool flip_h = false,
                           bool flip_v = false);
    /// Part of a picture (`source` in its units) stretched over a rectangle.
    void draw_texture_rect_region(const Texture& texture, const Rect2& dest, const Rect2& source,
                                  Color c = {}, bool flip_h = false, bool flip_v = false);
    /// Indexed triangles, with or without a picture; the workhorse the others use.
    void draw_triangles(const Texture* texture, const CanvasVertex* vertices, int vertex_count,
                        const int* indices, int index_count);

    /// Number of triangle batches sent to the renderer since the last `reset_stats` (for benchmarks).
    int batches() const { return batches_; }
    /// Clears the statistics.
    void reset_stats() { batches_ = 0; }

  private:
    void submit(const Texture* texture, const int* indices, int index_count);
    void fan(const Vec2* points, int count, Color c, const Texture* texture, const Vec2* uvs);

    RenderBackend& backend_;
    Vec2 frame_size_;
    Transform2D transform_;
    Transform2D layer_transform_;
    Color modulate_;
    BlendMode blend_ = BlendMode::Mix;
    int batches_ = 0;
    // Scratch buffers, kept between draws so that a frame allocates nothing once they have grown.
    std::vector<CanvasVertex> local_;
    std::vector<RenderVertex> out_;
    std::vector<int> indices_;
    std::vector<int> ears_;
};

}  // namespace engine
