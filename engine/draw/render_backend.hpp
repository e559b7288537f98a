#pragma once
// What a canvas draws through: triangles already placed in frame pixels, in one of two backends.

#include "engine/core/math.hpp"

namespace engine {

class Texture;
enum class BlendMode;

/// One corner of a triangle in frame pixels, with its final tint (components may exceed 1).
struct RenderVertex {
    Vec2 position;  ///< frame pixels
    Color color;    ///< tint, already multiplied by every modulate above it
    Vec2 uv;        ///< picture coordinate in 0..1
};

/// Turns triangles into pixels: SDL's renderer for a window, the engine's own rasteriser off-screen.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// Fills the whole frame, ignoring the clip.
    virtual void clear(Color c) = 0;
    /// Limits drawing to a rectangle of frame pixels; an empty size removes the limit.
    virtual void set_clip(const Rect2& frame_rect) = 0;
    /// Draws indexed triangles, with a picture or in plain colour.
    virtual void draw_triangles(const Texture* texture, const RenderVertex* vertices, int vertex_count,
                                const int* indices, int index_count, BlendMode blend) = 0;
    /// Finishes the frame: a backend that records drawings rasterises them now.
    virtual void flush() {}
};

}  // namespace engine
