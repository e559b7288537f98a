#include "engine/draw/texture.hpp"

#include <SDL.h>
#include <spng.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <thread>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "engine/core/log.hpp"
#include "engine/draw/banded_png.hpp"

namespace engine {

namespace {

// Every live texture, so that a renderer going away can take its copies along first.
// Never destroyed: textures held by other long-lived caches may die after it otherwise would.
std::set<const Texture*>& live_textures() {
    static auto* live = new std::set<const Texture*>;
    return *live;
}

constexpr int k_checker_cell = 8;
#ifdef __EMSCRIPTEN__
// The web build has no threads: the page's own thread decodes every picture.
constexpr unsigned k_max_decoders = 1;
#else
constexpr unsigned k_max_decoders = 8;
#endif
// Pictures this large may come in bands that decode on several workers at once.
constexpr long long k_banded_pixels = 1024 * 1024;

// Runs `job(0)` to `job(count - 1)` on up to `workers` threads (this one among them).
template <typename Job>
void in_parallel(size_t count, unsigned workers, const Job& job) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    for (unsigned w = 1; w < std::min<size_t>(workers, count); ++w) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

#ifdef __linux__
// A big picture drawn turned reads a new row, and so a new memory page, every pixel or two: on ordinary 4 KB
// pages the processor's address cache misses on nearly every read. Pixels of such pictures live on 2 MB pages
// instead, which also takes a few hundred page faults off decoding each of them.
constexpr size_t k_huge_page = 2u * 1024u * 1024u;
// Marks a surface whose pixels `pixel_surface` allocated (SDL does not free pixels it was handed).
char g_own_pixels_tag;
#endif

// An ARGB8888 surface of `w` x `h` pixels, not cleared; free it with `free_pixel_surface`.
SDL_Surface* pixel_surface(int w, int h) {
#ifdef __linux__
    const size_t pitch = static_cast<size_t>(w) * 4, bytes = pitch * static_cast<size_t>(h);
    if (w > 0 && h > 0 && bytes >= k_huge_page) {
        const size_t rounded = (bytes + k_huge_page - 1) / k_huge_page * k_huge_page;
        if (void* pixels = std::aligned_alloc(k_huge_page, rounded)) {
            ::madvise(pixels, rounded, MADV_HUGEPAGE);
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, static_cast<int>(pitch),
                                                                SDL_PIXELFORMAT_ARGB8888);
            if (s) {
                s->userdata = &g_own_pixels_tag;
                return s;
            }
            std::free(pixels);
        }
    }
#endif
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

void free_pixel_surface(SDL_Surface* s) {
    if (!s) return;
#ifdef __linux__
    void* own = s->userdata == &g_own_pixels_tag ? s->pixels : nullptr;
    SDL_FreeSurface(s);
    std::free(own);
#else
    SDL_FreeSurface(s);
#endif
}

// A PNG file's pixels as ARGB8888, or null when the file does not decode.
SDL_Surface* decode_png(const std::string& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return nullptr;
    spng_ctx* ctx = spng_ctx_new(0);
    SDL_Surface* out = nullptr;
    spng_ihdr ihdr{};
    size_t size = 0;
    if (ctx && spng_set_png_file(ctx, in) == 0 && spng_get_ihdr(ctx, &ihdr) == 0 &&
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0) {
        out = pixel_surface(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height));
        // Tightly packed rows decode straight into the surface.
        if (out && static_cast<size_t>(out->pitch) * static_cast<size_t>(out->h) == size &&
            spng_decode_image(ctx, out->pixels, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0) {
            // Bytes come as R, G, B, A; the surface's words hold A, R, G, B.
            auto* px = static_cast<Uint32*>(out->pixels);
            const size_t n = size / 4;
            for (size_t i = 0; i < n; ++i) {
                const Uint32 v = px[i];  // little-endian: A B G R from the top byte down
                px[i] = (v & 0xff00ff00u) | ((v & 0x000000ffu) << 16) | ((v & 0x00ff0000u) >> 16);
            }
        } else if (out) {
            free_pixel_surface(out);
            out = nullptr;
        }
    }
    spng_ctx_free(ctx);
    std::fclose(in);
    return out;
}

// The stand-in for pixels that cannot be had: a magenta and black checker with a frame.
void paint_checker(SDL_Surface* s) {
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const bool edge = x < 2 || y < 2 || x >= s->w - 2 || y >= s->h - 2;
            row[x] = edge || ((x / k_checker_cell + y / k_checker_cell) % 2 == 0) ? magenta : black;
        }
    }
}

