// Big pictures come as banded PNG files: every band decodes on its own to the very pixels of the picture,
// any decoder still reads the file as the same picture, and a damaged file is decoded whole instead.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <zlib.h>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/draw/banded_png.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/texture.hpp"
#include "support/headless_test_support.hpp"

using namespace engine;

namespace {

// 50 rows are three bands of 16 and a rest of 2, so the short last band is tested too.
constexpr int k_w = 61, k_h = 50, k_band_rows = 16;  // four bands, the last one of two rows

// Smooth runs, hard edges and see-through parts, so every row filter gets chosen somewhere.
std::vector<std::uint8_t> test_picture() {
    std::vector<std::uint8_t> rgba;
    // The factors keep each channel within a byte: at most 60 * 4 = 240 and 49 * 5 = 245. The
    // first ten columns are fully transparent but keep their colours, so a coder that drops colour
    // under zero alpha would be caught.
    for (int y = 0; y < k_h; ++y)
        for (int x = 0; x < k_w; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                                     static_cast<std::uint8_t>((x * y) % 251),
                                     static_cast<std::uint8_t>(x < 10 ? 0 : 255 - y)});
    return rgba;
}

// Turns the R, G, B, A bytes into the word an ARGB8888 surface holds. Pixel (10, 1) is 40, 5, 10,
// 254 and gives 0xFE28050A. The bytes are widened first so that alpha is not shifted into a sign
// bit.
Uint32 argb_at(const std::vector<std::uint8_t>& rgba, int x, int y) {
    const std::uint8_t* p = rgba.data() + (static_cast<size_t>(y) * k_w + x) * 4;
    return (Uint32{p[3]} << 24) | (Uint32{p[0]} << 16) | (Uint32{p[1]} << 8) | p[2];
}

// A null surface or a wrong size counts as all 3050 pixels differing, so callers can compare with
// 0 without checking first. The surface must be ARGB8888.
int differing_pixels(const SDL_Surface* s, const std::vector<std::uint8_t>& rgba) {
    if (!s || s->w != k_w || s->h != k_h) return k_w * k_h;
    int differing = 0;
    for (int y = 0; y < k_h; ++y) {
        // pitch is in bytes and may include padding, so the row is found on a byte pointer before
        // it is read as words.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < k_w; ++x) differing += row[x] != argb_at(rgba, x, y);
    }
    return differing;
}

