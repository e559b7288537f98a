// Frames written as PNG files read back as the very same pixels, and a write that cannot happen says so.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/draw/png_file.hpp"

using namespace engine;

namespace {

// Passing SDL_FreeSurface through a deleter type lets unique_ptr free the surface on every way out
// of a test, including the early return of a failed ASSERT.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Every channel distinct and moving, see-through corners, so a swapped or dropped channel shows.
Surface test_frame(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes, not pixels, so the row start is found on a byte pointer before
        // the cast to 32-bit pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // The top left 4 x 4 block has alpha 0, the rest runs from 255 down to 249. The block
            // still carries colour, so a writer that clears the colour of invisible pixels would
            // fail the comparison.
            const Uint32 a = (x < 4 && y < 4) ? 0u : 255u - static_cast<Uint32>(x % 7);
            // Pixel (10, 2) has alpha 252, red 30, green 10 and blue 12, which packs to
            // 0xfc1e0a0c.
            row[x] = (a << 24) | (static_cast<Uint32>(x * 3 % 256) << 16) |
                     (static_cast<Uint32>(y * 5 % 256) << 8) | static_cast<Uint32>((x + y) % 256);
        }
    }
    return s;
}

class PngFile : public ::testing::Test {
  protected:
    void TearDown() override {
        // With an error_code, remove_all reports a failure instead of throwing, so cleaning up
        // cannot fail a test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The test's name in the path keeps the tests of one run out of each other's folders.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("quorvel-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(PngFile, AFrameReadsBackPixelForPixelWithItsAlpha) {
    std::filesystem::create_directories(dir);
    // All three sizes go to the same file name, so each save also has to replace the picture
    // before it.
    for (auto [w, h] : {std::pair{1, 1}, {37, 11}, {300, 200}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Surface frame = test_frame(w, h);
        const std::string file = (dir / "frame.png").string();
        ASSERT_TRUE(save_png(frame.get(), file)) << SDL_GetError();
        Surface raw(IMG_Load(file.c_str()));
        ASSERT_NE(raw, nullptr) << IMG_GetError();
        // IMG_Load picks the layout itself, so both sides are brought to ARGB8888 before whole
        // pixels are compared.
        Surface back(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_EQ(back->w, w);
        ASSERT_EQ(back->h, h);
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            auto* a =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
            auto* b =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(back->pixels) + y * back->pitch);
            // Each mismatch adds one, so a bad 300 x 200 frame gives one failure with a count, not
            // up to 60000 messages.
            for (int x = 0; x < w; ++x) differing += a[x] != b[x];
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(PngFile, AWindowsPixelsComeOutOpaqueWhateverTheirTopByte) {
    std::filesystem::create_directories(dir);
    // This layout has 32 bits per pixel but no alpha, so its top byte means nothing.
    Surface window(SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGB888));
    auto* px = static_cast<Uint32*>(window->pixels);
    // The two top bytes differ, 0x00 and 0x7f. Copied through as alpha they would read back as
    // see-through and half see-through.
    px[0] = 0x00123456u, px[1] = 0x7f654321u;
    const std::string file = (dir / "window.png").string();
    ASSERT_TRUE(save_png(window.get(), file)) << SDL_GetError();
    Surface raw(IMG_Load(file.c_str()));
    ASSERT_NE(raw, nullptr);
    Surface back(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    const auto* got = static_cast<const Uint32*>(back->pixels);
    EXPECT_EQ(got[0], 0xff123456u);
    EXPECT_EQ(got[1], 0xff654321u);
}

TEST_F(PngFile, AWriteThatCannotHappenFails) {
    // This frame has a valid size and layout, which leaves the path as the reason for the first
    // refusal.
    const Surface frame = test_frame(8, 8);
    EXPECT_FALSE(save_png(frame.get(), (dir / "no-such-folder" / "frame.png").string()));
    EXPECT_FALSE(save_png(nullptr, (dir / "frame.png").string()));
    // Only the frame's own layout is written; another one would come out with its channels swapped.
    Surface other(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888));
    EXPECT_FALSE(save_png(other.get(), (dir / "frame.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "frame.png"));
}

}  // namespace
