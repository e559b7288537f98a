// The logical frame: its size from the picture's shape, how it is scaled into the picture with bars, pointer
// positions brought back to logical units, and a new shape waiting for the next scene.

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/draw/sprite.hpp"
#include "engine/draw/texture.hpp"
#include "engine/ui/texture_rect.hpp"
#include "support/case_names.hpp"
#include "support/draw_fixture.hpp"

using namespace engine;
using draw_test::HeadlessTree;
using draw_test::near;
using draw_test::Pixel;

namespace {

// Checks the path from a picture's pixel size to what is shown and pointed at: the size gives a
// logical frame, the frame is fitted into the pixels by one scale and a centring offset, and
// pointer positions go back through the same fit. Table tests cover the arithmetic, a headless
// tree covers drawing and input, and a window on SDL's dummy driver covers resizing and
// fullscreen. The Viewport is one object shared by the tests, so those that change its frame
// directly or through a window have it set back to 1920 by 1080. A new shape is only requested at
// first and takes hold when the next scene is built.
struct ShapeCase {
    const char* what;
    Vec2 pixels;
    Vec2 frame;
};

class LogicalFrameSize : public ::testing::TestWithParam<ShapeCase> {};

// The height stays 1080 and the width is 1080 times the shape, held between 4:3 and 21:9. For
// example 800 by 600 gives 1080 * 4 / 3 = 1440, while 3840 by 1080 would give 3840 and is held at
// 1080 * 21 / 9 = 2520.
TEST_P(LogicalFrameSize, IsTallAsTheReferenceAndAsWideAsTheClampedShape) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(logical_frame_for(c.pixels), c.frame) << c.what;
}

// The last case has no shape to work from, as both sides are zero, and expects the reference
// frame.
INSTANTIATE_TEST_SUITE_P(Shapes, LogicalFrameSize,
                         ::testing::Values(ShapeCase{"16:9 small", {1280, 720}, {1920, 1080}},
                                           ShapeCase{"16:9 reference", {1920, 1080}, {1920, 1080}},
                                           ShapeCase{"16:9 large", {3840, 2160}, {1920, 1080}},
                                           ShapeCase{"4:3", {800, 600}, {1440, 1080}},
                                           ShapeCase{"4:3 tall", {1440, 1080}, {1440, 1080}},
                                           ShapeCase{"20:9 phone", {2400, 1080}, {2400, 1080}},
                                           ShapeCase{"portrait is held at 4:3", {720, 1280}, {1440, 1080}},
                                           ShapeCase{
                                               "wider than 21:9 is held at 21:9", {3840, 1080}, {2520, 1080}},
                                           ShapeCase{"no pixels yet", {0, 0}, {1920, 1080}}),
                         testsupport::CaseName{});

struct FitCase {
    const char* what;
    Vec2 frame;
    Vec2 pixels;
    // Pixels for one logical unit, the same in both directions.
    float scale;
    // Where the frame's top left corner lands, in pixels, which is also the thickness of the left
    // and top bars.
    Vec2 offset;
    bool bars;
};

class FrameFitting : public ::testing::TestWithParam<FitCase> {};

