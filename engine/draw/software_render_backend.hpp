#pragma once
// The engine's own rasteriser for off-screen frames: fast paths for the upright pictures most frames are made
// of (layers, text, unturned sprites), exact triangles for everything else.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/draw/canvas.hpp"
#include "engine/draw/render_backend.hpp"

struct SDL_Surface;

namespace engine {

/// Draws into an ARGB8888 surface in memory; tints above 1 saturate in one pass.
class SoftwareRenderBackend : public RenderBackend {
  public:
    /// A backend drawing into `target` (not owned; ARGB8888).
    explicit SoftwareRenderBackend(SDL_Surface* target);
    ~SoftwareRenderBackend() override;
    void clear(Color c) override;
    void set_clip(const Rect2& frame_rect) override;
    void draw_triangles(const Texture* texture, const RenderVertex* vertices, int vertex_count,
                        const int* indices, int index_count, BlendMode blend) override;
    /// Rasterises everything drawn since the last flush.
    void flush() override;

  private:
    /// Rows rasterised together; a band of a full-HD frame fits in a core's second-level cache.
    static constexpr int k_band_rows = 32;
    /// A big turned picture drawn last frame, and the picture's pixels it covered then (untinted, transparent
    /// where it did not reach): the menu turns its backgrounds by a fraction of a pixel a frame, so most
    /// frames only tint and blend these again instead of reading the picture along turned rows.
    struct TurnedLayer {
        std::weak_ptr<const Texture> texture;
        std::uint32_t pixel_version = 0;
        BlendMode blend{};
        int clip[4] = {};
        Vec2 corners[4];  // where the picture's corners were when these pixels were gathered
        Vec2 uvs[4];
        std::vector<std::uint32_t> pixels;  // one per frame pixel, row by row
        bool used = false;                  // drawn in the frame being rasterised
    };
    /// Drawings this close to where they were gathered reuse the gathered pixels.
    static constexpr float k_reuse_distance = 0.5f;
    /// Turned pictures covering at least this share of the frame are kept.
    static constexpr float k_turned_layer_share = 0.25f;
    /// One recorded drawing.
    struct Call {
        const Texture* texture = nullptr;
        std::shared_ptr<const Texture> keep;
        BlendMode blend{};
        int first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
        int clip[4] = {};
        int top = 0, bottom = 0;
        bool clear = false;
        std::uint32_t clear_pixel = 0;
        int layer = -1;       // the turned layer it draws from or gathers into
        bool gather = false;  // the layer's pixels are gathered again this frame
    };
    void execute(const Call& call);
    void find_turned_layers();
    int turned_layer_for(Call& call, const RenderVertex* const* quad);
    void blend_layer(const Call& call);
    bool try_rect(const Texture* texture, const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                  const RenderVertex& d, BlendMode blend);
    void fill_rect(const Texture* texture, float x0, float x1, float u0, float u1, float y0, float y1,
                   float v0, float v1, Color color, BlendMode blend);
    void triangle(const Texture* texture, const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                  BlendMode blend);

    SDL_Surface* target_;
    std::vector<std::uint32_t> row_;                             // one row of gathered picture pixels, reused
    int clip_x0_ = 0, clip_y0_ = 0, clip_x1_ = 0, clip_y1_ = 0;  // the limit of the drawing being rasterised
    int clip_[4] = {};                                           // the limit set for drawings being recorded
    std::vector<Call> calls_;
    std::vector<TurnedLayer> layers_;
    std::uint32_t* gather_into_ = nullptr;  // where the triangle being rasterised also leaves its texels
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
