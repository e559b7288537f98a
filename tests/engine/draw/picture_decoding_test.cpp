// Pictures are decoded when first drawn: whenever that is, they must look the same, and a run that draws
// nothing must decode nothing.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sdl_platform.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/draw/viewport.hpp"
#include "support/headless_test_support.hpp"

using namespace engine;

namespace {

// Pictures with soft edges, transparency and colour, from the built assets.
const std::vector<std::string> k_pictures = {
    "Custom/Images/Items/Bombs/bomb.png",
    "Gallery/star.png",
    "Gallery/gem_0.png",
    "Gallery/backdrop.png",
};

// Copies the frame row by row, because rows lie pitch bytes apart and may have padding at the end.
// The copy outlives the platform whose surface it was read from.
std::vector<Uint32> frame_pixels(SdlPlatform& platform) {
    SDL_Surface* s = platform.frame_surface();
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// A scene of every test picture, spread over the frame, drawn after `quiet_frames` frames without drawing
// (and, when `draw_early`, once before them).
std::vector<Uint32> screenshot(int quiet_frames, bool draw_early, bool* decoded_before_draw = nullptr) {
    // A texture left in the cache by an earlier run may already be decoded, which would spoil both
    // the late run and the check that nothing was decoded.
    ResourceLoader::get().clear_cache();
    AppConfig config;
    config.headless = true;
    config.width = 640;
    config.height = 360;
    auto platform = make_platform(config);
    auto* sdl = static_cast<SdlPlatform*>(platform.get());
    SceneTree tree;
    auto* world = tree.root()->make_child<Node2D>("World");
    std::vector<Sprite*> sprites;
    for (size_t i = 0; i < k_pictures.size(); ++i) {
        auto* s = world->make_child<Sprite>("Picture" + std::to_string(i));
        s->texture = load_texture(k_pictures[i]);
        // Four pictures to a row: x is 240, 720, 1200 and 1680. The division in y is a whole
        // number one, so a fifth picture would start a second row at 780.
        s->position = {240.0f + 480.0f * static_cast<float>(i % 4),
                       300.0f + 480.0f * static_cast<float>(i / 4)};
        // A turned picture is not a plain copy of its pixels, so its edges and transparency have
        // to be sampled and blended.
        s->rotation = 0.3f;
        sprites.push_back(s);
    }
    if (draw_early) platform->draw(tree);
    // These frames run the tree without drawing, so they must not cause a picture to be decoded.
    for (int f = 0; f < quiet_frames; ++f) tree.frame(1.0 / 60.0, 1);
    if (decoded_before_draw) {
        *decoded_before_draw = false;
        // One decoded picture is enough to set the flag. It is read before the final draw, which
        // decodes the pictures.
        for (auto* s : sprites) *decoded_before_draw |= s->texture->is_decoded();
    }
    platform->draw(tree);
    auto pixels = frame_pixels(*sdl);
    // Empties the cache again so that the next run starts from the files; the sprites still hold
    // their own textures until the tree goes.
    ResourceLoader::get().clear_cache();
    return pixels;
}

class PictureDecoding : public ::testing::Test {
  protected:
    void SetUp() override { testsupport::capture_log(log); }
    // The log capture and the viewport are shared with other tests, so both are given back after
    // each one.
    void TearDown() override {
        testsupport::release_log();
        Viewport::get().set_size({1920.0f, 1080.0f});
    }
    std::vector<std::string> log;
};

TEST_F(PictureDecoding, APictureFirstDrawnLateLooksTheSameAsOneDrawnEarly) {
    // Starts as true, so the check below would also fail if screenshot never wrote to it.
    bool decoded_early = true;
    const auto late = screenshot(120, false, &decoded_early);
    EXPECT_FALSE(decoded_early) << "frames that draw nothing decoded a picture";
    const auto early = screenshot(120, true);
    // The loop below indexes both by the length of the first, so unequal sizes have to stop the
    // test here.
    ASSERT_EQ(late.size(), early.size());
    size_t differing = 0;
    for (size_t i = 0; i < late.size(); ++i) differing += late[i] != early[i];
    EXPECT_EQ(differing, 0u);
    // The frame shows the pictures at all, so the comparison compares something.
    size_t coloured = 0;
    // Counts pixels that are not black, leaving out the top byte. Of 640 * 360 = 230400 pixels,
    // more than 23040 must have colour.
    for (Uint32 p : late) coloured += (p & 0x00ffffffu) != 0;
    EXPECT_GT(coloured, late.size() / 10);
}

TEST_F(PictureDecoding, PixelsMatchTheReferenceDecoderForEveryPicture) {
    for (const auto& path : k_pictures) {
        SCOPED_TRACE(path);
        // IMG_Load needs the real path of the file, while load_texture takes the asset name.
        const std::string file = ResourceLoader::get().resolve(path);
        SDL_Surface* raw = IMG_Load(file.c_str());
        ASSERT_NE(raw, nullptr);
        // Both sides need the same layout before pixels can be compared as whole numbers. The
        // conversion makes a new surface, so the raw one is freed at once and the converted one at
        // the end of the round.
        SDL_Surface* reference = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        auto ours = load_texture(path);
        ASSERT_FALSE(ours->is_placeholder());
        // The size is checked before the surface is asked for, so it has to be right without
        // relying on that call; the loops below depend on it.
        ASSERT_EQ(ours->pixel_width(), reference->w);
        ASSERT_EQ(ours->pixel_height(), reference->h);
        // Asking for the surface is what brings the pixels in. It stays with the texture and is
        // not freed here.
        SDL_Surface* mine = ours->surface();
        ASSERT_NE(mine, nullptr);
        int differing = 0;
        for (int y = 0; y < reference->h; ++y) {
            auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(reference->pixels) +
                                                      y * reference->pitch);
            auto* b =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mine->pixels) + y * mine->pitch);
            // The whole 32 bits are compared, so a difference in alpha counts as well as one in
            // colour.
            for (int x = 0; x < reference->w; ++x) differing += a[x] != b[x];
        }
        EXPECT_EQ(differing, 0);
        SDL_FreeSurface(reference);
    }
    ResourceLoader::get().clear_cache();
}