// The smaller of the two side ratios is the scale, and half of what is left over is the offset.
// For a 1440 by 1080 frame in 720 by 1280 pixels the ratios are 0.5 and about 1.19, so the frame
// is 540 pixels tall and (1280 - 540) / 2 = 370 remain above it.
TEST_P(FrameFitting, ScalesUniformlyAndCentresWithBars) {
    const FitCase& c = GetParam();
    const FrameFit fit = fit_frame(c.frame, c.pixels);
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.what;
    EXPECT_NEAR(fit.offset.x, c.offset.x, 1e-3) << c.what;
    EXPECT_NEAR(fit.offset.y, c.offset.y, 1e-3) << c.what;
    EXPECT_EQ(fit.has_bars(c.pixels), c.bars) << c.what;
    // Back and forth is the identity, including on a bar.
    for (Vec2 p : {Vec2{0, 0}, Vec2{960, 540}, c.frame, Vec2{-50, 20}}) {
        // Positions outside the frame must survive too, so neither direction may clamp. With the
        // 240 pixel side bars, x = -50 lands on pixel 190, on the bar, and comes back as -50.
        const Vec2 back = fit.to_logical(fit.to_pixels(p));
        EXPECT_NEAR(back.x, p.x, 1e-2) << c.what;
        EXPECT_NEAR(back.y, p.y, 1e-2) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FrameFitting,
    ::testing::Values(
        FitCase{"same shape, smaller", {1920, 1080}, {1280, 720}, 2.0f / 3.0f, {0, 0}, false},
        FitCase{"same shape, larger", {1920, 1080}, {3840, 2160}, 2.0f, {0, 0}, false},
        FitCase{"window grew wider: side bars", {1920, 1080}, {2400, 1080}, 1.0f, {240, 0}, true},
        FitCase{"window grew taller: top bars", {1920, 1080}, {1920, 1440}, 1.0f, {0, 180}, true},
        FitCase{"portrait phone: 4:3 frame with top bars", {1440, 1080}, {720, 1280}, 0.5f, {0, 370}, true}),
    testsupport::CaseName{});

// Writes down the positions of the pointer events it gets.
class PointerRecorder : public Node {
  public:
    PointerRecorder() : Node("PointerRecorder") { set_process_input(true); }
    std::vector<Vec2> positions;
    // The kind decides which event type the cast may use, so each cast must stay behind its own
    // check. Kinds not named here leave no entry.
    void input(const InputEvent& e) override {
        if (e.kind == InputKind::ScreenTouch)
            positions.push_back(static_cast<const InputEventScreenTouch&>(e).position);
        if (e.kind == InputKind::MouseButton)
            positions.push_back(static_cast<const InputEventMouseButton&>(e).position);
        if (e.kind == InputKind::MouseMotion)
            positions.push_back(static_cast<const InputEventMouseMotion&>(e).position);
    }
};

class FramePicture : public HeadlessTree {
  protected:
    // Uses the frame in force at the time of the call, so it stays right when a test sets another
    // frame than the picture's own shape. The result is cut down to a whole pixel.
    Pixel at_logical(Vec2 logical) {
        const Vec2 p = fit_frame(Viewport::get().size(), platform->pixel_size()).to_pixels(logical);
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The tree owns the rectangle; the pointer given back is only for changing it or queueing it
    // for removal.
    ColorRect* rect(Rect2 r, Color c) {
        auto* cr = static_cast<ColorRect*>(tree.root()->add_child(std::make_unique<ColorRect>()));
        cr->set_rect(r);
        cr->color = c;
        return cr;
    }
};

TEST_F(FramePicture, PointerAtTheMiddleOfASmallWindowIsTheMiddleOfTheFrame) {
    open_picture(1280, 720);
    EXPECT_EQ(Viewport::get().size(), (Vec2{1920, 1080}));
    // The scale is 1280 / 1920 = 2/3 with no bars, so 640 / (2/3) = 960 and 360 / (2/3) = 540.
    EXPECT_EQ(platform->window_to_logical({640, 360}), (Vec2{960, 540}));
    EXPECT_EQ(platform->window_to_logical({1280, 720}), (Vec2{1920, 1080}));

    auto* rec = static_cast<PointerRecorder*>(tree.root()->add_child(std::make_unique<PointerRecorder>()));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 360;
    platform->handle_event(e, tree);
    // SDL_Event is a union, so it is cleared before each new kind; otherwise bytes of the last
    // event would be read as fields of the next.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 320;
    e.motion.y = 180;
    platform->handle_event(e, tree);
    e = {};
    e.type = SDL_FINGERDOWN;
    // Finger positions are fractions of the window, not pixels: 0.25 * 1920 = 480 and 0.75 * 1080
    // = 810.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    platform->handle_event(e, tree);
    // Input waits for the frame, so the recorder has nothing to show before this step.
    step();
    // Stops the test here if an event is lost, since the lines below index three entries.
    ASSERT_EQ(rec->positions.size(), 3u);
    EXPECT_EQ(rec->positions[0], (Vec2{960, 540}));
    EXPECT_EQ(rec->positions[1], (Vec2{480, 270}));
    EXPECT_EQ(rec->positions[2], (Vec2{480, 810}));
}

TEST_F(FramePicture, TheSameLogicalLayoutFillsThePictureAtEverySize) {
    for (Vec2 px : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{640, 360}}) {
        open_picture(static_cast<int>(px.x), static_cast<int>(px.y));
        platform->background = {0, 0, 1};
        auto* right_half = rect({{960, 0}, {960, 1080}}, {1, 0, 0});
        draw();
        const int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
        // The rectangle's edge at logical 960 falls on w / 2 at each of these sizes; two pixels to
        // either side keep clear of the edge itself.
        EXPECT_TRUE(near(pixel(w / 2 - 2, h / 2), 0, 0, 255)) << px.x;
        EXPECT_TRUE(near(pixel(w / 2 + 2, h / 2), 255, 0, 0)) << px.x;
        // The last pixel of the picture is already red, so no bar is left at the right or bottom.
        EXPECT_TRUE(near(pixel(w - 1, h - 1), 255, 0, 0)) << px.x;
        // The tree lives on through the loop, so this rectangle is taken out before the next size
        // adds its own.
        right_half->queue_free();
        step();
    }
}

TEST_F(FramePicture, AWindowOfAnotherShapeShowsBarsAndNothingDrawsOnThem) {
    // A scene built for 16:9 in a window stretched to 20:9, before the next scene takes the new shape.
    open_picture(2400, 1080);
    // Set after opening, because the open picture would otherwise have a frame of its own 20:9
    // shape and no bars. The scale is now 1 and the bars are 240 pixels wide, covering x from 0 to
    // 239 and from 2160 to 2399.
    Viewport::get().set_size({1920, 1080});
    platform->background = {0, 0, 1};
    // Reaches from logical x = -500 to 2500 and down to y = 100, so without clipping it would
    // cover the top of both bars.
    rect({{-500, -500}, {3000, 600}}, {1, 0, 0});
    draw();
    // Beside the blue background and below the rectangle: the bar is black, not the background
    // colour.
    EXPECT_TRUE(near(pixel(100, 900), 0, 0, 0));
    // Pixel 2300 is logical 2060, inside the rectangle but on the right bar, so it must stay
    // black.
    EXPECT_TRUE(near(pixel(2300, 50), 0, 0, 0));
    EXPECT_TRUE(near(pixel(240 + 10, 50), 255, 0, 0));
    EXPECT_TRUE(near(at_logical({960, 900}), 0, 0, 255));
}

TEST(FrameShape, ANewShapeWaitsForTheNextSceneAndIsSetBeforeItIsBuilt) {
    SceneTree tree;
    Viewport& viewport = Viewport::get();
    viewport.set_size({1920, 1080});
    // Connected before the first change, so that the viewport hears of the scene changes made
    // below.
    viewport.follow_scene_changes(tree);
    std::vector<Vec2> seen_by_builder;
    tree.register_scene("Scene", [&] {
        // Records the size while the scene is being built, which is the only way to tell a size
        // set before the builder from one set just after it.
        seen_by_builder.push_back(viewport.size());
        return std::make_unique<Node>("Scene");
    });
    tree.change_scene("Scene");
    tree.flush();
    viewport.request_size({2400, 1080});
    EXPECT_EQ(viewport.size(), (Vec2{1920, 1080}));
    // An ordinary frame must leave the request waiting; only a scene change may take it up.
    tree.frame(1.0 / 60.0, 1);
    EXPECT_EQ(viewport.size(), (Vec2{1920, 1080}));
    // Reloading the same scene counts as a change, so the waiting size is taken up here and the
    // builder's second entry is already 2400 wide.
    tree.reload_current_scene();
    tree.flush();
    EXPECT_EQ(viewport.size(), (Vec2{2400, 1080}));
    EXPECT_EQ(seen_by_builder, (std::vector<Vec2>{{1920, 1080}, {2400, 1080}}));
    viewport.set_size({1920, 1080});
}

}  // namespace

