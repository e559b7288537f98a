#pragma once
// A PNG file whose pixel data restarts at bands of rows, so several threads can decode one big picture.
//
// The file stays an ordinary PNG that every decoder reads. The deflate stream is fully flushed before each
// band and a band's first row never refers to the row above, so a band decodes on its own from its offset;
// a private chunk ("qvBN", ancillary and unsafe to copy, so an editor that rewrites the pixels drops it)
// lists where the bands start.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

/// An 8-bit RGBA PNG file with band offsets, read into memory for decoding band by band.
class BandedPng {
  public:
    /// The name of the chunk with the band offsets.
    static constexpr const char* k_chunk = "qvBN";

    /// The file's bands, or nothing when it is not an 8-bit RGBA PNG with a sound band chunk (decode it
    /// whole instead).
    static std::optional<BandedPng> open(const std::string& file);
    /// Writes `rgba` (`w` x `h` pixels, bytes R, G, B, A) as a banded PNG of `band_rows` rows a band.
    static bool write(const std::string& file, const std::uint8_t* rgba, int w, int h, int band_rows);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Number of bands.
    int band_count() const { return static_cast<int>(offsets_.size()); }
    /// Rows in band `index` (the last band may be shorter).
    int band_rows(int index) const;
    /// Decodes band `index` into its rows of `into` (ARGB8888, the picture's size); false when its data is
    /// damaged. Bands may be decoded at the same time on several threads.
    bool decode_band(int index, SDL_Surface* into) const;

  private:
    BandedPng() = default;

    int width_ = 0;
    int height_ = 0;
    int rows_per_band_ = 0;
    std::vector<std::uint8_t> stream_;    // the IDAT chunks' data joined: one zlib stream
    std::vector<std::uint32_t> offsets_;  // where each band's deflate data starts in `stream_`
};

}  // namespace engine
