// What reaches the frame: draw order by layer and z, tints above 1, the camera's view, repeating layers,
// animated frames and particles that replay with the seed.

#include <tuple>

#include "engine/core/random.hpp"
#include "engine/draw/animated_sprite.hpp"
#include "engine/draw/camera_2d.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/parallax_background.hpp"
#include "engine/draw/parallax_layer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/ui/style_box.hpp"
#include "support/case_names.hpp"
#include "support/draw_fixture.hpp"

using namespace engine;
using draw_test::HeadlessTree;
using draw_test::near;

namespace {

// A filled square of one colour, centred on its position.
class Square : public Node2D {
  public:
    Square(std::string name, Color c, float half = 20.0f) : Node2D(std::move(name)), color(c), half(half) {}
    Color color;
    float half;
    // The rectangle is in the node's own coordinates, so the default half of 20 covers 40 x 40
    // pixels around the position.
    void draw(Canvas& canvas) override { canvas.draw_rect({-half, -half, 2 * half, 2 * half}, color); }
};

// Each test starts with a 200 x 100 frame and an empty "World" node. The tree owns every node, and
// the tests keep plain pointers only to change them between draws.
class Rendering : public HeadlessTree {
  protected:
    void SetUp() override {
        // The base set-up has to run first, since the frame and the tree used below come from that
        // class.
        HeadlessTree::SetUp();
        open_frame(200, 100);
        world = static_cast<Node2D*>(tree.root()->add_child(std::make_unique<Node2D>("World")));
    }
    // The position is relative to the parent, so a square at (0, 0) under another one shares its
    // centre.
    Square* square(Node* parent, Vec2 at, Color c, float half = 20.0f) {
        auto* s = parent->make_child<Square>("Square", c, half);
        s->position = at;
        return s;
    }
    Node2D* world = nullptr;
};

TEST_F(Rendering, ChildrenOverParentsZLiftsAndLayersStack) {
    // Red covers x from 30 to 70 and its green child 40 to 60, so x = 50 tests the child and x =
    // 35 the parent alone.
    Square* red = square(world, {50, 50}, {1, 0, 0});
    square(red, {0, 0}, {0, 1, 0}, 10);  // the child draws over its parent
    // The comma operator draws first and then reads the pixel. The later checks up to the next
    // draw() read this same frame.
    EXPECT_TRUE(near((draw(), pixel(50, 50)), 0, 255, 0));
    EXPECT_TRUE(near(pixel(35, 50), 255, 0, 0));

    // Blue covers x from 40 to 80. At x = 45 it lies over both red and the green child, so a later
    // sibling has to beat the earlier one's whole subtree.
    Square* blue = square(world, {60, 50}, {0, 0, 1});
    draw();
    EXPECT_TRUE(near(pixel(45, 50), 0, 0, 255)) << "a later sibling covers an earlier one";
    // The pixel at x = 65 is shared by red and blue but lies outside the green child, so it shows
    // which of the two siblings is on top.
    red->z_index = 1;
    draw();
    EXPECT_TRUE(near(pixel(65, 50), 255, 0, 0)) << "z lifts the earlier one (and its child) back on top";

    auto* below = static_cast<CanvasLayer*>(tree.root()->add_child(std::make_unique<CanvasLayer>("Below")));
    below->layer = -1;
    // This one covers x from 10 to 90. At x = 15 it is alone, while at x = 50 the world's squares
    // lie over it.
    square(below, {50, 50}, {1, 1, 0}, 40);
    auto* above = static_cast<CanvasLayer*>(tree.root()->add_child(std::make_unique<CanvasLayer>("Above")));
    above->layer = 2;
    square(above, {150, 50}, {1, 1, 1}, 10);
    draw();
    EXPECT_TRUE(near(pixel(15, 50), 255, 255, 0)) << "the lower layer shows where the world has nothing";
    EXPECT_TRUE(near(pixel(50, 50), 0, 255, 0)) << "the world draws over layer -1";
    EXPECT_TRUE(near(pixel(150, 50), 255, 255, 255));
    (void)blue;
}

// An empty Color stands for the neutral tint, as the plain grey case shows: 0.5 grey stays at 128.
struct TintCase {
    const char* name;
    Color modulate;
    Color self_modulate;
    int expect_r, expect_g, expect_b;
};

// Rendering is already a gtest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class Tints : public Rendering, public ::testing::WithParamInterface<TintCase> {};

TEST_P(Tints, MultiplyDownTheTree) {
    const TintCase& c = GetParam();
    auto* holder = world->make_child<Node2D>("Holder");
    // The holder's modulate must reach its child, while self_modulate below is set on the square
    // itself. The drawn colour is the product of both with the square's own colour.
    holder->modulate = c.modulate;
    // Half grey leaves room above it, so a tint of 1.6 can show as 0.8, or 204, rather than being
    // cut at white.
    Square* s = square(holder, {100, 50}, {0.5f, 0.5f, 0.5f}, 30);
    s->self_modulate = c.self_modulate;
    draw();
    EXPECT_TRUE(near(pixel(100, 50), c.expect_r, c.expect_g, c.expect_b, 8))
        << c.name << ": got " << pixel(100, 50).r << " " << pixel(100, 50).g << " " << pixel(100, 50).b;
}

// Half opacity over the black frame gives 0.5 * 0.5 = 0.25, or 64. The last case gives 0.5 * 1.5 *
// 2 = 1.5, which is cut to 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tints,
    ::testing::Values(TintCase{"plain grey", {}, {}, 128, 128, 128},
                      TintCase{"parent tint reaches the child", {1, 0, 0}, {}, 128, 0, 0},
                      TintCase{"twice as bright", {}, {2, 2, 2}, 255, 255, 255},
                      TintCase{"brighter red only", {}, {1.6f, 1, 1}, 204, 128, 128},
                      TintCase{"half opacity over black", {1, 1, 1, 0.5f}, {}, 64, 64, 64},
                      TintCase{"three times, clamped", {1.5f, 1.5f, 1.5f}, {2, 2, 2}, 255, 255, 255}),
    testsupport::CaseName{});