// A real window on SDL's off-screen video driver: it offers only a software renderer, so the window draws
// with the engine's own rasteriser, and resizes and fullscreen go through SDL as on a desktop.
class FrameWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::get().set_console(false);
        // The hint must come before make_platform, because SDL reads it when its video part
        // starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        AppConfig config;
        config.width = 1280;
        config.height = 720;
        config.size_given = true;
        auto p = make_platform(config);
        ASSERT_TRUE(p) << "no window on the off-screen driver";
        // Ownership moves from the base pointer to one of the derived type, which gives the tests
        // the calls that only SdlPlatform has.
        platform.reset(static_cast<SdlPlatform*>(p.release()));
    }
    void TearDown() override {
        platform.reset();
        Viewport::get().set_size({1920.0f, 1080.0f});
    }
    // Nothing here pumps SDL's event queue, so the size event that a desktop would deliver is
    // built by hand and passed on. A failed assertion leaves only this helper, not the test that
    // called it.
    void resize(int w, int h) {
        SDL_Window* window = platform->window();
        ASSERT_NE(window, nullptr);
        SDL_SetWindowSize(window, w, h);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = w;
        e.window.data2 = h;
        platform->handle_event(e, tree);
    }

    SceneTree tree;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(FrameWindow, DrawsWithTheOwnRasteriserAndRescalesAtOnceOnAResize) {
    EXPECT_TRUE(platform->own_rasteriser());
    EXPECT_EQ(platform->pixel_size(), (Vec2{1280, 720}));
    EXPECT_EQ(Viewport::get().size(), (Vec2{1920, 1080}));
    platform->draw(tree);

    resize(1600, 720);
    EXPECT_EQ(platform->pixel_size(), (Vec2{1600, 720}));
    // The running scene keeps its frame, shown with bars; the next one is built in the new shape.
    EXPECT_EQ(Viewport::get().size(), (Vec2{1920, 1080}));
    // 1080 * 1600 / 720 = 2400, the frame that the new window shape asks for.
    EXPECT_EQ(Viewport::get().pending_size(), (Vec2{2400, 1080}));
    // The old frame is fitted at 2/3 and is 1280 pixels wide, leaving (1600 - 1280) / 2 = 160 on
    // each side. So (800 - 160) / (2/3) = 960, and pixel 160 is the frame's left edge.
    EXPECT_EQ(platform->window_to_logical({800, 360}), (Vec2{960, 540}));
    EXPECT_EQ(platform->window_to_logical({160, 0}), (Vec2{0, 0}));
    platform->draw(tree);
}

