// The ring's radial fill: the part its value has reached is drawn, clockwise from the top, and nothing else.

#include <SDL.h>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/draw/canvas.hpp"
#include "engine/draw/sdl_render_backend.hpp"
#include "engine/draw/texture.hpp"
#include "player/bonus_ring.hpp"

namespace {

// Draws one ring into a surface in memory with SDL's software renderer and reads single pixels
// back. Each case gives a fill value and probe points; a probe counts as drawn when its pixel is
// no longer the black background. The ring is centred on the 300 x 300 surface, so probes are
// shifted by 150 on both axes.
struct FillCase {
    double value;
    // Points relative to the centre of a 200 x 200 ring, and whether each is drawn.
    std::vector<std::pair<engine::Vec2, bool>> probes;
};

class RingFill : public ::testing::TestWithParam<FillCase> {};

}  // namespace

TEST_P(RingFill, DrawsTheReachedPart) {
    const FillCase& c = GetParam();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the backend and canvas before the renderer they draw with is
        // destroyed.
        engine::SdlRenderBackend backend(renderer);
        engine::Canvas canvas(backend, {300, 300});
        canvas.clear({0, 0, 0, 1});
        quorvel::BonusRing ring;
        ring.texture = engine::Texture::create_filled(64, 64, {1, 1, 1, 1});
        ring.scale = {200.0f / 64.0f, 200.0f / 64.0f};
        ring.value = c.value;
        canvas.set_transform(engine::Transform2D::from_parts({150, 150}, 0.0f, ring.scale));
        // SDL keeps its last error until it is cleared, so an older one would be blamed on this
        // draw.
        SDL_ClearError();
        ring.draw(canvas);
        EXPECT_STREQ(SDL_GetError(), "") << "the renderer refused the ring at " << c.value;
        // Flushes the queued drawing to the surface before its pixels are read.
        SDL_RenderPresent(renderer);
    }
    for (const auto& [at, drawn] : c.probes) {
        const int x = 150 + static_cast<int>(at.x), y = 150 + static_cast<int>(at.y);
        const auto* row = static_cast<const Uint32*>(surface->pixels) + y * (surface->pitch / 4);
        // Alpha is masked out because the opaque black background would otherwise count as lit.
        const bool lit = (row[x] & 0x00ffffffu) != 0;
        EXPECT_EQ(lit, drawn) << "value " << c.value << " at (" << at.x << ", " << at.y << ")";
    }
    // The texture's hold on the renderer is dropped while the renderer still exists; the surface
    // goes last, as the renderer draws into it.
    engine::Texture::forget_renderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// At 60 the fill ends at 216 degrees: (-20, 80) lies at about 194 and is drawn, (-60, -40) at
// about 304 is not. At 100 the corner probe (-90, 90) is lit too, so the fill covers the square
// and not just a disc.
INSTANTIATE_TEST_SUITE_P(
    Table, RingFill,
    ::testing::Values(
        FillCase{0.0, {{{40, -60}, false}, {{-40, 60}, false}}},
        // A quarter: only the top-right part, from twelve to three o'clock.
        FillCase{25.0, {{{40, -60}, true}, {{60, 40}, false}, {{-40, 60}, false}, {{-60, -40}, false}}},
        FillCase{60.0, {{{40, -60}, true}, {{60, 40}, true}, {{-20, 80}, true}, {{-60, -40}, false}}},
        FillCase{100.0, {{{40, -60}, true}, {{-60, -40}, true}, {{-90, 90}, true}}}),
    [](const auto& info) { return "value" + std::to_string(static_cast<int>(info.param.value)); });
