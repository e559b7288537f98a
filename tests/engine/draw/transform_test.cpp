// Transform composition: node chains, rotation, mirroring, control pivots, and what breaks a chain.

#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/ui/control.hpp"
#include "support/case_names.hpp"
#include "support/draw_fixture.hpp"

using namespace engine;

namespace {

// Compares each axis on its own within an absolute 0.001. Both checks are non-fatal, so a miss on
// x still reports y.
void expect_vec(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// One parent and child pair. local_point is given in the child's own space and expected in global
// space, so a single row can be checked in both directions.
struct ChainCase {
    const char* name;
    Vec2 parent_pos;
    float parent_rot;
    Vec2 parent_scale;
    Vec2 child_pos;
    Vec2 local_point;
    Vec2 expected;
};

class NodeChain : public ::testing::TestWithParam<ChainCase> {};

// The child keeps its default rotation and scale, so the parent's parts alone turn and stretch.
// to_local must undo to_global exactly, which needs a parent scale with no zero in it.
TEST_P(NodeChain, ChildPointLandsWhereExpected) {
    const ChainCase& c = GetParam();
    Node2D parent;
    parent.position = c.parent_pos;
    parent.rotation = c.parent_rot;
    parent.scale = c.parent_scale;
    auto* child = parent.make_child<Node2D>("Child");
    child->position = c.child_pos;
    expect_vec(child->to_global(c.local_point), c.expected, c.name);
    expect_vec(child->to_local(c.expected), c.local_point, c.name);
}

// Scale acts first, then rotation, then position. In "scale then turn" the child's (10, 5) doubles
// to (20, 10), half a turn makes it (-20, -10), and adding (100, 0) gives (80, -10). In "mirrored
// parent" the point lies at 10 + 5 = 15 before the flip, hence -15.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeChain,
    ::testing::Values(ChainCase{"translation", {10, 20}, 0, {1, 1}, {5, 0}, {1, 1}, {16, 21}},
                      ChainCase{"quarter turn clockwise", {0, 0}, k_pi / 2, {1, 1}, {10, 0}, {0, 0}, {0, 10}},
                      ChainCase{"scale then turn", {100, 0}, k_pi, {2, 2}, {10, 5}, {0, 0}, {80, -10}},
                      ChainCase{"mirrored parent", {0, 0}, 0, {-1, 1}, {10, 0}, {5, 0}, {-15, 0}},
                      ChainCase{"flipped vertically", {0, 0}, 0, {1, -1}, {0, 10}, {0, 3}, {0, -13}}),
    testsupport::CaseName{});

// The setters take global values, so they must work back through the parent. With the parent
// turned by 0.7, a global rotation of 1.2 leaves 0.5 for the child itself.
TEST(Node2DTransform, GlobalSettersRoundTripThroughATurnedScaledParent) {
    Node2D parent;
    parent.position = {50, -20};
    parent.rotation = 0.7f;
    parent.scale = {2.0f, 2.0f};
    auto* child = parent.make_child<Node2D>("Child");
    child->set_global_position({300, 400});
    expect_vec(child->get_global_position(), {300, 400}, "position");
    child->set_global_rotation(1.2f);
    EXPECT_NEAR(child->get_global_rotation(), 1.2f, 1e-4f);
    // The child stands at (300, 400), so the target is straight along +y and the global angle must
    // be a quarter turn, whatever the parent's rotation.
    child->look_at({300, 500});
    EXPECT_NEAR(child->get_global_rotation(), k_pi / 2, 1e-3f);
}

TEST(Node2DTransform, PlainNodeStartsTheChainAgain) {
    Node2D top;
    top.position = {1000, 1000};
    auto* plain = top.make_child<Node>("Plain");
    auto* below = plain->make_child<Node2D>("Below");
    below->position = {3, 4};
    // If the transform passed through the plain node, this would read (1003, 1004).
    expect_vec(below->get_global_position(), {3, 4}, "a plain node in between cuts the parent's transform");
}

TEST(Node2DTransform, CanvasLayerIsTheOriginOfItsItems) {
    CanvasLayer layer;
    layer.offset = {500, 0};
    auto* item = layer.make_child<Node2D>("Item");
    item->position = {7, 8};
    expect_vec(item->get_global_position(), {7, 8}, "layer coordinates");
    // The layer's offset enters only here: 500 + 7 = 507.
    expect_vec(item->get_global_transform_with_canvas().origin, {507, 8}, "frame pixels");
}

// A local point is taken relative to the pivot, scaled and turned, then put back at the
// rectangle's position plus the pivot, here (200, 150). The corner (0, 0) is (-100, -50) from the
// pivot, doubles to (-200, -100) and lands on (0, 50).
TEST(ControlTransform, ScaleAndRotationTurnAboutThePivot) {
    Control c;
    c.set_rect({100, 100, 200, 100});
    c.rect_pivot_offset = {100, 50};  // the centre
    c.rect_scale = {2, 2};
    Transform2D t = c.get_transform();
    expect_vec(t.xform({100, 50}), {200, 150}, "the pivot stays put");
    expect_vec(t.xform({0, 0}), {0, 50}, "the corner moves away from the pivot");
    c.rect_scale = {1, 1};
    // Degrees here, whereas Node2D's rotation is in radians.
    c.rect_rotation = 90.0f;
    t = c.get_transform();
    expect_vec(t.xform({100, 50}), {200, 150}, "the pivot stays put when turning");
    expect_vec(t.xform({200, 50}), {200, 250}, "the right edge's middle turns below the pivot");
    c.rect_scale = {-1, 1};
    c.rect_rotation = 0.0f;
    expect_vec(c.get_transform().xform({0, 0}), {300, 100}, "mirrored about the pivot");
}

TEST(ControlTransform, AnchorsFollowTheParentsSize) {
    Control parent;
    parent.set_rect({0, 0, 800, 600});
    auto* child = parent.make_child<Control>("Child");
    child->set_rect({0, 0, 100, 40});
    child->set_anchors_preset(Control::LayoutPreset::BottomRight);
    // 800 - 100 = 700 and 600 - 40 = 560.
    expect_vec(child->get_position(), {700, 560}, "bottom-right corner");
    parent.set_size({1000, 700});
    expect_vec(child->get_position(), {900, 660}, "still in the corner after the parent grew");
    expect_vec(child->get_size(), {100, 40}, "size kept");
    child->set_anchors_preset(Control::LayoutPreset::FullRect);
    expect_vec(child->get_size(), {1000, 700}, "full rectangle");
    child->rect_min_size = {1200, 0};
    EXPECT_FLOAT_EQ(child->get_size().x, 1200.0f) << "never smaller than its minimum";
}

TEST(SpriteRect, CentredOffsetAndSheetCell) {
    Sprite s;
    s.texture = Texture::create_filled(120, 60, {1, 1, 1});
    // Centring moves the rectangle back by half the texture, 120 / 2 and 60 / 2.
    EXPECT_EQ(s.get_rect(), (Rect2{-60, -30, 120, 60}));
    s.offset = {10, 0};
    s.centered = false;
    EXPECT_EQ(s.get_rect(), (Rect2{10, 0, 120, 60}));
    s.hframes = 3;
    s.vframes = 2;
    // Three columns and two rows cut the 120 by 60 sheet into cells of 40 by 30.
    EXPECT_EQ(s.get_rect().size, (Vec2{40, 30}));
}

}  // namespace
