#include "engine/draw/texture.hpp"

#include <SDL.h>

#include <set>

namespace engine {

namespace {

// Every live texture, so that a renderer going away can take its copies along first.
// Never destroyed: textures held by other long-lived caches may die after it otherwise would.
std::set<const Texture*>& live_textures() {
    static auto* live = new std::set<const Texture*>;
    return *live;
}

}  // namespace

Texture::Texture(SDL_Surface* surface, Vec2 unit_size, std::string path)
    : surface_(surface), unit_size_(unit_size), path_(std::move(path)) {
    if (surface_ && (unit_size_.x <= 0.0f || unit_size_.y <= 0.0f))
        unit_size_ = {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
    live_textures().insert(this);
}

Texture::~Texture() {
    live_textures().erase(this);
    if (gpu_) SDL_DestroyTexture(gpu_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::create_blank(int w, int h, std::string path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return std::make_shared<Texture>(s, Vec2{}, std::move(path));
}

std::shared_ptr<Texture> Texture::create_filled(int w, int h, Color c, std::string path) {
    auto t = create_blank(w, h, std::move(path));
    if (SDL_Surface* s = t->surface()) {
        auto to8 = [](float v) { return static_cast<Uint8>(clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, to8(c.r), to8(c.g), to8(c.b), to8(c.a)));
    }
    return t;
}

bool Texture::is_opaque() const {
    if (opaque_ >= 0) return opaque_ == 1;
    opaque_ = surface_ ? 1 : 0;
    for (int y = 0; surface_ && y < surface_->h && opaque_; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                    y * surface_->pitch);
        for (int x = 0; x < surface_->w; ++x)
            if ((row[x] >> 24) != 255) {
                opaque_ = 0;
                break;
            }
    }
    return opaque_ == 1;
}

int Texture::pixel_width() const {
    return surface_ ? surface_->w : 0;
}
int Texture::pixel_height() const {
    return surface_ ? surface_->h : 0;
}

SDL_Texture* Texture::sdl_texture(SDL_Renderer* renderer) const {
    if (!surface_ || !renderer) return nullptr;
    if (gpu_ && gpu_owner_ != renderer) {
        SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
    }
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, surface_->w,
                                 surface_->h);
        if (!gpu_) return nullptr;
        gpu_owner_ = renderer;
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
        dirty_ = false;
    }
    return gpu_;
}

void Texture::forget_renderer(SDL_Renderer* renderer) {
    for (const Texture* t : live_textures()) {
        if (t->gpu_ && t->gpu_owner_ == renderer) {
            SDL_DestroyTexture(t->gpu_);
            t->gpu_ = nullptr;
            t->gpu_owner_ = nullptr;
        }
    }
}

}  // namespace engine
