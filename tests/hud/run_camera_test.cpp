/*
 * Mounts the run camera on a player-like node and checks its zoom, its limits and the view it
 * publishes in G as CAM_ZOOM and CAM_POS. zoom_out and zoom_in only start a movement, which then
 * advances with the stepped frames; should_zoom_out and should_zoom_in tell whether one is under
 * way. The zoom_in_done signal marks the end of a zoom in, including one cut short by a zoom out.
 */
#include <gtest/gtest.h>

#include "engine/draw/node_2d.hpp"
#include "hud/run_camera.hpp"
#include "scenes/run_camera_builder.hpp"
#include "support/case_names.hpp"
#include "support/hud_test_support.hpp"

using engine::Vec2;
using hudtest::expect_near;
using quorvel::RunCamera;

namespace {

class Camera : public hudtest::HudTree {
  protected:
    // A player-like parent at `at` carrying the run camera.
    void build(bool dynamic_cam, Vec2 at = {960.0f, 540.0f}) {
        // Set before the camera is built, because the starting view depends on it: 0.8 when true,
        // 0.95 when false.
        g->DYNAMIC_CAM = dynamic_cam;
        player = add_to_scene(std::make_unique<engine::Node2D>("Player"));
        // The player is placed before the camera joins it, so the camera starts from the requested
        // spot.
        player->position = at;
        camera = player->add(build_run_camera());
        camera->zoom_in_done.connect([this] { ++zoom_in_done; });
    }
    // Frames until `done` holds, at most `limit`.
    template <class F>
    int frames_until(F done, int limit = 1000) {
        // The condition is tested after each step, so the result is the number of frames run, at
        // least 1. Running out of frames gives -1, which cannot match an expected count.
        for (int n = 1; n <= limit; ++n) {
            step();
            if (done()) return n;
        }
        return -1;
    }

    engine::Node2D* player = nullptr;
    RunCamera* camera = nullptr;
    int zoom_in_done = 0;
};

}  // namespace

TEST_F(Camera, StartSetsTheLimitsTheViewAndPublishes) {
    // The right and bottom limits come from this size, so it is set before build.
    g->SCREEN_SIZE = {2400.0f, 1080.0f};
    build(true);
    EXPECT_TRUE(camera->is_current());
    EXPECT_EQ(camera->limit_left, 0.0f);
    EXPECT_EQ(camera->limit_top, 0.0f);
    EXPECT_EQ(camera->limit_right, 2400.0f);
    EXPECT_EQ(camera->limit_bottom, 1080.0f);
    expect_near(g->CAM_ZOOM, {0.8f, 0.8f}, 0.0f);
    EXPECT_FALSE(g->CAMERA_ZOOM_DECREASED);
}

// play_view is the zoom the camera starts with and has to return to after an event.
struct ModeCase {
    bool dynamic_cam;
    float play_view;
};

