// Turned and scaled pictures drawn by the software rasteriser: a see-through picture, whose wholly
// transparent squares the rasteriser skips, lands exactly as the same picture laid over black and made
// opaque, and both agree with a plain nearest-texel reference, also where the picture runs off the frame's
// edges. A big turned picture drawn frame after frame turning slowly is drawn from the pixels gathered last
// time while it moved less than half a pixel, and gathered again once it moved more.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/draw/software_render_backend.hpp"
#include "engine/draw/texture.hpp"
#include "support/case_names.hpp"

using namespace engine;

namespace {

constexpr int k_frame_w = 160, k_frame_h = 120;
constexpr int k_pic_w = 100, k_pic_h = 84;  // not whole squares, so the last squares are cut

Uint32 argb(int a, int r, int g, int b) {
    return (static_cast<Uint32>(a) << 24) | (static_cast<Uint32>(r) << 16) | (static_cast<Uint32>(g) << 8) |
           static_cast<Uint32>(b);
}

// Mostly transparent, like a sky of stars: lone dots at the corners of otherwise empty squares, a few
// half-transparent and opaque patches, and dots on the picture's own edges.
Uint32 star_texel(int x, int y) {
    if ((x % 16 == 0 || x % 16 == 15) && (y % 16 == 0 || y % 16 == 15) && (x / 16 + y / 16) % 3 == 0)
        return argb(255, 250, 240, 200);
    if (x >= 40 && x < 52 && y >= 20 && y < 31) return argb(128, 90 + x, 30, 200 - y);
    if (x >= 70 && x < 76 && y >= 50 && y < 80) return argb(255, 20, 200, 3 * y);
    if ((x == 0 || x == k_pic_w - 1 || y == 0 || y == k_pic_h - 1) && (x + y) % 7 == 0)
        return argb(200, 255, 80, 40);
    return 0;
}

inline Uint32 div255(Uint32 v) {
    return (v + 1 + (v >> 8)) >> 8;
}

// The star texel mixed over opaque black, as the rasteriser's mix works it out.
Uint32 over_black(Uint32 t) {
    const Uint32 a = t >> 24;
    return argb(255, static_cast<int>(div255(((t >> 16) & 255) * a)),
                static_cast<int>(div255(((t >> 8) & 255) * a)), static_cast<int>(div255((t & 255) * a)));
}

std::shared_ptr<Texture> picture(bool opaque) {
    auto t = Texture::create_blank(k_pic_w, k_pic_h);
    SDL_Surface* s = t->surface();
    for (int y = 0; y < k_pic_h; ++y)
        for (int x = 0; x < k_pic_w; ++x) {
            Uint32 texel = star_texel(x, y);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = opaque ? over_black(texel) : texel;
        }
    t->mark_dirty();
    return t;
}

struct TurnCase {
    std::string name;
    float degrees;
    float scale;
    Vec2 centre;
};

// Corners of the picture turned by `degrees` and scaled about `centre`, in the order the canvas sends them.
void corners(const TurnCase& c, RenderVertex out[4]) {
    const float a = c.degrees * k_pi / 180.0f, cs = std::cos(a), sn = std::sin(a);
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const float x = (uv[i].x - 0.5f) * k_pic_w * c.scale, y = (uv[i].y - 0.5f) * k_pic_h * c.scale;
        out[i].position = {c.centre.x + x * cs - y * sn, c.centre.y + x * sn + y * cs};
        out[i].color = {1, 1, 1, 1};
        out[i].uv = uv[i];
    }
}

using Frame = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Frame blank_frame() {
    return {SDL_CreateRGBSurfaceWithFormat(0, k_frame_w, k_frame_h, 32, SDL_PIXELFORMAT_ARGB8888),
            SDL_FreeSurface};
}

// One frame of `backend`: the picture drawn over opaque black, tinted.
void draw(SoftwareRenderBackend& backend, const TurnCase& c, const Texture& pic, Color tint = {1, 1, 1, 1}) {
    backend.clear({0, 0, 0, 1});
    RenderVertex v[4];
    corners(c, v);
    for (RenderVertex& corner : v) corner.color = tint;
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    backend.draw_triangles(&pic, v, 4, idx, 6, BlendMode::Mix);
    backend.flush();
}

// The frame with the picture drawn over opaque black by a backend of its own.
Frame drawn(const TurnCase& c, const Texture& pic, Color tint = {1, 1, 1, 1}) {
    Frame frame = blank_frame();
    SoftwareRenderBackend backend(frame.get());
    draw(backend, c, pic, tint);
    return frame;
}

Uint32 at(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

int channel_gap(Uint32 p, Uint32 q) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
        gap = std::max(gap,
                       std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)));
    return gap;
}

