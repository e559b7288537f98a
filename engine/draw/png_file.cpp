#include "engine/draw/png_file.hpp"

#include <SDL.h>
#include <spng.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Fast deflate with the one row filter that suits drawn frames best: a tenth of the default effort's time
// for files about a fifth larger.
constexpr int k_compression_level = 1;
constexpr int k_filters = SPNG_FILTER_CHOICE_UP;

struct SpngFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool save_png(const SDL_Surface* s, const std::string& path) {
    const Uint32 format = s ? s->format->format : 0;
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || s->w <= 0 || s->h <= 0) {
        SDL_SetError("only ARGB8888 and RGB888 pictures are written");
        return false;
    }
    // A window's pixels leave their top byte undefined: they are opaque.
    const Uint32 opaque = format == SDL_PIXELFORMAT_RGB888 ? 0xff000000u : 0u;
    std::unique_ptr<std::FILE, FileClose> out(std::fopen(path.c_str(), "wb"));
    std::unique_ptr<spng_ctx, SpngFree> ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!out || !ctx) {
        SDL_SetError("cannot open %s", path.c_str());
        return false;
    }
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(s->w);
    ihdr.height = static_cast<uint32_t>(s->h);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_png_file(ctx.get(), out.get());
    spng_set_ihdr(ctx.get(), &ihdr);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, k_compression_level);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, k_filters);
    int error = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                                  SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    // Words hold A, R, G, B from the top byte down; the file wants the bytes R, G, B, A.
    std::vector<Uint8> row(static_cast<size_t>(s->w) * 4);
    for (int y = 0; y < s->h && error == 0; ++y) {
        const auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 v = px[x] | opaque;
            Uint8* o = row.data() + static_cast<size_t>(x) * 4;
            o[0] = static_cast<Uint8>(v >> 16), o[1] = static_cast<Uint8>(v >> 8),
            o[2] = static_cast<Uint8>(v), o[3] = static_cast<Uint8>(v >> 24);
        }
        error = spng_encode_row(ctx.get(), row.data(), row.size());
    }
    // The last row ends the image and the file with SPNG_EOI.
    if (error == SPNG_EOI) error = 0;
    if (error == 0) error = std::fflush(out.get()) == 0 && !std::ferror(out.get()) ? 0 : -1;
    if (error != 0) {
        SDL_SetError("cannot write %s: %s", path.c_str(), error > 0 ? spng_strerror(error) : "write failed");
        return false;
    }
    return true;
}

}  // namespace engine