// A layer's tint reaches everything the layer draws, also below plain nodes, multiplied with each item's
// own colour, and never written into the items themselves.
TEST_F(Rendering, LayerTintCoversTheWholeLayer) {
    auto* layer = tree.root()->make_child<CanvasLayer>("Hud");
    auto* faded = square(layer->make_child<Node2D>("Bar"), {40, 50}, {1, 1, 1}, 15);
    faded->modulate = {1, 1, 1, 0.5f};  // its own fade, as a HUD element would have
    auto* group = layer->make_child<Node>("Group");
    square(group->make_child<Node2D>("Holder"), {120, 50}, {1, 1, 1}, 15);
    // The tint is set after the items were added, so it has to be applied at drawing time. The
    // first square gives red 1 * 0.5 over black, or 128, and loses green and blue.
    layer->modulate = {1, 0, 0};
    draw();
    EXPECT_TRUE(near(pixel(40, 50), 128, 0, 0, 8)) << "tint times the item's own fade";
    EXPECT_TRUE(near(pixel(120, 50), 255, 0, 0, 8)) << "below a plain node too";
    // The layer's tint has green 0, so a green of 1 here shows that the product was not stored in
    // the item.
    EXPECT_FLOAT_EQ(faded->modulate.g, 1.0f);
    EXPECT_FLOAT_EQ(faded->modulate.a, 0.5f);
    layer->modulate = {};
    draw();
    EXPECT_TRUE(near(pixel(120, 50), 255, 255, 255, 8)) << "a neutral tint gives the colours back";
}

TEST_F(Rendering, CameraZoomShowsMoreOfTheWorld) {
    auto* cam = world->make_child<Camera2D>("Camera");
    // The camera stands at the centre of the 200 x 100 frame, so at zoom 1 world positions and
    // pixels are the same and the square shows at x = 180.
    cam->position = {100, 50};
    cam->make_current();
    square(world, {180, 50}, {0, 1, 0}, 5);
    draw();
    EXPECT_TRUE(near(pixel(180, 50), 0, 255, 0));
    cam->zoom = {2, 2};  // 400 x 200 of the world in 200 x 100 pixels, centred on (100, 50)
    draw();
    // The square is 80 units right of the camera, which zoom 2 turns into 40 pixels: 100 + 40 =
    // 140. Pixel 180 now looks at world x = 260, where nothing is drawn.
    EXPECT_TRUE(near(pixel(140, 50), 0, 255, 0));
    EXPECT_TRUE(near(pixel(180, 50), 0, 0, 0));
    cam->zoom = {0.5f, 0.5f};
    cam->position = {180, 50};
    draw();
    // With the camera on the square, its half width of 5 units becomes 10 pixels. An offset of 8
    // is therefore lit only if the square is magnified.
    EXPECT_TRUE(near(pixel(100 + 8, 50), 0, 255, 0)) << "zoom below 1 magnifies";
}