class CameraModes : public Camera, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(CameraModes, EventsZoomOutToTheEventViewAndBack) {
    build(GetParam().dynamic_cam);
    const float play = GetParam().play_view;
    EXPECT_FLOAT_EQ(camera->zoom.x, play);
    camera->zoom_out();
    EXPECT_TRUE(g->CAMERA_ZOOM_DECREASED);
    // 200 frames leave room to spare over the 152 that a full move between 0.8 and 0.95 takes.
    step(200);
    EXPECT_FALSE(camera->should_zoom_out);
    EXPECT_NEAR(camera->zoom.x, 0.95f, 1e-4f);
    camera->zoom_in();
    EXPECT_FALSE(g->CAMERA_ZOOM_DECREASED);
    step(200);
    EXPECT_FALSE(camera->should_zoom_in);
    EXPECT_NEAR(camera->zoom.x, play, 1e-4f);
    // With the dynamic camera off, the play view equals the event view and nothing moves, yet the
    // signal must still come once.
    EXPECT_EQ(zoom_in_done, 1);
    expect_near(g->CAM_ZOOM, camera->zoom, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraModes, ::testing::Values(ModeCase{true, 0.8f}, ModeCase{false, 0.95f}),
                         testsupport::CaseName{});

TEST_F(Camera, ZoomTakes152FramesEachWay) {
    build(true);
    camera->zoom_out();
    // Covering 0.15 in 152 frames means a little under 0.001 a frame.
    EXPECT_EQ(frames_until([&] { return camera->zoom.x >= 0.95f; }), 152);
    EXPECT_FALSE(camera->should_zoom_out);
    // The step is never snapped: the view ends a hair past the target.
    EXPECT_GE(camera->zoom.x, 0.95f);
    EXPECT_LT(camera->zoom.x, 0.9501f);
    EXPECT_FLOAT_EQ(camera->zoom.y, camera->zoom.x);

    camera->zoom_in();
    EXPECT_EQ(frames_until([&] { return zoom_in_done > 0; }), 152);
    EXPECT_LE(camera->zoom.x, 0.8f);
    EXPECT_GT(camera->zoom.x, 0.7999f);
    EXPECT_EQ(zoom_in_done, 1);
}

TEST_F(Camera, ZoomInAtTheTargetEndsOnTheFirstFrame) {
    build(true);
    camera->zoom_in();
    // The camera already stands at 0.8, but the zoom in still needs one frame to notice that and
    // report its end.
    step();
    EXPECT_FALSE(camera->should_zoom_in);
    EXPECT_EQ(zoom_in_done, 1);
    EXPECT_FLOAT_EQ(camera->zoom.x, 0.8f);
}

TEST_F(Camera, ZoomOutDuringAZoomInEndsTheZoomInAndCarriesOn) {
    build(true);
    camera->zoom_out();
    step(200);
    camera->zoom_in();
    // 40 of the 152 frames leave the view at about 0.91, well short of 0.8, so the zoom in is
    // caught halfway.
    step(40);
    ASSERT_TRUE(camera->should_zoom_in);
    camera->zoom_out();
    step();
    EXPECT_FALSE(camera->should_zoom_in);
    // The interrupted zoom in still reports its end, so a listener waiting for it is not left
    // hanging.
    EXPECT_EQ(zoom_in_done, 1);
    EXPECT_TRUE(camera->should_zoom_out);
    step(200);
    EXPECT_NEAR(camera->zoom.x, 0.95f, 1e-4f);
}

TEST_F(Camera, CloseUpAfterTheVanVictory) {
    build(true);
    // Moving the target from 0.8 to 0.5 doubles the usual distance, which takes about 304 frames;
    // hence the longer wait below.
    camera->zoom_in_value = 0.5f;
    camera->zoom_in();
    step(400);
    EXPECT_LE(camera->zoom.x, 0.5f);
    EXPECT_GT(camera->zoom.x, 0.499f);
    EXPECT_EQ(zoom_in_done, 1);
}

TEST_F(Camera, ZoomCallsLogTheirTarget) {
    build(true);
    camera->zoom_out();
    camera->zoom_in();
    const std::vector<std::string> want{"Zoom out...", "Target zoom: 0.95", "Zoom in...", "Target zoom: 0.8"};
    // Only the last four entries are compared, as building the scene may have logged lines of its
    // own.
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()), want);
}

struct FollowCase {
    const char* what;
    Vec2 player;
    // Zoom scales the size of the view: 1920 * 0.8 / 2 = 768 and 1080 * 0.8 / 2 = 432. The centre
    // therefore stays within 768 to 1152 across and 432 to 648 down.
    Vec2 centre;  // view centre with the 0.8 view on a 1920 x 1080 field: half view is 768 x 432
};

class CameraLimits : public Camera, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraLimits, PublishedCentreStaysInsideTheField) {
    const FollowCase& c = GetParam();
    build(true, c.player);
    // Drops the easing, so the published centre is the held position and not a point on the way to
    // it.
    camera->reset_smoothing();
    step(2);
    expect_near(g->CAM_POS, c.centre, 1e-2f, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraLimits,
    ::testing::Values(FollowCase{"centre of the field", {960.0f, 540.0f}, {960.0f, 540.0f}},
                      FollowCase{"top-left corner", {10.0f, 10.0f}, {768.0f, 432.0f}},
                      FollowCase{"bottom-right corner", {1900.0f, 1070.0f}, {1152.0f, 648.0f}},
                      FollowCase{"free along x, held on y", {1000.0f, 5.0f}, {1000.0f, 432.0f}}),
    testsupport::CaseName{});

TEST_F(Camera, FollowSmoothingEasesTowardThePlayer) {
    build(true);
    camera->reset_smoothing();
    step();
    // 1100 is below the limit of 1152, so any lag seen here comes from the smoothing alone.
    player->position = {1100.0f, 540.0f};
    step();
    EXPECT_GT(g->CAM_POS.x, 960.0f);
    step();
    EXPECT_LT(camera->get_camera_screen_center().x, 1100.0f);
    step(600);
    EXPECT_NEAR(camera->get_camera_screen_center().x, 1100.0f, 0.5f);
}