TEST_F(FrameWindow, TheWindowShowsTheFrameAsDrawnAlsoAfterAResize) {
    auto* mark = tree.root()->make_child<Sprite>("Mark");
    mark->texture = Texture::create_filled(64, 64, {1.0f, 0.5f, 0.25f, 1.0f});
    mark->position = {900, 500};
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1600, 720}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)));
        // The first size is the one the window was opened with, so only the second round resizes.
        if (size != platform->pixel_size()) resize(static_cast<int>(size.x), static_cast<int>(size.y));
        platform->draw(tree);
        // The same tree drawn in memory at the window's size.
        AppConfig off;
        off.headless = true;
        off.width = static_cast<int>(size.x);
        off.height = static_cast<int>(size.y);
        SdlPlatform memory(off);
        memory.draw_every_frame = true;
        memory.draw(tree);
        const SDL_Surface* drawn = memory.frame_surface();
        // Asked for anew in each round, since a resize makes the window's earlier surface invalid.
        // It belongs to SDL and is not freed here.
        const SDL_Surface* shown = SDL_GetWindowSurface(platform->window());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->w, drawn->w);
        ASSERT_EQ(shown->h, drawn->h);
        int differing = 0, marked = 0;
        for (int y = 0; y < drawn->h; ++y) {
            auto* a =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch);
            auto* b =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) + y * shown->pitch);
            for (int x = 0; x < drawn->w; ++x) {
                // The mask leaves out the top byte, so only colour is compared and not alpha or an
                // unused byte.
                differing += (a[x] & 0xffffffu) != (b[x] & 0xffffffu);
                // The mark's colour in bytes: 1.0 is ff, 0.5 rounds to 80 and 0.25 to 40.
                marked += (b[x] & 0xffffffu) == 0xff8040u;
            }
        }
        EXPECT_EQ(differing, 0);
        // Shows that the mark is there at all, as two empty frames would also be equal. At a scale
        // of 2/3 the 64 unit square covers about 43 by 43 pixels, some 1800, so 1000 leaves room
        // for blended edges.
        EXPECT_GT(marked, 1000);
    }
}

TEST_F(FrameWindow, LeavingFullscreenGivesTheWindowItsSizeBack) {
    platform->set_fullscreen(true);
    EXPECT_TRUE(platform->is_fullscreen());
    // Drawing in fullscreen and again after leaving it makes both changes of surface go through
    // the renderer.
    platform->draw(tree);
    platform->set_fullscreen(false);
    EXPECT_FALSE(platform->is_fullscreen());
    EXPECT_EQ(platform->pixel_size(), (Vec2{1280, 720}));
    platform->draw(tree);
}
