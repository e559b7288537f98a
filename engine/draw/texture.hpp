#pragma once
// A picture: its size in scene units, its pixels (decoded from its file when first needed) and its copy on
// the renderer, made on first use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

/// A picture with a size in scene units that does not depend on the resolution of its pixels.
class Texture : public std::enable_shared_from_this<Texture> {
  public:
    /// Takes ownership of an RGBA surface; `unit_size` zero means one unit per pixel.
    Texture(SDL_Surface* surface, Vec2 unit_size, std::string path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// A picture of a PNG file of `w` x `h` pixels, decoded when its pixels are first needed.
    static std::shared_ptr<Texture> from_file(std::string file, int w, int h, Vec2 unit_size,
                                              std::string path);
    /// A picture whose file is still on its way: transparent at its size until `reload_pixels` after the file
    /// arrived.
    static std::shared_ptr<Texture> awaiting(std::string file, int w, int h, Vec2 unit_size,
                                             std::string path);
    /// Decodes the pixels from the file again at their next use (the file arrived after the picture was
    /// made).
    void reload_pixels();
    /// Decodes every picture in the list that has not been decoded, several at a time.
    static void decode_all(const std::vector<const Texture*>& textures);

    /// A texture of `w` x `h` pixels filled with transparent black (atlases, tests).
    static std::shared_ptr<Texture> create_blank(int w, int h, std::string path = {});
    /// The stand-in for a missing picture: a magenta and black checker nobody takes for art.
    static std::shared_ptr<Texture> create_missing(int w, int h, std::string path);
    /// A texture filled with one colour.
    static std::shared_ptr<Texture> create_filled(int w, int h, Color color, std::string path = {});

    /// Size in scene units (the picture's view box).
    Vec2 get_size() const { return unit_size_; }
    /// Width in scene units.
    float get_width() const { return unit_size_.x; }
    /// Height in scene units.
    float get_height() const { return unit_size_.y; }
    /// Width of the pixel raster.
    int pixel_width() const;
    /// Height of the pixel raster.
    int pixel_height() const;
    /// The resource path it was loaded from.
    const std::string& path() const { return path_; }
    /// True for the stand-in drawn when a file is missing.
    bool is_placeholder() const { return placeholder_; }
    /// Marks the texture as the stand-in for a missing file.
    void set_placeholder(bool on) { placeholder_ = on; }
    /// The pixels (ARGB8888, one 32-bit word per pixel), decoded now when needed; write to them and call
    /// `mark_dirty` (pictures made in memory only: a file's picture gives its pixels back once they are on
    /// the renderer, and decodes them again when they are needed).
    SDL_Surface* surface() const;
    /// True when the pixels are in memory (a file's picture before its first use is not).
    bool is_decoded() const { return surface_ != nullptr; }
    /// True when the renderer holds a copy made for `renderer`.
    bool on_renderer(const SDL_Renderer* renderer) const { return gpu_ && gpu_owner_ == renderer; }
    /// Asks for the renderer's copy to be refreshed before its next use.
    void mark_dirty() {
        ++pixel_version_;
        dirty_ = true;
        opaque_ = -1;
        blank_.clear();
    }
    /// Changes whenever the pixels may have changed (`mark_dirty`).
    std::uint32_t pixel_version() const { return pixel_version_; }
    /// True when every pixel is fully opaque (worked out once).
    bool is_opaque() const;
    /// Side in pixels of the squares `blank_blocks` describes.
    static constexpr int k_blank_block = 16;
    /// One flag per square of `k_blank_block` pixels, row by row (the last ones cut at the picture's edges):
    /// 1 where every pixel of the square is fully transparent, so drawing can skip it (worked out once).
    const std::vector<std::uint8_t>& blank_blocks() const;
    /// Squares across the picture in `blank_blocks`.
    int blank_columns() const { return (width_ + k_blank_block - 1) / k_blank_block; }
    /// The renderer's copy, made or refreshed when needed; null when the renderer refuses it.
    SDL_Texture* sdl_texture(SDL_Renderer* renderer) const;
    /// Drops every renderer copy made for `renderer` (called before the renderer is destroyed).
    static void forget_renderer(SDL_Renderer* renderer);

  private:
    struct FileSource;
    void take_pixels(SDL_Surface* decoded) const;

    mutable SDL_Surface* surface_ = nullptr;
    std::unique_ptr<FileSource> file_;  // where the pixels come from again, for a file's picture
    int width_ = 0;
    int height_ = 0;
    Vec2 unit_size_;
    std::string path_;
    bool placeholder_ = false;
    mutable bool dirty_ = false;
    std::uint32_t pixel_version_ = 0;
    mutable int opaque_ = -1;
    mutable std::vector<std::uint8_t> blank_;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable SDL_Renderer* gpu_owner_ = nullptr;
};

}  // namespace engine