TEST_F(Rendering, ParallaxLayersMoveByTheirShareAndRepeat) {
    auto* cam = world->make_child<Camera2D>("Camera");
    cam->position = {100, 50};
    cam->make_current();
    auto* bg =
        static_cast<ParallaxBackground*>(tree.root()->add_child(std::make_unique<ParallaxBackground>("Bg")));
    auto* layer = bg->make_child<ParallaxLayer>("Half");
    layer->motion_scale = {0.5f, 0.5f};
    // The layer repeats every 200 units sideways, which is the width of the frame, so a copy that
    // leaves on the left comes back on the right.
    layer->motion_mirroring = {200, 0};
    square(layer, {20, 50}, {1, 0, 1}, 5);
    // Layers move by their share of the camera's movement about the screen's centre (100, 50): a half-speed
    // layer sits at (50, 25) while the view's corner is at the world's origin.
    struct Stop {
        float camera_x;
        int square_x;
    };
    // With the camera at 100 the square is at 50 + 20 = 70, and each 40 units of camera movement
    // take off 20. At 260 it would be at -10, so the repeated copy shows at 190. The row is 25 +
    // 50 = 75.
    for (Stop stop : {Stop{100, 70}, Stop{140, 50}, Stop{180, 30}, Stop{260, 190}}) {
        cam->position = {stop.camera_x, 50};
        // The tree runs one step between moving the camera and drawing, so per-frame work sees the
        // new position first.
        step();
        draw();
        EXPECT_TRUE(near(pixel(stop.square_x, 75), 255, 0, 255)) << "camera at " << stop.camera_x;
        // The square reaches only 5 pixels from its centre, so 12 pixels to the left must be
        // black. A layer that smears or repeats too densely fails here.
        EXPECT_TRUE(near(pixel(stop.square_x - 12, 75), 0, 0, 0)) << "camera at " << stop.camera_x;
    }
}

TEST_F(Rendering, AnimatedSpriteWalksItsFramesAndReportsTheEnd) {
    auto frames = std::make_shared<SpriteFrames>();
    // At 10 frames per second each picture lasts 0.1 s, and the three of them 0.3 s.
    frames->add_animation("once", 10.0, false);
    for (Color c : {Color{1, 0, 0}, Color{0, 1, 0}, Color{0, 0, 1}})
        frames->add_frame("once", Texture::create_filled(8, 8, c));
    auto* s = world->make_child<AnimatedSprite>("S");
    // The sprite shares this object with the test, so the later change of the loop setting reaches
    // the sprite without assigning the frames again.
    s->frames = frames;
    s->position = {50, 50};
    int finished = 0;
    s->animation_finished.connect([&]() { ++finished; });
    s->play("once");
    // A step is 1/60 s, so five steps are about 0.083 s, just short of the first change. The sixth
    // completes 0.1 s.
    step(5);
    EXPECT_EQ(s->get_frame(), 0);
    step(1);  // 0.1 s
    EXPECT_EQ(s->get_frame(), 1);
    draw();
    EXPECT_TRUE(near(pixel(50, 50), 0, 255, 0));
    // Another 0.5 s goes well past the end at 0.3 s. The sprite must stay on its last picture and
    // report the end once, not on every further step.
    step(30);
    EXPECT_EQ(s->get_frame(), 2);
    EXPECT_EQ(finished, 1);
    s->play("once");
    EXPECT_EQ(s->get_frame(), 0) << "playing a finished animation again starts it over";
    frames->set_animation_loop("once", true);
    // Sixty steps are 1 s, and a loop of 0.3 s wraps at 0.3, 0.6 and 0.9 s, hence three more
    // signals.
    step(60);
    EXPECT_EQ(finished, 1 + 3) << "a looping animation reports every wrap";
}