TEST_F(PictureDecoding, ABrokenFileDrawsTheStandInAtItsPromisedSizeAndSaysSoOnce) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-pictures");
    // A file whose header survived but whose image data was cut off.
    const std::string source = ResourceLoader::get().resolve(k_pictures[0]);
    std::ifstream in(source, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Keeps the first third. A PNG's header stands at the front, so it survives while the image
    // data breaks off.
    bytes.resize(bytes.size() / 3);
    const std::string cut = dir + "/cut.png";
    // The temporary stream closes at the end of the statement, so the cut file is fully written
    // before the texture reads it.
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    auto reference = load_texture(k_pictures[0]);
    auto broken = Texture::from_file(cut, reference->pixel_width(), reference->pixel_height(), {}, "cut");
    SDL_Surface* s = broken->surface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, reference->pixel_width());
    EXPECT_EQ(s->h, reference->pixel_height());
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[0], s->format, &r, &g, &b, &a);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 255);
    int said = 0;
    // Compares whole lines, so the path must be in the message and a longer message would not be
    // counted.
    for (const auto& line : log) said += line == "Cannot decode the picture " + cut;
    EXPECT_EQ(said, 1);
    ResourceLoader::get().clear_cache();
    testsupport::remove_scratch_dir(dir);
}

TEST_F(PictureDecoding, ASceneChangeLetsGoOfPicturesOnlyTheOldSceneUsed) {
    ResourceLoader& loader = ResourceLoader::get();
    loader.clear_cache();
    SceneTree tree;
    // Ties the loader to this tree before any scene exists, so that both changes below reach it.
    loader.release_on_scene_change(tree);
    auto kept = load_texture(k_pictures[0]);  // held outside the scenes, as an autoload would
    tree.register_scene("First", [] {
        auto scene = std::make_unique<Node2D>("First");
        scene->make_child<Sprite>("A")->texture = load_texture(k_pictures[1]);
        return scene;
    });
    tree.register_scene("Second", [] {
        auto scene = std::make_unique<Node2D>("Second");
        scene->make_child<Sprite>("B")->texture = load_texture(k_pictures[2]);
        return scene;
    });
    tree.change_scene("First");
    // The change is carried out here; until then the scene has only been asked for.
    tree.flush();
    // The picture held outside and the one on the first scene's sprite.
    EXPECT_EQ(loader.cached_count(), 2);
    // Loading again gives the cached texture that the sprite uses. The weak pointer watches it
    // without keeping it alive, so it can expire only when both the scene and the cache have let
    // go.
    std::weak_ptr<Texture> first_only = load_texture(k_pictures[1]);
    tree.change_scene("Second");
    tree.flush();
    EXPECT_TRUE(first_only.expired()) << "the first scene's picture outlived its scene";
    EXPECT_EQ(loader.cached_count(), 2) << "the held picture and the second scene's";
    // The same object comes back, so the change did not drop a picture that was still held and
    // load it a second time.
    EXPECT_EQ(load_texture(k_pictures[0]), kept);
    loader.clear_cache();
}

}  // namespace