// The nearest texel under a frame pixel's centre, or black outside the picture.
Uint32 reference(const TurnCase& c, int x, int y) {
    const float a = c.degrees * k_pi / 180.0f;
    const double dx = x + 0.5 - c.centre.x, dy = y + 0.5 - c.centre.y;
    const double px = (dx * std::cos(a) + dy * std::sin(a)) / c.scale + k_pic_w / 2.0;
    const double py = (-dx * std::sin(a) + dy * std::cos(a)) / c.scale + k_pic_h / 2.0;
    if (px < 0 || py < 0 || px >= k_pic_w || py >= k_pic_h) return argb(255, 0, 0, 0);
    return over_black(star_texel(static_cast<int>(px), static_cast<int>(py)));
}

class TurnedPicture : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnedPicture, SeeThroughMatchesItsOpaqueTwinAndTheNearestTexel) {
    const TurnCase& c = GetParam();
    auto see_through = picture(false), opaque = picture(true);
    ASSERT_FALSE(see_through->is_opaque());
    ASSERT_TRUE(opaque->is_opaque());
    auto a = drawn(c, *see_through), b = drawn(c, *opaque);
    int differing = 0, lit = 0, off_reference = 0;
    for (int y = 0; y < k_frame_h; ++y)
        for (int x = 0; x < k_frame_w; ++x) {
            if (at(a.get(), x, y) != at(b.get(), x, y)) ++differing;
            if (at(b.get(), x, y) != argb(255, 0, 0, 0)) ++lit;
            if (channel_gap(at(b.get(), x, y), reference(c, x, y)) > 0) ++off_reference;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 20);
    // Pixel centres right on a texel's border may round either way.
    EXPECT_LE(off_reference, lit / 8 + 4) << "of " << lit << " lit pixels";
}

INSTANTIATE_TEST_SUITE_P(AnglesAndScales, TurnedPicture,
                         ::testing::Values(TurnCase{"slight turn", 7.0f, 1.0f, {80, 60}},
                                           TurnCase{"eighth turn", 45.0f, 1.07f, {80, 60}},
                                           TurnCase{"shrunk", 133.0f, 0.6f, {80, 60}},
                                           TurnCase{"enlarged", 200.0f, 2.3f, {80, 60}},
                                           TurnCase{"nearly upright", 90.5f, 1.3f, {81.3f, 59.6f}},
                                           TurnCase{"off the top left", 315.0f, 1.5f, {10, 8}},
                                           TurnCase{"off the bottom right", 30.0f, 1.2f, {155, 117}},
                                           TurnCase{"wider than the frame", 250.0f, 3.1f, {70, 65}}),
                         testsupport::CaseName{});

int differing_pixels(const SDL_Surface* a, const SDL_Surface* b) {
    int differing = 0;
    for (int y = 0; y < k_frame_h; ++y)
        for (int x = 0; x < k_frame_w; ++x) differing += at(a, x, y) != at(b, x, y);
    return differing;
}

TEST(TurnedLayer, ASlowTurnReusesThePixelsUntilAPictureCornerMovedHalfAPixel) {
    for (bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque picture" : "see-through picture");
        auto pic = picture(opaque);
        // Corners about 150 pixels from the centre: a tenth of a degree moves them a quarter of a pixel.
        const TurnCase start{"start", 20.0f, 2.3f, {80, 60}}, nudged{"nudged", 20.1f, 2.3f, {80, 60}},
            turned{"turned", 20.5f, 2.3f, {80, 60}};
        ASSERT_GT(differing_pixels(drawn(start, *pic).get(), drawn(nudged, *pic).get()), 0)
            << "the nudge shows nothing: the test would prove nothing";
        Frame frame = blank_frame();
        SoftwareRenderBackend backend(frame.get());
        draw(backend, start, *pic);
        EXPECT_EQ(differing_pixels(frame.get(), drawn(start, *pic).get()), 0);
        // Nudged and tinted: the pixels gathered at the start, in the new tint.
        const Color tint{0.5f, 0.8f, 1.0f, 0.9f};
        draw(backend, nudged, *pic, tint);
        EXPECT_EQ(differing_pixels(frame.get(), drawn(start, *pic, tint).get()), 0);
        // Turned on past half a pixel: gathered again where it is now.
        draw(backend, turned, *pic);
        EXPECT_EQ(differing_pixels(frame.get(), drawn(turned, *pic).get()), 0);
        // New pixels in the picture are gathered again even where it stands still.
        static_cast<Uint32*>(pic->surface()->pixels)[0] = argb(255, 1, 2, 3);
        for (int y = 30; y < 60; ++y)
            for (int x = 30; x < 60; ++x)
                static_cast<Uint32*>(pic->surface()->pixels)[y * (pic->surface()->pitch / 4) + x] =
                    argb(255, 9, 99, 9);
        pic->mark_dirty();
        draw(backend, turned, *pic);
        EXPECT_EQ(differing_pixels(frame.get(), drawn(turned, *pic).get()), 0);
    }
}

}  // namespace
