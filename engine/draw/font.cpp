/*
 * Opens TrueType fonts, rasterises their glyphs on demand and draws text from the resulting atlas
 * pages. Font::get shares one Font per path, size and outline. Measuring and drawing both go
 * through glyph, which renders a character once, has place crop it and pack it into the newest
 * page, and remembers the result. Pages fill in horizontal shelves from top to bottom, and
 * start_page opens a larger one when no room is left. A font that could not be opened still gives
 * usable metrics but draws nothing.
 */
#include "engine/draw/font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "engine/core/log.hpp"
#include "engine/draw/canvas.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/utf8.hpp"

namespace engine {

namespace {

// Most fonts show a few words, so the first atlas page holds about a dozen glyphs and each further page
// doubles in side: a big title font takes a megabyte instead of four.
constexpr int k_min_page_size = 64;
constexpr int k_max_page_size = 1024;
constexpr int k_lines_on_first_page = 4;
constexpr int k_glyph_padding = 1;

// Doubles from 64 until four padded lines fit, stopping at 1024. A line height of 19 without
// outline wants (19 + 2) * 4 = 84 pixels and gets 128.
int first_page_size(float line_height, int outline) {
    const int wanted =
        (static_cast<int>(line_height) + 2 * outline + 2 * k_glyph_padding) * k_lines_on_first_page;
    int side = k_min_page_size;
    while (side < wanted && side < k_max_page_size) side *= 2;
    return side;
}

#ifndef QUORVEL_SYSTEM_FONT_DIR
#define QUORVEL_SYSTEM_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

// The system's font package: a packaged game depends on it instead of carrying a copy among its data.
constexpr const char* k_system_font_dir = QUORVEL_SYSTEM_FONT_DIR;

using FontKey = std::tuple<std::string, int, int>;

// The map is never deleted, so the fonts in it are not destroyed during static destruction at
// program exit.
std::map<FontKey, std::shared_ptr<Font>>& font_cache() {
    static auto* cache = new std::map<FontKey, std::shared_ptr<Font>>;
    return *cache;
}

TTF_Font* open_font(std::string_view resource_path, int size) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log_once(std::string("Cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    std::string file = ResourceLoader::get().resolve(resource_path);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        // Only the file name is kept for the fallback, so "fonts/DejaVuSans.ttf" is looked up as
        // "DejaVuSans.ttf" directly in the system directory.
        const std::filesystem::path system = std::filesystem::path(k_system_font_dir) /
                                             std::filesystem::path(std::string(resource_path)).filename();
        if (!std::filesystem::is_regular_file(system, ec))
            log_once("Missing resource: " + std::string(resource_path) + " (nor is it in " +
                     k_system_font_dir + ")");
        file = system.string();
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) log_once("Cannot open the font " + file + ": " + TTF_GetError());
    return f;
}

}  // namespace

std::shared_ptr<Font> Font::get(std::string_view resource_path, int size, int outline) {
    // Clamping comes before the key is built, so sizes 0 and 1 share one entry. A font that failed
    // to open is cached too and is not tried again until clear_cache.
    size = std::max(size, 1);
    outline = std::max(outline, 0);
    FontKey key{std::string(resource_path), size, outline};
    auto& cache = font_cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TTF_Font* f = open_font(resource_path, size);
    // The outline must be set before the constructor runs, since the ascent read there includes
    // it.
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    auto font = std::make_shared<Font>(f, size, outline);
    cache.emplace(std::move(key), font);
    return font;
}

void Font::clear_cache() {
    font_cache().clear();
}

Font::Font(TTF_Font* font, int size, int outline) : font_(font), size_(size), outline_(outline) {
    if (font_) {
        TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
        ascent_ = static_cast<float>(TTF_FontAscent(font_));
        height_ = static_cast<float>(TTF_FontLineSkip(font_));
    } else {
        ascent_ = static_cast<float>(size) * 0.8f;
        height_ = static_cast<float>(size) * 1.2f;
    }
    page_size_ = first_page_size(height_, outline_);
}

Font::~Font() {
    // After TTF_Quit the library that the handle belongs to is gone, so it is not closed then.
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

bool Font::has_glyph(char32_t cp) const {
    return font_ && TTF_GlyphIsProvided32(font_, cp) != 0;
}

float Font::kerning(char32_t a, char32_t b) const {
    if (!font_) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, a, b));
}

