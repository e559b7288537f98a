// Paths and followers: length, positions at fractions, looping, turning and scaling with the path.

#include <cmath>

#include "engine/physics/path_2d.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "support/case_names.hpp"
#include "support/draw_fixture.hpp"

using namespace engine;
using draw_test::HeadlessTree;

namespace {

// Checks that a follower placed on a path by distance or by fraction gets the right position and
// rotation, and that curves are measured by their length. The fixture builds a closed square of
// 400 units with a follower as the path's child, so a fraction times 400 gives the distance from
// the top left corner. The parameterised cases and the plain tests share that fixture. The last
// tests use a bare curve without any tree.
struct FractionCase {
    float unit_offset;
    Vec2 expected;
    float expected_rotation;
};

class SquareLoop : public HeadlessTree, public ::testing::WithParamInterface<FractionCase> {
  protected:
    void SetUp() override {
        HeadlessTree::SetUp();
        path = static_cast<Path2D*>(tree.root()->add_child(std::make_unique<Path2D>("Path")));
        // A closed 100 x 100 square, clockwise on screen: 400 units long.
        for (Vec2 p : {Vec2{0, 0}, Vec2{100, 0}, Vec2{100, 100}, Vec2{0, 100}, Vec2{0, 0}})
            path->curve->add_point(p);
        follower = path->make_child<PathFollow2D>("Follower");
    }
    Path2D* path = nullptr;
    PathFollow2D* follower = nullptr;
};

TEST_P(SquareLoop, FollowerSitsAtTheFraction) {
    const FractionCase& c = GetParam();
    follower->set_unit_offset(c.unit_offset);
    EXPECT_NEAR(follower->position.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(follower->position.y, c.expected.y, 1e-3f);
    // Angles a whole turn apart are the same heading, so the difference is folded into -pi..pi
    // first: 3 pi / 2 and -pi / 2 compare as equal.
    EXPECT_NEAR(std::remainder(follower->rotation - c.expected_rotation, 2 * k_pi), 0.0f, 1e-4f);
}

// At a corner the outgoing edge gives the heading: 0.5 is 200 units, at (100, 100), already facing
// -x. Fractions outside 0..1 wrap, so 1.25 is 500 units and lands at 100, while -0.25 lands at
// 300. Exactly 1.0 does not wrap to the start: it keeps the last edge's upward heading.
INSTANTIATE_TEST_SUITE_P(
    Fractions, SquareLoop,
    ::testing::Values(FractionCase{0.0f, {0, 0}, 0.0f}, FractionCase{0.125f, {50, 0}, 0.0f},
                      FractionCase{0.3f, {100, 20}, k_pi / 2}, FractionCase{0.5f, {100, 100}, k_pi},
                      FractionCase{0.8f, {0, 80}, -k_pi / 2}, FractionCase{1.0f, {0, 0}, -k_pi / 2},
                      FractionCase{1.25f, {100, 0}, k_pi / 2}, FractionCase{-0.25f, {0, 100}, -k_pi / 2}),
    testsupport::CaseName{});

TEST_F(SquareLoop, LengthOffsetsAndClampingWithoutLoop) {
    EXPECT_FLOAT_EQ(path->curve->get_baked_length(), 400.0f);
    follower->set_offset(150.0f);
    EXPECT_FLOAT_EQ(follower->get_unit_offset(), 0.375f);
    // Without looping an offset is held within 0..400 instead of wrapping, so 450 stops at the end
    // and -10 at the start.
    follower->loop = false;
    follower->set_offset(450.0f);
    EXPECT_FLOAT_EQ(follower->get_offset(), 400.0f);
    follower->set_offset(-10.0f);
    EXPECT_FLOAT_EQ(follower->get_offset(), 0.0f);
}

TEST_F(SquareLoop, OffsetsAcrossAndAlongTheDirection) {
    follower->v_offset = -20.0f;  // towards the outside of a clockwise loop
    follower->h_offset = 5.0f;
    follower->set_unit_offset(0.125f);  // top edge, heading +x
    EXPECT_NEAR(follower->position.x, 55.0f, 1e-3f);
    EXPECT_NEAR(follower->position.y, -20.0f, 1e-3f);
    // With `rotate` off the two offsets apply along the plain x and y axes: (100, 50) becomes
    // (105, 30). Turned with the path, they would give (120, 55).
    follower->rotate = false;
    follower->set_unit_offset(0.375f);  // right edge
    EXPECT_NEAR(follower->position.x, 105.0f, 1e-3f);
    EXPECT_NEAR(follower->position.y, 30.0f, 1e-3f);
    EXPECT_NEAR(follower->rotation, 0.0f, 1e-6f) << "without turning the rotation is left alone";
}

TEST_F(SquareLoop, ScaledPathScalesWhatFollows) {
    path->scale = {2.0f, 3.0f};
    path->position = {10, 10};
    auto* child = follower->make_child<Node2D>("Carried");
    follower->set_unit_offset(0.5f);
    Vec2 g = child->get_global_position();
    // The follower is at (100, 100) in the path's space: 100 * 2 + 10 = 210 and 100 * 3 + 10 =
    // 310.
    EXPECT_NEAR(g.x, 210.0f, 1e-3f);
    EXPECT_NEAR(g.y, 310.0f, 1e-3f);
}

TEST(Curve, CubicHalfCircleIsMeasuredAlongItsArc) {
    // Two cubic pieces approximating a half circle of radius 100 (handle length 0.5523 r).
    Curve2D c;
    const float k = 55.23f;
    // Handles are relative to their point, incoming first and outgoing second. The empty ones at
    // both ends belong to no piece.
    c.add_point({-100, 0}, {}, {0, -k});
    c.add_point({0, -100}, {-k, 0}, {k, 0});
    c.add_point({100, 0}, {0, -k}, {});
    EXPECT_NEAR(c.get_baked_length(), k_pi * 100.0f, 0.5f);
    Vec2 top = c.interpolate_baked(c.get_baked_length() * 0.5f);
    EXPECT_NEAR(top.x, 0.0f, 0.5f);
    EXPECT_NEAR(top.y, -100.0f, 0.5f);
    Vec2 quarter = c.interpolate_baked(c.get_baked_length() * 0.25f);
    EXPECT_NEAR(quarter.length(), 100.0f, 0.5f) << "points stay on the circle";
    EXPECT_NEAR(quarter.x, -70.7f, 1.0f) << "a quarter of the length is a quarter of the arc";
}

TEST(Curve, EmptyAndSinglePointPathsAreHarmless) {
    Curve2D c;
    EXPECT_EQ(c.get_baked_length(), 0.0f);
    EXPECT_EQ(c.interpolate_baked(10.0f), Vec2{});
    c.add_point({5, 6});
    EXPECT_EQ(c.interpolate_baked(10.0f), (Vec2{5, 6}));
    // One point has no direction, so the tangent falls back to +x, which means no rotation.
    EXPECT_EQ(c.tangent_baked(0.0f), (Vec2{1, 0}));
}

}  // namespace
