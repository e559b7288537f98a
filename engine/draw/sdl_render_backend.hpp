#pragma once
// Triangles through SDL's renderer (the window's accelerated one).

#include <memory>
#include <vector>

#include "engine/draw/render_backend.hpp"

struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {

/// Draws through an SDL renderer; tints above 1 are added on top in extra passes.
class SdlRenderBackend : public RenderBackend {
  public:
    /// A backend over `renderer` (not owned).
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    void clear(Color c) override;
    void set_clip(const Rect2& frame_rect) override;
    void draw_triangles(const Texture* texture, const RenderVertex* vertices, int vertex_count,
                        const int* indices, int index_count, BlendMode blend) override;

  private:
    SDL_Renderer* renderer_;
    std::shared_ptr<Texture> white_;
    std::vector<SDL_Vertex> out_;
};

}  // namespace engine
