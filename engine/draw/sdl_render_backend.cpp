#include "engine/draw/sdl_render_backend.hpp"

#include <SDL.h>

#include "engine/draw/canvas.hpp"
#include "engine/draw/texture.hpp"

namespace engine {

namespace {
Uint8 to8(float v) {
    return static_cast<Uint8>(clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : renderer_(renderer), white_(Texture::create_filled(1, 1, {1, 1, 1, 1})) {
    out_.reserve(1024);
}

SdlRenderBackend::~SdlRenderBackend() = default;

void SdlRenderBackend::clear(Color c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::set_clip(const Rect2& r) {
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect{static_cast<int>(std::floor(r.position.x)), static_cast<int>(std::floor(r.position.y)),
                  static_cast<int>(std::ceil(r.size.x)), static_cast<int>(std::ceil(r.size.y))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderBackend::draw_triangles(const Texture* texture, const RenderVertex* v, int count,
                                      const int* indices, int index_count, BlendMode blend) {
    SDL_Texture* tex = texture ? texture->sdl_texture(renderer_) : nullptr;
    if (texture && !tex) return;
    float brightest = 0.0f;
    out_.resize(count);
    for (int i = 0; i < count; ++i) {
        const Color& c = v[i].color;
        brightest = std::max({brightest, c.r, c.g, c.b});
        out_[i].position = {v[i].position.x, v[i].position.y};
        out_[i].color = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
        // SDL's software renderer drops a whole batch when one coordinate strays past the picture's edge.
        out_[i].tex_coord = {clamp(v[i].uv.x, 0.0f, 1.0f), clamp(v[i].uv.y, 0.0f, 1.0f)};
    }
    SDL_BlendMode mode = blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // SDL's software renderer ignores additive blending for plain filled rectangles, so additive
    // drawings without a picture go through a white one-pixel picture instead.
    SDL_Texture* add_tex = tex ? tex : white_->sdl_texture(renderer_);
    if (mode == SDL_BLENDMODE_ADD) tex = add_tex;
    if (tex)
        SDL_SetTextureBlendMode(tex, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, tex, out_.data(), count, indices, index_count);
    // A tint above 1 draws brighter: the part above 1 is added on top, once per whole unit.
    for (int pass = 1; pass < 3 && brightest > static_cast<float>(pass); ++pass) {
        const float k = static_cast<float>(pass);
        for (int i = 0; i < count; ++i) {
            const Color& c = v[i].color;
            out_[i].color = {to8(c.r - k), to8(c.g - k), to8(c.b - k), to8(c.a)};
        }
        SDL_SetTextureBlendMode(add_tex, SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(renderer_, add_tex, out_.data(), count, indices, index_count);
    }
}

}  // namespace engine