TEST_F(Rendering, ParticlesReplayWithTheSeedAndOneShotStops) {
    // Each run seeds the generator, makes a new emitter, measures it and removes it. The results
    // come back as one tuple, so two runs can be compared as a whole.
    auto run = [&](std::uint64_t seed) {
        // The seed is set before the emitter exists, so every random number it takes belongs to
        // this run.
        decor_rng().seed(seed);
        auto* p = world->make_child<Particles2D>("P");
        p->position = {100, 50};
        p->set_amount(50);
        p->lifetime = 0.5;
        p->initial_velocity = 100.0f;
        p->initial_velocity_random = 1.0f;
        p->spread = 180.0f;
        p->one_shot = true;
        p->explosiveness = 1.0f;
        // Ten steps are about 0.17 s, well within the lifetime of 0.5 s, so no particle of the
        // burst may have died yet.
        step(10);
        int alive = p->alive_count();
        draw();
        // The number of lit pixels serves as a rough fingerprint of where the particles are,
        // without reading their positions.
        int lit = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) lit += pixel(x, y).r > 0;
        // That makes 50 steps, or about 0.83 s, longer than the lifetime, so the emitter must be
        // off and every particle gone.
        step(40);
        bool stopped = !p->emitting && p->alive_count() == 0;
        // The node is only queued for removal, and the step after it carries that out. Otherwise
        // its leftovers could take part in the next run.
        p->queue_free();
        step();
        return std::tuple{alive, lit, stopped};
    };
    // The three runs happen from left to right, since each declared variable is a full
    // initialisation of its own.
    auto first = run(7), again = run(7), other = run(8);
    EXPECT_EQ(std::get<0>(first), 50) << "an explosive burst releases every particle at once";
    EXPECT_EQ(first, again);
    // Only the lit pixels are compared, because a full burst has the same number of living
    // particles whatever the seed.
    EXPECT_NE(std::get<1>(first), std::get<1>(other));
    EXPECT_TRUE(std::get<2>(first)) << "a one-shot emitter turns itself off after its cycle";
}

TEST_F(Rendering, MissingPictureDrawsAPlaceholder) {
    auto tex = load_texture("Custom/Images/Nowhere/not_there.png");
    ASSERT_TRUE(tex->is_placeholder());
    EXPECT_EQ(tex, load_texture("Custom/Images/Nowhere/not_there.png")) << "cached, logged once";
    EXPECT_TRUE(load_texture("../../etc/passwd")->is_placeholder()) << "paths never leave the asset folder";
    auto* s = world->make_child<Sprite>("S");
    s->texture = tex;
    s->position = {100, 50};
    draw();
    // Near the centre the placeholder may be magenta or black, so both are accepted.
    draw_test::Pixel p = pixel(101, 51);
    EXPECT_TRUE(near(p, 255, 0, 255) || near(p, 0, 0, 0));
    // This point is 31 pixels up and left of the sprite's position, so the placeholder must also
    // be large enough to be noticed.
    EXPECT_TRUE(near(pixel(100 - 31, 50 - 31), 255, 0, 255)) << "the frame of the placeholder";
}

}  // namespace