const Font::Glyph& Font::glyph(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    // The entry is stored before rendering, so a character that fails is remembered as an empty
    // glyph with page -1. References into an unordered_map survive later insertions, which keeps g
    // and the returned reference valid.
    Glyph& g = glyphs_[cp];
    if (!font_) {
        g.advance = static_cast<float>(size_) * 0.5f;
        return g;
    }
    g.present = TTF_GlyphIsProvided32(font_, cp) != 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);
    if (cp == ' ' || cp == '\t' || cp == '\n') return g;
    SDL_Surface* picture = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
    if (!picture) return g;
    // place reads alpha from the top eight bits of each pixel, which needs this format.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(picture);
    if (!argb) return g;
    // place sets g.offset to the crop corner, and the lines below add to it, so it has to run
    // first. With an ascent of 20, no outline and ink starting at row 5, the final y is -15.
    place(g, argb);
    // The rendered picture starts at the line's top; a glyph reaching left of its pen starts that much
    // earlier. An outlined font's ascent counts the outline twice, while its picture reaches one outline
    // further up.
    g.offset.x += static_cast<float>(std::min(minx, 0) - outline_);
    g.offset.y -= ascent_ - static_cast<float>(outline_);
    SDL_FreeSurface(argb);
    return g;
}

void Font::place(Glyph& g, SDL_Surface* pic) {
    // Crop to the inked pixels so the atlas holds no empty margins.
    SDL_LockSurface(pic);
    int x0 = pic->w, y0 = pic->h, x1 = -1, y1 = -1;
    for (int y = 0; y < pic->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pic->pixels) + y * pic->pitch);
        for (int x = 0; x < pic->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    SDL_UnlockSurface(pic);
    if (x1 < 0) return;
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    const int pw = w + 2 * k_glyph_padding, ph = h + 2 * k_glyph_padding;
    if (pw > k_max_page_size || ph > k_max_page_size) return;
    // On a 64 pixel page, three pictures 20 wide end at 60; a fourth would reach 80, so it opens a
    // new shelf below the tallest one so far.
    if (!pages_.empty() && shelf_x_ + pw > page_size_) {
        shelf_x_ = 0;
        shelf_y_ += shelf_h_;
        shelf_h_ = 0;
    }
    if (pages_.empty() || shelf_y_ + ph > page_size_ || pw > page_size_) start_page(std::max(pw, ph));
    Texture& page = *pages_.back();
    SDL_Rect src{x0, y0, w, h};
    SDL_Rect dst{shelf_x_ + k_glyph_padding, shelf_y_ + k_glyph_padding, w, h};
    // Without blending the pixels are copied as they are, alpha included, instead of being mixed
    // with the page.
    SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(pic, &src, page.surface(), &dst);
    page.mark_dirty();
    g.page = static_cast<int>(pages_.size()) - 1;
    g.source = {static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(w),
                static_cast<float>(h)};
    g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
    shelf_x_ += w + 2 * k_glyph_padding;
    shelf_h_ = std::max(shelf_h_, h + 2 * k_glyph_padding);
}

// The first page keeps the size chosen by the constructor. place has already turned away pictures
// over 1024, and sizes are powers of two, so the loop cannot pass that limit. Older pages get no
// more glyphs.
void Font::start_page(int fits) {
    if (!pages_.empty()) page_size_ = std::min(page_size_ * 2, k_max_page_size);
    while (page_size_ < fits) page_size_ *= 2;
    pages_.push_back(Texture::create_blank(page_size_, page_size_, "font atlas"));
    shelf_x_ = shelf_y_ = shelf_h_ = 0;
}

// Adds up the same kerning and advances as draw_string, so the width equals the pen's travel
// there. Empty text has zero width but a full line height.
Vec2 Font::string_size(std::string_view s) {
    float w = 0.0f;
    char32_t prev = 0;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = utf8_next(s, i);
        if (prev) w += kerning(prev, cp);
        w += glyph(cp).advance;
        prev = cp;
    }
    return {w, height_};
}

void Font::draw_string(Canvas& canvas, Vec2 baseline, std::string_view s, Color c) {
    float x = baseline.x;
    char32_t prev = 0;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = utf8_next(s, i);
        if (prev) x += kerning(prev, cp);
        const Glyph& g = glyph(cp);
        // Empty glyphs have no page to index, yet still move the pen below.
        if (g.page >= 0)
            canvas.draw_texture_rect_region(*pages_[g.page], {Vec2{x, baseline.y} + g.offset, g.source.size},
                                            g.source, c);
        x += g.advance;
        prev = cp;
    }
}

}  // namespace engine
