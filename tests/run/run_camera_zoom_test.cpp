// The run's camera as the run drives it: where the first frame looks, and the zooms around the events.

#include <cmath>

#include "engine/draw/camera_2d.hpp"
#include "engine/draw/viewport.hpp"
#include "hud/run_camera.hpp"
#include "run_fixture.hpp"

using runtest::RunTree;

namespace {

struct FirstFrameCase {
    const char* what;
    bool training_shown;
};

}  // namespace

// The view starts on the player, not in the field's corner, also while the first-run training holds the
// tree paused.
TEST_F(RunTree, FirstFrameViewIsCentredOnThePlayer) {
    const FirstFrameCase cases[] = {{"ordinary run", true}, {"first run, training on top", false}};
    for (const auto& c : cases) {
        g->WAS_TRAINING_SHOWED = c.training_shown;
        open_run();
        step();
        auto* camera = dynamic_cast<engine::Camera2D*>(engine::Viewport::get().camera(&tree));
        ASSERT_NE(camera, nullptr) << c.what;
        const engine::Vec2 centre = camera->get_camera_screen_center();
        const engine::Vec2 at = player().get_global_position();
        EXPECT_NEAR(centre.x, 960.0f, 0.5f) << c.what;
        EXPECT_NEAR(centre.y, 540.0f, 0.5f) << c.what;
        EXPECT_NEAR(at.x, centre.x, 0.5f) << c.what;
        EXPECT_NEAR(at.y, centre.y, 0.5f) << c.what;
        EXPECT_NEAR(g->CAM_POS.x, 960.0f, 0.5f) << c.what;
        EXPECT_NEAR(g->CAM_POS.y, 540.0f, 0.5f) << c.what;
        tree.set_paused(false);
    }
}

// A STORY run at level 5, played by the pilot: every event start zooms the view out to the event view and
// every end back in to the play view, on the frame the event starts or ends.
TEST_F(RunTree, StoryLevelFiveZoomsOutForEveryEventAndBackInAfter) {
    g->TOTAL_SCORE = 4500;
    run_aids().autoplay = true;
    run_aids().invulnerable = true;
    open_run();
    ASSERT_EQ(g->CURRENT_LEVEL, 5);
    ASSERT_TRUE(g->DYNAMIC_CAM);
    start_play();
    auto* camera = main().get_node<quorvel::RunCamera>("Player/Camera2D");
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(g->CAM_ZOOM.x, camera->zoom_in_value, 1e-6);

    const auto& report = engine::Report::get();
    std::size_t milestones_seen = report.milestones().size();
    int started = 0, ended = 0;
    bool in_event = false;
    double widest_in_event = 0.0;
    for (int frame = 0; frame < 20000 && ended < 3; ++frame) {
        const std::size_t lines_before = log.size();
        step();
        bool zoomed_out = false, zoomed_in = false;
        for (std::size_t i = lines_before; i < log.size(); ++i) {
            zoomed_out |= log[i] == "Zoom out...";
            zoomed_in |= log[i] == "Zoom in...";
        }
        bool event_started = false, event_ended = false;
        for (; milestones_seen < report.milestones().size(); ++milestones_seen) {
            const auto& m = report.milestones()[milestones_seen];
            event_started |= m.name == "event_started";
            event_ended |= m.name == "event_ended";
        }
        if (event_started) {
            ++started;
            in_event = true;
            widest_in_event = 0.0;
            EXPECT_TRUE(zoomed_out) << "event " << started << " started without a zoom-out";
        }
        if (in_event) widest_in_event = std::max(widest_in_event, static_cast<double>(g->CAM_ZOOM.x));
        if (event_ended) {
            ++ended;
            in_event = false;
            EXPECT_TRUE(zoomed_in) << "event " << ended << " ended without a zoom-in";
            EXPECT_GT(widest_in_event, camera->zoom_in_value + 0.05) << "event " << ended << " never widened";
        }
        EXPECT_FALSE(zoomed_out && !event_started) << "a zoom-out without an event start";
        EXPECT_FALSE(zoomed_in && !event_ended) << "a zoom-in without an event end";
    }
    EXPECT_EQ(ended, 3) << "the run had too few events to judge";
    step(200);
    EXPECT_NEAR(g->CAM_ZOOM.x, camera->zoom_in_value, 0.01) << "the view did not come back in";
}
