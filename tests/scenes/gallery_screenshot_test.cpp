// The gallery scene, drawn headless: the frame has the reference size and known colours at known places.

#include <SDL_image.h>

#include <filesystem>

#include "engine/draw/resource_loader.hpp"
#include "engine/ui/check_button.hpp"
#include "engine/ui/texture_progress.hpp"
#include "scenes/engine_gallery.hpp"
#include "support/draw_fixture.hpp"
#include "support/headless_test_support.hpp"

using namespace engine;
using draw_test::HeadlessTree;
using draw_test::near;

namespace {

class Gallery : public HeadlessTree {};

TEST_F(Gallery, ScreenshotHasTheFrameSizeAndTheSwatchColours) {
    open_frame(1920, 1080);
    register_engine_gallery(tree);
    ASSERT_TRUE(tree.change_scene(k_engine_gallery_scene));
    step(90);
    draw();
    SDL_Surface* frame = platform->frame_surface();
    ASSERT_EQ(frame->w, 1920);
    ASSERT_EQ(frame->h, 1080);
    // Swatches along the bottom left: red, green, blue, and grey drawn at twice its brightness.
    EXPECT_TRUE(near(pixel(80, 990), 255, 0, 0));
    EXPECT_TRUE(near(pixel(180, 990), 0, 255, 0));
    EXPECT_TRUE(near(pixel(280, 990), 0, 0, 255));
    EXPECT_TRUE(near(pixel(380, 990), 255, 255, 255));
    // The controls panel is the theme's dark panel colour, over the backdrop.
    draw_test::Pixel panel = pixel(1030, 1000);
    EXPECT_LT(panel.r + panel.g + panel.b, 150);
    EXPECT_GT(panel.b, panel.r);
    // The switch is on: its track shows the theme's "on" green.
    auto* check = tree.current_scene()->find_child("Switch");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(static_cast<CheckButton*>(check)->is_pressed());

    // A folder of its own: other builds of the tests may be writing their screenshots at the same time.
    const std::string dir = testsupport::make_scratch_dir("quorvel-gallery");
    const auto path = std::filesystem::path(dir) / "gallery.png";
    ASSERT_TRUE(platform->save_screenshot(path.string()));
    SDL_Surface* back = IMG_Load(path.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 1920);
    EXPECT_EQ(back->h, 1080);
    SDL_FreeSurface(back);
    testsupport::remove_scratch_dir(dir);
}

TEST_F(Gallery, EveryPictureItUsesWasBuilt) {
    register_engine_gallery(tree);
    tree.change_scene(k_engine_gallery_scene);
    step();
    auto* ring = dynamic_cast<TextureProgress*>(tree.current_scene()->find_child("Ring"));
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->texture_progress->is_placeholder());
    EXPECT_EQ(ring->texture_progress->get_size(), (Vec2{200, 200})) << "unit size is the view box";
    // The star's folder asks for it at 1.5 times its view box: more pixels, the same size in units.
    auto star = load_texture("Gallery/star.png");
    EXPECT_EQ(star->pixel_width(), 192);
    EXPECT_EQ(star->get_size(), (Vec2{128, 128}));
    ResourceLoader::get().set_high_resolution(true);
    auto sharp = load_texture("Gallery/star.png");
    EXPECT_EQ(sharp->pixel_width(), 384) << "the double raster on large screens";
    EXPECT_EQ(sharp->get_size(), (Vec2{128, 128}));
    ResourceLoader::get().set_high_resolution(false);
}

}  // namespace
