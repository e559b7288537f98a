/*
 * Measures where the background pictures land on the screen, for several screen sizes. The name of
 * the scene root selects the layout: under Main the pictures have to cover the frame for each
 * tested camera position and zoom, and under StartScene they are slowly turning squares. After
 * moving something, a test calls prepare_draw and then reads the covered rectangle in frame
 * pixels. The last test builds the background with many seeds to see that both mirrorings occur.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "background/background_parallax.hpp"
#include "background/smoke_parallax.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/draw/sprite.hpp"
#include "hud/run_camera.hpp"
#include "scenes/background_builder.hpp"
#include "scenes/run_camera_builder.hpp"
#include "support/case_names.hpp"
#include "support/hud_test_support.hpp"

using engine::Vec2;
using quorvel::BackgroundParallax;

namespace {

// The rectangle a sprite covers on the frame, in frame pixels.
engine::Rect2 frame_rect(const engine::Sprite& s) {
    const engine::Transform2D xf = s.get_global_transform_with_canvas();
    const engine::Rect2 r = s.get_rect();
    // Starts inside out, so the first corner sets all four bounds. All corners are needed because
    // a sprite may be turned: the result is its bounding box, and a square of side 1 turned by 45
    // degrees measures about 1.41.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 corner :
         {r.position, r.position + Vec2{r.size.x, 0}, r.position + Vec2{0, r.size.y}, r.end()}) {
        const Vec2 p = xf.xform(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

struct ScreenCase {
    const char* what;
    Vec2 screen;
};

class BackgroundPlacement : public hudtest::HudTree, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    BackgroundParallax* build(const std::string& scene_name, Vec2 screen) {
        // The viewport and the global state must agree on the size before the background is added,
        // since its scale is already expected to fit right after that.
        engine::Viewport::get().set_size(screen);
        g->SCREEN_SIZE = screen;
        return add_to_scene(build_background(), scene_name);
    }
};

}  // namespace

TEST_P(BackgroundPlacement, RunPicturesCoverTheFrameWhereverTheCameraLooks) {
    const Vec2 screen = GetParam().screen;
    BackgroundParallax* bg = build("Main", screen);
    // The scale follows the width alone, while the scroll factor is the reference area divided by
    // the screen area. A 2400 x 1080 screen gives 1.25 and 0.8.
    EXPECT_FLOAT_EQ(bg->scale.x, screen.x / 1920.0f);
    EXPECT_FLOAT_EQ(bg->scroll_base_scale.x, 1920.0f * 1080.0f / (screen.x * screen.y));
    EXPECT_EQ(g->SCREEN_SIZE, screen);

    auto* player = scene->add(std::make_unique<engine::Node2D>("Player"));
    // The camera is a child of the player, so moving the player moves the view.
    auto* camera = player->add(build_run_camera());
    for (float zoom : {0.35f, 0.5f, 0.8f, 0.95f, 1.0f}) {
        for (Vec2 share :
             {Vec2{0.5f, 0.5f}, Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f}, Vec2{0.0f, 1.0f}, Vec2{0.8f, 0.3f}}) {
            player->position = screen * share;
            camera->zoom = {zoom, zoom};
            // Puts the camera at its new place at once. Otherwise it could still be gliding from
            // the previous position when the pictures are measured.
            camera->reset_smoothing();
            bg->prepare_draw();
            for (engine::Sprite* picture : {bg->background_std(), bg->stars()}) {
                const engine::Rect2 r = frame_rect(*picture);
                const std::string what = std::string(GetParam().what) + " " + picture->get_name() + " zoom " +
                                         std::to_string(zoom) + " at " + std::to_string(share.x) + "," +
                                         std::to_string(share.y);
                // Covering means starting at or before the top left corner and ending at or beyond
                // the bottom right one, with half a pixel allowed for rounding.
                EXPECT_LE(r.position.x, 0.5f) << what;
                EXPECT_LE(r.position.y, 0.5f) << what;
                EXPECT_GE(r.end().x, screen.x - 0.5f) << what;
                EXPECT_GE(r.end().y, screen.y - 0.5f) << what;
            }
        }
    }
    // A camera on the field's centre shows the pictures centred.
    player->position = screen * 0.5f;
    camera->zoom = {0.8f, 0.8f};
    camera->reset_smoothing();
    bg->prepare_draw();
    const engine::Rect2 centred = frame_rect(*bg->background_std());
    hudtest::expect_near(centred.center(), screen * 0.5f, 0.5f, GetParam().what);

    // Measured with the camera still zoomed to 0.8: the white overlay has to match the frame
    // exactly, not just cover it.
    const engine::Rect2 white = frame_rect(*bg->background_white());
    hudtest::expect_near(white.position, {0.0f, 0.0f}, 0.5f, GetParam().what);
    hudtest::expect_near(white.size, screen, 0.5f, GetParam().what);
}

TEST_P(BackgroundPlacement, MenuPicturesAreTurningSquaresOverTheScreen) {
    const Vec2 screen = GetParam().screen;
    BackgroundParallax* bg = build("StartScene", screen);
    EXPECT_TRUE(bg->is_main_menu);
    EXPECT_FALSE(bg->get_node<quorvel::SmokeParallax>("SmokeParallax")->is_visible());
    // A square with this side covers the screen at any angle, because the circle inside it already
    // reaches the screen's corners. For 1920 x 1080 that is about 2203 pixels.
    const float diagonal = screen.length();
    const float start = bg->stars()->get_rotation_degrees();
    EXPECT_EQ(start, std::round(start));
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 359.0f);
    for (engine::Sprite* picture : {bg->background_std(), bg->stars()}) {
        EXPECT_FLOAT_EQ(picture->get_rotation_degrees(), start);
        // Measured unturned: a square of the diagonal's side on the screen's centre.
        const float turned = picture->rotation;
        picture->rotation = 0.0f;
        bg->prepare_draw();
        const engine::Rect2 r = frame_rect(*picture);
        // Put back so that the turning checked below continues from the start angle.
        picture->rotation = turned;
        hudtest::expect_near(r.size, {diagonal, diagonal}, 0.5f, GetParam().what);
        hudtest::expect_near(r.center(), screen * 0.5f, 0.5f, GetParam().what);
    }
    // Two seconds for one degree, so the pictures turn by half a degree per second.
    step(120);
    EXPECT_NEAR(bg->stars()->get_rotation_degrees(), start + 1.0f, 1e-3f);
    EXPECT_NEAR(bg->background_std()->get_rotation_degrees(), start + 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackgroundPlacement,
                         ::testing::Values(ScreenCase{"reference", {1920.0f, 1080.0f}},
                                           ScreenCase{"wide phone", {2400.0f, 1080.0f}},
                                           ScreenCase{"small window", {1280.0f, 720.0f}},
                                           ScreenCase{"tablet", {2048.0f, 1536.0f}}),
                         testsupport::CaseName{});

TEST(BackgroundFlips, BothWaysTurnUpAcrossSeeds) {
    int flips_h = 0, flips_v = 0, both = 0;
    const int seeds = 24;
    for (int seed = 1; seed <= seeds; ++seed) {
        engine::SceneTree tree;
        tree.add_autoload(std::make_unique<quorvel::GlobalState>("/nonexistent/quorvel-hud-save.json"));
        // Each seed gets a fresh tree and is set before the background is built, because the flips
        // are drawn during the build.
        engine::rng().seed(static_cast<std::uint64_t>(seed));
        auto* root = tree.root()->add_child(std::make_unique<engine::Node>("Main"));
        auto* bg = root->add(build_background());
        flips_h += bg->background_std()->flip_h;
        flips_v += bg->background_std()->flip_v;
        both += bg->background_std()->flip_h && bg->background_std()->flip_v;
    }
    // A count of 0 or 24 would mean a mirroring that never changes. The last check also asks for
    // at least one seed with both at once.
    EXPECT_GT(flips_h, 0);
    EXPECT_LT(flips_h, seeds);
    EXPECT_GT(flips_v, 0);
    EXPECT_LT(flips_v, seeds);
    EXPECT_GT(both, 0);
}
