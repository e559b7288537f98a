// Visibility notifiers against the current camera: moving it, zooming it, and layers that ignore it.

#include <string>
#include <vector>

#include "support/draw_fixture.hpp"
#include "engine/draw/camera_2d.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"

using namespace engine;
using draw_test::HeadlessTree;

namespace {

// Checks when a visibility notifier reports entering and leaving the current camera's view as the
// camera moves, zooms, eases towards a target or meets a limit. The fixture sets a 1000 x 500
// viewport and centres the camera at 500, 250, so the view starts at 0..1000 across. Both signals
// of a notifier append to the shared `events` list, so a test can compare what was raised and in
// which order. Tests change the camera or a node, run frames with `step`, and only then check.
class Notifiers : public HeadlessTree {
  protected:
    void SetUp() override {
        HeadlessTree::SetUp();
        Viewport::get().set_size({1000.0f, 500.0f});
        world = static_cast<Node2D*>(tree.root()->add_child(std::make_unique<Node2D>("World")));
        camera = world->make_child<Camera2D>("Camera");
        camera->position = {500, 250};
        camera->make_current();
    }
    VisibilityNotifier2D* notifier_at(Vec2 p, Node* parent = nullptr) {
        auto* n = (parent ? parent : world)->make_child<VisibilityNotifier2D>("N");
        n->position = p;
        n->screen_entered.connect([this]() { events.push_back("entered"); });
        n->screen_exited.connect([this]() { events.push_back("exited"); });
        return n;
    }
    Node2D* world = nullptr;
    Camera2D* camera = nullptr;
    std::vector<std::string> events;
};

TEST_F(Notifiers, StartOnScreenEntersOnceAndStartOffScreenStaysQuiet) {
    auto* on = notifier_at({100, 100});
    step(3);
    EXPECT_TRUE(on->is_on_screen());
    EXPECT_EQ(events, (std::vector<std::string>{"entered"}));
    // The first notifier stays on screen and connected, so the empty list below also shows that it
    // raises nothing more.
    events.clear();
    auto* off = notifier_at({2000, 100});
    step(3);
    EXPECT_FALSE(off->is_on_screen());
    EXPECT_TRUE(events.empty());
}

TEST_F(Notifiers, MovingCameraLeavesAndReturns) {
    auto* n = notifier_at({100, 250});  // rectangle 90..110 across
    step();
    // Drops the "entered" of the starting position, leaving only what the camera moves cause.
    events.clear();
    camera->position = {700, 250};  // view 200..1200: the rectangle is out
    step();
    EXPECT_FALSE(n->is_on_screen());
    camera->position = {605, 250};  // view 105..1105: its right edge is back in
    step();
    EXPECT_TRUE(n->is_on_screen());
    EXPECT_EQ(events, (std::vector<std::string>{"exited", "entered"}));
}

TEST_F(Notifiers, ZoomingOutShowsMoreOfTheWorld) {
    auto* n = notifier_at({1200, 250});  // beyond the view's right edge at zoom 1 (view 0..1000)
    step();
    EXPECT_FALSE(n->is_on_screen());
    camera->zoom = {1.5f, 1.5f};  // view 500 +/- 750: reaches 1250
    step();
    EXPECT_TRUE(n->is_on_screen());
    camera->zoom = {0.5f, 0.5f};  // view 500 +/- 250
    step();
    EXPECT_FALSE(n->is_on_screen());
    EXPECT_EQ(events, (std::vector<std::string>{"entered", "exited"}));
}

TEST_F(Notifiers, SmoothedCameraReportsOnlyOnceItArrives) {
    camera->smoothing_enabled = true;
    camera->smoothing_speed = 2.0f;
    auto* n = notifier_at({1800, 250});
    step();
    camera->position = {1600, 250};  // the view eases towards it over many frames
    step();
    // The rectangle begins at 1790, so the view's centre must get from 500 to 1290 before its
    // right edge touches it.
    EXPECT_FALSE(n->is_on_screen()) << "one eased frame has not come far enough";
    step(400);
    EXPECT_TRUE(n->is_on_screen());
    EXPECT_NEAR(camera->get_camera_screen_center().x, 1600.0f, 1.0f);
}

TEST_F(Notifiers, CanvasLayerIgnoresTheCamera) {
    auto* layer = static_cast<CanvasLayer*>(tree.root()->add_child(std::make_unique<CanvasLayer>("Hud")));
    auto* holder = layer->make_child<Node2D>("Holder");
    auto* n = notifier_at({900, 250}, holder);
    // In the world this would put the view at 4500..5500, far from a notifier at 900.
    camera->position = {5000, 250};
    step();
    EXPECT_TRUE(n->is_on_screen()) << "a layer's items stay on the screen wherever the camera goes";
    // Moves the notifier to 1100 on the screen, beyond its right edge at 1000.
    holder->position = {200, 0};
    step();
    EXPECT_FALSE(n->is_on_screen());
}

TEST_F(Notifiers, CameraLimitsStopTheView) {
    camera->limit_right = 1000;
    auto* n = notifier_at({1100, 250});
    camera->position = {900, 250};  // wants 400..1400, stopped at 0..1000
    step();
    // An unlimited view would reach 1400 and show the rectangle around 1100, so staying off screen
    // proves that the limit acts.
    EXPECT_FALSE(n->is_on_screen());
    EXPECT_FLOAT_EQ(camera->get_camera_screen_center().x, 500.0f);
}

}  // namespace