bool all_opaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

}  // namespace

struct Texture::FileSource {
    std::string file;
    bool logged = false;
    bool awaited = false;  // the file is on its way: no pixels yet is no fault
};

Texture::Texture(SDL_Surface* surface, Vec2 unit_size, std::string path)
    : surface_(surface), unit_size_(unit_size), path_(std::move(path)) {
    if (surface_) width_ = surface_->w, height_ = surface_->h;
    if (surface_ && (unit_size_.x <= 0.0f || unit_size_.y <= 0.0f))
        unit_size_ = {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
    live_textures().insert(this);
}

std::shared_ptr<Texture> Texture::from_file(std::string file, int w, int h, Vec2 unit_size,
                                            std::string path) {
    if (unit_size.x <= 0.0f || unit_size.y <= 0.0f)
        unit_size = {static_cast<float>(w), static_cast<float>(h)};
    auto t = std::make_shared<Texture>(nullptr, unit_size, std::move(path));
    t->width_ = w;
    t->height_ = h;
    t->file_ = std::make_unique<FileSource>(FileSource{std::move(file)});
    return t;
}

std::shared_ptr<Texture> Texture::awaiting(std::string file, int w, int h, Vec2 unit_size, std::string path) {
    auto t = from_file(std::move(file), w, h, unit_size, std::move(path));
    t->file_->awaited = true;
    return t;
}

void Texture::reload_pixels() {
    if (!file_) return;
    file_->awaited = false;
    file_->logged = false;
    free_pixel_surface(surface_);
    surface_ = nullptr;
    mark_dirty();
}

void Texture::take_pixels(SDL_Surface* decoded) const {
    if (!decoded && file_->awaited) {
        surface_ = pixel_surface(std::max(1, width_), std::max(1, height_));
        if (surface_) SDL_FillRect(surface_, nullptr, 0);
        blank_.clear();
        opaque_ = 0;
        return;
    }
    if (!decoded || decoded->w != width_ || decoded->h != height_) {
        // A file that changed or broke since it was found: the stand-in, at the size already promised.
        free_pixel_surface(decoded);
        if (!file_->logged) log_line("Cannot decode the picture " + file_->file);
        file_->logged = true;
        decoded = pixel_surface(std::max(1, width_), std::max(1, height_));
        if (decoded) paint_checker(decoded);
    }
    surface_ = decoded;
    blank_.clear();
    if (surface_ && opaque_ < 0) opaque_ = all_opaque(surface_) ? 1 : 0;
}

SDL_Surface* Texture::surface() const {
    if (!surface_ && file_) take_pixels(decode_png(file_->file));
    return surface_;
}

void Texture::decode_all(const std::vector<const Texture*>& textures) {
    std::vector<const Texture*> todo;
    for (const Texture* t : textures)
        if (t && !t->surface_ && t->file_ && std::find(todo.begin(), todo.end(), t) == todo.end())
            todo.push_back(t);
    if (todo.empty()) return;
    // Largest first: a big background taken last would keep one worker busy long after the others are done.
    std::stable_sort(todo.begin(), todo.end(), [](const Texture* a, const Texture* b) {
        return static_cast<long long>(a->width_) * a->height_ >
               static_cast<long long>(b->width_) * b->height_;
    });
    const unsigned workers = std::min(std::max(1u, std::thread::hardware_concurrency()), k_max_decoders);
    // Only the decoding runs on the workers; the pictures take their pixels on this thread.
    std::vector<SDL_Surface*> decoded(todo.size(), nullptr);
    // Big pictures made in bands are read first, so their bands spread over the workers with the rest.
    std::vector<std::optional<BandedPng>> banded(todo.size());
    size_t big = 0;
    while (big < todo.size() &&
           static_cast<long long>(todo[big]->width_) * todo[big]->height_ >= k_banded_pixels)
        ++big;
    in_parallel(big, workers, [&](size_t i) {
        banded[i] = BandedPng::open(todo[i]->file_->file);
        if (banded[i] && banded[i]->width() == todo[i]->width_ && banded[i]->height() == todo[i]->height_)
            decoded[i] = pixel_surface(banded[i]->width(), banded[i]->height());
        if (!decoded[i]) banded[i].reset();
    });
    struct Job {
        size_t picture;
        int band;  // -1: the whole file
    };
    std::vector<Job> jobs;
    for (size_t i = 0; i < todo.size(); ++i) {
        if (!banded[i]) jobs.push_back({i, -1});
        for (int b = 0; banded[i] && b < banded[i]->band_count(); ++b) jobs.push_back({i, b});
    }
    std::vector<std::atomic<bool>> damaged(todo.size());
    in_parallel(jobs.size(), workers, [&](size_t j) {
        const Job& job = jobs[j];
        if (job.band < 0)
            decoded[job.picture] = decode_png(todo[job.picture]->file_->file);
        else if (!banded[job.picture]->decode_band(job.band, decoded[job.picture]))
            damaged[job.picture] = true;
    });
    for (size_t i = 0; i < todo.size(); ++i) {
        if (damaged[i]) {
            // The reference decoder says what is wrong with the file, or shows it after all.
            free_pixel_surface(decoded[i]);
            decoded[i] = decode_png(todo[i]->file_->file);
        }
        todo[i]->take_pixels(decoded[i]);
    }
}

std::shared_ptr<Texture> Texture::create_missing(int w, int h, std::string path) {
    auto t = create_blank(w, h, std::move(path));
    t->set_placeholder(true);
    if (t->surface_) paint_checker(t->surface_);
    return t;
}

Texture::~Texture() {
    live_textures().erase(this);
    if (gpu_) SDL_DestroyTexture(gpu_);
    free_pixel_surface(surface_);
}

std::shared_ptr<Texture> Texture::create_blank(int w, int h, std::string path) {
    SDL_Surface* s = pixel_surface(w, h);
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
    SDL_Surface* s = surface();
    opaque_ = s && all_opaque(s) ? 1 : 0;
    return opaque_ == 1;
}

const std::vector<std::uint8_t>& Texture::blank_blocks() const {
    if (!blank_.empty()) return blank_;
    const SDL_Surface* s = surface();
    const int cols = blank_columns(), rows = (height_ + k_blank_block - 1) / k_blank_block;
    if (!s || s->w != width_ || s->h != height_) {
        blank_.assign(static_cast<size_t>(std::max(1, cols * rows)), 0);
        return blank_;
    }
    blank_.assign(static_cast<size_t>(cols * rows), 1);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        std::uint8_t* flags = blank_.data() + (y / k_blank_block) * cols;
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) flags[x / k_blank_block] = 0;
    }
    return blank_;
}

int Texture::pixel_width() const {
    return width_;
}
int Texture::pixel_height() const {
    return height_;
}

SDL_Texture* Texture::sdl_texture(SDL_Renderer* renderer) const {
    if (!renderer) return nullptr;
    if (gpu_ && gpu_owner_ != renderer) {
        SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
    }
    if (gpu_ && !dirty_) return gpu_;
    SDL_Surface* pixels = surface();
    if (!pixels) return nullptr;
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels->w,
                                 pixels->h);
        if (!gpu_) return nullptr;
        gpu_owner_ = renderer;
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(gpu_, nullptr, pixels->pixels, pixels->pitch);
        dirty_ = false;
    }
    if (file_) {
        // The renderer's copy is enough; the file gives the pixels again should they be needed.
        free_pixel_surface(surface_);
        surface_ = nullptr;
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