std::vector<std::uint8_t> read_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_file(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Where a chunk's length field starts.
size_t find_chunk(const std::vector<std::uint8_t>& png, const char* type) {
    // Chunks start after the 8-byte signature. The bound keeps the length and type fields, 8 bytes
    // together, inside the data.
    for (size_t at = 8; at + 8 <= png.size();) {
        const size_t length =
            (size_t{png[at]} << 24) | (size_t{png[at + 1]} << 16) | (size_t{png[at + 2]} << 8) | png[at + 3];
        if (std::equal(type, type + 4, png.begin() + static_cast<long>(at) + 4)) return at;
        // 12 is the length, type and checksum fields at 4 bytes each. IHDR at 8 holds 13 bytes, so
        // the next chunk starts at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    // The size stands for "not found", and callers have to test for it before indexing.
    return png.size();
}

// Changes one byte of a chunk's data and writes the chunk's checksum again, so only the meaning is wrong.
void edit_chunk(std::vector<std::uint8_t>& png, const char* type, size_t index, std::uint8_t value) {
    const size_t at = find_chunk(png, type);
    ASSERT_LT(at, png.size()) << type;
    const size_t length =
        (size_t{png[at]} << 24) | (size_t{png[at + 1]} << 16) | (size_t{png[at + 2]} << 8) | png[at + 3];
    png[at + 8 + index] = value;
    // A PNG checksum covers the type and the data but not the length field, hence the start at + 4
    // and the 4 extra bytes. It is stored high byte first.
    const uLong crc = crc32(0, png.data() + at + 4, static_cast<uInt>(length + 4));
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

class BandedPngTest : public ::testing::Test {
  protected:
    void SetUp() override { testsupport::capture_log(log); }
    void TearDown() override {
        testsupport::release_log();
        testsupport::remove_scratch_dir(dir);
    }
    // dir must stay declared before file, whose initialiser uses it.
    std::string dir = testsupport::make_scratch_dir("quorvel-banded-png");
    std::string file = dir + "/picture.png";
    std::vector<std::uint8_t> picture = test_picture();
    std::vector<std::string> log;
};

TEST_F(BandedPngTest, EveryBandDecodesOnItsOwnToThePicturesPixels) {
    ASSERT_TRUE(BandedPng::write(file, picture.data(), k_w, k_h, k_band_rows));
    auto png = BandedPng::open(file);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->band_count(), 4);
    EXPECT_EQ(png->band_rows(3), 2);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, k_w, k_h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Last band first: no band may rely on one decoded before it.
    for (int b = png->band_count() - 1; b >= 0; --b) EXPECT_TRUE(png->decode_band(b, s)) << "band " << b;
    EXPECT_EQ(differing_pixels(s, picture), 0);
    SDL_FreeSurface(s);

    // Any other decoder reads the same picture.
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // IMG_Load picks the pixel format itself, while differing_pixels reads ARGB words, so the
    // surface is converted first.
    SDL_Surface* reference = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(differing_pixels(reference, picture), 0);
    SDL_FreeSurface(reference);
}

TEST_F(BandedPngTest, AFileWhoseBandsCannotBeTrustedIsNotOpenedInBands) {
    ASSERT_TRUE(BandedPng::write(file, picture.data(), k_w, k_h, k_band_rows));
    const auto good = read_file(file);
    struct Case {
        const char* what;
        void (*spoil)(std::vector<std::uint8_t>&);
    };
    // The first two rows break the file itself: 20 bytes off the end take the 12-byte IEND chunk
    // and 8 bytes before it, and the IDAT byte no longer matches its checksum. The edit_chunk rows
    // keep checksums right, so only a check of the values can refuse them: byte 12 is the high
    // byte of the second band's offset, and 3 bands of 16 rows cover just 48 of 50.
    const Case cases[] = {
        {"cut short", [](std::vector<std::uint8_t>& png) { png.erase(png.end() - 20, png.end()); }},
        {"a pixel byte changed under its checksum",
         [](std::vector<std::uint8_t>& png) { png[find_chunk(png, "IDAT") + 20] ^= 0x55; }},
        {"a band starting past the stream's end",
         [](std::vector<std::uint8_t>& png) { edit_chunk(png, BandedPng::k_chunk, 12, 0x7f); }},
        {"a band count that does not fit the height",
         [](std::vector<std::uint8_t>& png) { edit_chunk(png, BandedPng::k_chunk, 7, 3); }},
        {"sixteen bits a channel", [](std::vector<std::uint8_t>& png) { edit_chunk(png, "IHDR", 8, 16); }},
        {"no band chunk",
         [](std::vector<std::uint8_t>& png) {
             // Two length bytes are enough for a chunk below 65536 bytes. Removing the whole chunk
             // leaves an ordinary PNG, which must not open as a banded one.
             const size_t at = find_chunk(png, BandedPng::k_chunk);
             const size_t length = size_t{png[at + 3]} | (size_t{png[at + 2]} << 8);
             png.erase(png.begin() + static_cast<long>(at),
                       png.begin() + static_cast<long>(at + 12 + length));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so one kind of damage cannot hide behind another.
        auto bytes = good;
        c.spoil(bytes);
        write_file(file, bytes);
        EXPECT_FALSE(BandedPng::open(file));
    }
}

TEST_F(BandedPngTest, DecodingTogetherFallsBackToTheWholeFileWhenABandIsDamaged) {
    ASSERT_TRUE(BandedPng::write(file, picture.data(), k_w, k_h, k_band_rows));
    auto bytes = read_file(file);
    // The second band is said to start one byte late: its chunk is sound, its data is not.
    const size_t offset_low_byte = 8 + 4 + 3;
    edit_chunk(
        bytes, BandedPng::k_chunk, offset_low_byte,
        static_cast<std::uint8_t>(bytes[find_chunk(bytes, BandedPng::k_chunk) + 8 + offset_low_byte] + 1));
    write_file(file, bytes);
    auto damaged = BandedPng::open(file);
    // Opening checks the structure, which still holds here; the wrong start shows only when band 1
    // is decoded.
    ASSERT_TRUE(damaged);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, k_w, k_h, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_FALSE(damaged->decode_band(1, s));
    SDL_FreeSurface(s);

    // The damaged file takes the fallback, the shipped picture the ordinary way. Both must match a
    // plain decode of the same file pixel for pixel.
    for (const std::string& path :
         {file, ResourceLoader::get().resolve("Custom/Images/Background/stars_square.png")}) {
        SCOPED_TRACE(path);
        SDL_Surface* raw = IMG_Load(path.c_str());
        ASSERT_NE(raw, nullptr);
        SDL_Surface* reference = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        auto together = Texture::from_file(path, reference->w, reference->h, {}, "banded");
        // decode_all gets a bare pointer; together keeps owning the texture, and the surface read
        // below belongs to it.
        Texture::decode_all({together.get()});
        const SDL_Surface* ours = together->surface();
        ASSERT_EQ(ours->w, reference->w);
        size_t differing = 0;
        for (int y = 0; y < reference->h; ++y) {
            // Each side steps by its own pitch, since the two surfaces may pad their rows
            // differently.
            auto* a =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ours->pixels) + y * ours->pitch);
            auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(reference->pixels) +
                                                      y * reference->pitch);
            for (int x = 0; x < reference->w; ++x) differing += a[x] != b[x];
        }
        EXPECT_EQ(differing, 0u);
        SDL_FreeSurface(reference);
    }
    // The log has been captured since SetUp, so this also demands that the fallback stays silent.
    // log.front() is evaluated only if the check fails, when there is a line to show.
    EXPECT_TRUE(log.empty()) << log.front();
}

// Since the fallback gives the right pixels without a word in the log, a background that lost its
// bands would look the same on screen; this test is what tells.
TEST_F(BandedPngTest, TheBuildMakesTheBigBackgroundsBanded) {
    for (const char* path :
         {"Custom/Images/Background/background_square.png", "Custom/Images/Background/stars_square.png",
          "Custom/Images/Background/background.png"}) {
        SCOPED_TRACE(path);
        auto png = BandedPng::open(ResourceLoader::get().resolve(path));
        ASSERT_TRUE(png);
        // At least four bands, so that there is real work to share out between them.
        EXPECT_GT(png->band_count(), 3);
    }
}

}  // namespace