namespace {

// Every pixel of a see-through, tinted picture lands where the blending formula says, in both blend modes,
// whatever row width (the fast paths work in blocks, the rest pixel by pixel).
struct BlendCase {
    const char* name;
    BlendMode mode;
    Color tint;
    int width;
};

class Blending : public HeadlessTree, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blending, MatchesTheFormula) {
    const BlendCase& c = GetParam();
    open_frame(64, 8);
    // The fixed seed makes a failure repeatable, and both pictures draw from the same generator
    // one after the other.
    rng().seed(11);
    auto random_picture = [&](int w, int h, bool opaque) {
        auto t = Texture::create_blank(w, h);
        SDL_Surface* s = t->surface();
        for (int i = 0; i < w * h; ++i) {
            auto r8 = [&]() { return static_cast<Uint8>(rng().randi_range(0, 255)); };
            // Every fifth pixel is fully see-through, every seventh of the others is opaque, and
            // the rest have random alpha. Index 35 fits both rules and takes the first, so it is
            // see-through.
            Uint8 a = opaque ? 255 : (i % 5 == 0 ? 0 : (i % 7 == 0 ? 255 : r8()));
            // The order in which the three colour calls run is not fixed by the language. That
            // does no harm, as the expected values are read back from the pictures and not from
            // the generator.
            static_cast<Uint32*>(s->pixels)[i] = SDL_MapRGBA(s->format, r8(), r8(), r8(), a);
        }
        return t;
    };
    auto under = random_picture(64, 8, true);
    auto over = random_picture(c.width, 8, false);
    auto* root = tree.root()->make_child<Node2D>("Root");
    auto* back = root->make_child<Sprite>("Back");
    back->texture = under;
    // Without centring, the picture's top left corner sits on the node's position, so picture and
    // frame coordinates match.
    back->centered = false;
    auto* front = root->make_child<Sprite>("Front");
    front->texture = over;
    front->centered = false;
    // The offset of 3 makes the blended span begin away from the frame's edge. The widest picture
    // ends at 3 + 37 = 40, inside the 64 pixels, so nothing is clipped.
    front->position = {3, 0};
    front->self_modulate = c.tint;
    front->blend_mode = c.mode;
    draw();
    SDL_Surface* s = over->surface();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < c.width; ++x) {
            Uint8 sr, sg, sb, sa, dr, dg, db, da;
            SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * c.width + x], s->format, &sr, &sg, &sb, &sa);
            // The lower picture is read at x + 3 to undo that offset. The upper picture's format
            // is used for both, which relies on create_blank giving them the same layout.
            SDL_GetRGBA(static_cast<Uint32*>(under->surface()->pixels)[y * 64 + x + 3], s->format, &dr, &dg,
                        &db, &da);
            // The picture's alpha and the tint's alpha multiply: 128 with a tint of 0.7 gives
            // about 0.35.
            float a = sa / 255.0f * c.tint.a;
            auto expect = [&](Uint8 src, Uint8 dst, float tint) {
                // The tinted source is cut at 255 before blending, not after. With 200 * 1.6 =
                // 320, alpha 0.5 and 100 underneath, mixing gives 127.5 + 50 = 177.5, rounded to
                // 178. Without the early cut it would be 210.
                float sv = std::min(src * tint, 255.0f);
                float v = c.mode == BlendMode::Add ? dst + sv * a : sv * a + dst * (1.0f - a);
                // The cast drops the fraction, so adding 0.5 rounds to the nearest value. Adding
                // light can pass 255, hence the second cut.
                return static_cast<int>(std::min(v, 255.0f) + 0.5f);
            };
            draw_test::Pixel p = pixel(x + 3, y);
            // The assertion stops at the first wrong pixel, and the tolerance of 3 allows for
            // integer rounding in the drawing code.
            ASSERT_TRUE(
                near(p, expect(sr, dr, c.tint.r), expect(sg, dg, c.tint.g), expect(sb, db, c.tint.b), 3))
                << c.name << " at " << x << "," << y << ": got " << p.r << " " << p.g << " " << p.b;
            EXPECT_EQ(p.a, 255) << "the frame stays opaque";
        }
}

// The widths are odd, so blocks of any even size leave some pixels for the one-by-one path.
INSTANTIATE_TEST_SUITE_P(
    Modes, Blending,
    ::testing::Values(BlendCase{"plain mix", BlendMode::Mix, {1, 1, 1, 1}, 37},
                      BlendCase{"tinted mix", BlendMode::Mix, {0.8f, 0.5f, 1, 0.7f}, 29},
                      BlendCase{"brighter mix", BlendMode::Mix, {1.6f, 1.2f, 0.5f, 1}, 37},
                      BlendCase{"plain add", BlendMode::Add, {1, 1, 1, 1}, 37},
                      BlendCase{"tinted add", BlendMode::Add, {0.6f, 1, 0.3f, 0.5f}, 13}),
    testsupport::CaseName{});

}  // namespace

