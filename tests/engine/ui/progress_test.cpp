// Progress displays: how much of the picture or bar each value reveals, along a direction or around a ring.

#include "engine/draw/canvas_layer.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/texture_progress.hpp"
#include "support/case_names.hpp"
#include "support/draw_fixture.hpp"

using namespace engine;
using draw_test::HeadlessTree;

namespace {

// One fill to draw and two points to sample. The points sit well away from the edge of the fill,
// so small rounding or smoothing there cannot change the result.
struct FillCase {
    const char* name;
    TextureProgress::FillMode mode;
    double value;
    Vec2 lit;    // a point inside the revealed part
    Vec2 unlit;  // a point outside it
};

class TextureFill : public HeadlessTree, public ::testing::WithParamInterface<FillCase> {};

TEST_P(TextureFill, RevealsTheRightPart) {
    const FillCase& c = GetParam();
    // The frame and the texture are both 100 by 100, so one percent of a straight fill is one
    // pixel and the case's points can be read as percentages.
    open_frame(100, 100);
    auto* layer = static_cast<CanvasLayer*>(tree.root()->add_child(std::make_unique<CanvasLayer>("Ui")));
    auto* p = layer->make_child<TextureProgress>("P");
    p->texture_progress = Texture::create_filled(100, 100, {1, 1, 1});
    p->fill_mode = c.mode;
    p->set_value(c.value);
    draw();
    // The texture is pure white, so its red channel alone tells revealed from hidden; the wide gap
    // between 200 and 50 leaves room for blending.
    EXPECT_GT(pixel(static_cast<int>(c.lit.x), static_cast<int>(c.lit.y)).r, 200) << c.name;
    if (c.unlit.x >= 0.0f) {  // a full ring leaves nothing unlit
        EXPECT_LT(pixel(static_cast<int>(c.unlit.x), static_cast<int>(c.unlit.y)).r, 50) << c.name;
    }
}

using Mode = TextureProgress::FillMode;
// At 30 a left to right fill ends at x = 30, between the points at 20 and 40. Rings start at the
// top: a clockwise 25 covers the upper right quadrant, and 75 leaves just the upper left one dark.
INSTANTIATE_TEST_SUITE_P(
    Modes, TextureFill,
    ::testing::Values(FillCase{"left to right", Mode::LeftToRight, 30, {20, 50}, {40, 50}},
                      FillCase{"right to left", Mode::RightToLeft, 30, {80, 50}, {60, 50}},
                      FillCase{"top to bottom", Mode::TopToBottom, 30, {50, 20}, {50, 40}},
                      FillCase{"bottom to top", Mode::BottomToTop, 30, {50, 80}, {50, 60}},
                      FillCase{"clockwise quarter", Mode::Clockwise, 25, {80, 20}, {20, 20}},
                      FillCase{"clockwise three quarters", Mode::Clockwise, 75, {20, 80}, {20, 20}},
                      FillCase{"counter-clockwise quarter", Mode::CounterClockwise, 25, {20, 20}, {80, 20}},
                      FillCase{"full ring", Mode::Clockwise, 100, {20, 20}, {-1, -1}}),
    testsupport::CaseName{});

TEST(RangeValues, ClampStepAndRatio) {
    ProgressBar bar;
    bar.set_max(200.0);
    // Values outside the range are pulled to its nearest end, here 200 and then 0.
    bar.set_value(250.0);
    EXPECT_EQ(bar.get_value(), 200.0);
    bar.set_value(-5.0);
    EXPECT_EQ(bar.get_value(), 0.0);
    // A quarter of the range 0 to 200 is 50.
    bar.set_as_ratio(0.25);
    EXPECT_EQ(bar.get_value(), 50.0);
    bar.set_step(20.0);
    // 55 / 20 is 2.75, which rounds to 3 steps and gives 60; cutting off would have given 40.
    bar.set_value(55.0);
    EXPECT_EQ(bar.get_value(), 60.0);
    int changes = 0;
    bar.value_changed.connect([&](double) { ++changes; });
    // The bar already stands at 60, so this call must stay silent and only the move to 80 is
    // counted.
    bar.set_value(60.0);
    bar.set_value(80.0);
    EXPECT_EQ(changes, 1) << "only a change is reported";
}

}  // namespace
