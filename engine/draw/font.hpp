#pragma once
// A font at one pixel size (optionally outlined) with its glyphs rasterised once into atlas pages.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/draw/texture.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Canvas;

/// The game's regular font, as a resource path.
inline constexpr const char* k_default_font = "fonts/DejaVuSans.ttf";
/// The game's bold font, as a resource path.
inline constexpr const char* k_default_bold_font = "fonts/DejaVuSans-Bold.ttf";

/// A TrueType font at one size; glyphs are drawn from atlas pages shared by every text using it.
class Font {
  public:
    /// One glyph's place in the atlas and its metrics in pixels.
    struct Glyph {
        int page = -1;         ///< atlas page, -1 for an empty glyph (space)
        Rect2 source;          ///< pixels in the page
        Vec2 offset;           ///< top-left of the picture from the pen position on the baseline
        float advance = 0;     ///< pen movement after the glyph
        bool present = false;  ///< the font has this character
    };

    /// The cached font for a resource path, pixel size and outline width; never null.
    static std::shared_ptr<Font> get(std::string_view resource_path, int size, int outline = 0);
    /// Forgets every cached font (tests).
    static void clear_cache();

    Font(TTF_Font* font, int size, int outline);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// True when the font file could be opened.
    bool ok() const { return font_ != nullptr; }
    /// Pixel size.
    int size() const { return size_; }
    /// Outline width in pixels (0 for plain glyphs).
    int outline() const { return outline_; }
    /// Distance from the baseline to the top of the tallest glyphs.
    float ascent() const { return ascent_; }
    /// Distance from one baseline to the next.
    float line_height() const { return height_; }
    /// The glyph of a character, rasterised on first use.
    const Glyph& glyph(char32_t cp);
    /// Extra advance between two characters.
    float kerning(char32_t a, char32_t b) const;
    /// True when the font has a picture for the character.
    bool has_glyph(char32_t cp) const;
    /// The atlas page holding glyph pictures.
    const Texture& page(int index) const { return *pages_[index]; }
    /// Number of atlas pages.
    int page_count() const { return static_cast<int>(pages_.size()); }
    /// Width and height of one line of text.
    Vec2 string_size(std::string_view utf8);
    /// Draws one line with the baseline's start at `baseline`.
    void draw_string(Canvas& canvas, Vec2 baseline, std::string_view utf8, Color c);

  private:
    void place(Glyph& g, struct SDL_Surface* picture);
    void start_page(int fits);

    TTF_Font* font_;
    int size_;
    int outline_;
    float ascent_ = 0.0f;
    float height_ = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    int page_size_ = 0;  // side of the newest atlas page in pixels
    int shelf_x_ = 0;
    int shelf_y_ = 0;
    int shelf_h_ = 0;
};

}  // namespace engine