namespace {

class Coverage : public HeadlessTree {};

// Shapes made of many triangles (a circle fans out from its centre, a rounded box from a corner): every
// pixel inside is covered exactly once, so a half-transparent shape shows neither holes nor darker seams.
TEST_F(Coverage, TriangleFansLeaveNoHolesAndNoSeams) {
    open_frame(240, 120);
    struct Shapes : Node2D {
        Shapes() : Node2D("Shapes") {}
        void draw(Canvas& canvas) override {
            // Half-transparent white over black gives 128. A pixel drawn twice would give about
            // 191 and a missed one 0, so either mistake is visible. The fractional centre and
            // radius keep the edges off whole pixels.
            canvas.draw_circle({60.3f, 60.1f}, 47.7f, {1, 1, 1, 0.5f});
            Vec2 box[12];
            for (int i = 0; i < 12; ++i) {
                // Twelve corners, 30 degrees apart, on an ellipse of 50.3 by 40.1.
                float a = 2.0f * k_pi * static_cast<float>(i) / 12.0f;
                box[i] = Vec2{180.2f, 60.4f} + Vec2{std::cos(a) * 50.3f, std::sin(a) * 40.1f};
            }
            canvas.draw_polygon(box, 12, {1, 1, 1, 0.5f});
        }
    };
    tree.root()->add_child(std::make_unique<Shapes>());
    draw();
    int inside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 240; ++x) {
            // Pixels are judged at their centres, half a unit in from their corner.
            float cx = x + 0.5f, cy = y + 0.5f;
            // A radius of 46 against the drawn 47.7 leaves out the rim, where a pixel may be only
            // partly covered.
            bool in_circle = Vec2{cx - 60.3f, cy - 60.1f}.length() < 46.0f;
            // The polygon's straight sides cut inside the ellipse through its corners, so the
            // tested area is a smaller ellipse that stays within them.
            bool in_box =
                std::pow((cx - 180.2f) / 48.0f, 2.0f) + std::pow((cy - 60.4f) / 37.0f, 2.0f) < 0.85f;
            if (!in_circle && !in_box) continue;
            ++inside;
            ASSERT_TRUE(near(pixel(x, y), 128, 128, 128, 1))
                << "at " << x << "," << y << ": " << pixel(x, y).r;
        }
    // This guards the test itself: if the two areas were wrong and matched few pixels, the loop
    // would pass without proving anything.
    EXPECT_GT(inside, 8000);
}

TEST_F(Coverage, RoundedBoxesAtAnyOffsetAreSolid) {
    open_frame(1920, 100);
    struct Box : Node2D {
        Box() : Node2D("Box") {}
        Rect2 rect;
        float radius = 0.0f;
        // The style box is built anew at each draw, so the rectangle and radius set by the test
        // count from the next frame on.
        void draw(Canvas& canvas) override { StyleBox::flat({1, 1, 1, 0.5f}, radius).draw(canvas, rect); }
    };
    auto* box = static_cast<Box*>(tree.root()->add_child(std::make_unique<Box>()));
    rng().seed(5);
    for (int round = 0; round < 60; ++round) {
        auto r = [](double lo, double hi) { return static_cast<float>(rng().randf_range(lo, hi)); };
        // Long thin fan triangles far from the origin are where rounding bites.
        box->rect = {r(700, 1100), r(2, 30), r(300, 800), r(30, 65)};
        // Two corners of at most 14 need 28 pixels, and the lowest box has 30, so the corners
        // always fit.
        box->radius = r(4, 14);
        draw();
        // The columns checked lie between the rounded corners. With a left edge at 700.5 and a
        // radius of 10 they begin at 711.
        const Rect2& b = box->rect;
        // The inner cross of the box, away from the rounded corners and the edges' partial pixels.
        for (int y = static_cast<int>(b.position.y) + 2; y < static_cast<int>(b.end().y) - 2; ++y)
            for (int x = static_cast<int>(b.position.x + box->radius) + 1;
                 x < static_cast<int>(b.end().x - box->radius) - 1; ++x)
                ASSERT_TRUE(near(pixel(x, y), 128, 128, 128, 1))
                    << "round " << round << " at " << x << "," << y << ": " << pixel(x, y).r;
    }
}

}  // namespace
