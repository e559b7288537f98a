// The Van's place and body: its side, following the player, facing and mirroring, faces and shaking,
// the wheels' spin, the lunges' aim, clouds and tint.

#include <cmath>

#include "boss/van_face.hpp"
#include "boss/van_wheel.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/physics/path_2d.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "support/case_names.hpp"
#include "van_fixture.hpp"

namespace vantest {
namespace {

/// A joystick place and the side it puts the Van on.
struct SideCase {
    engine::Vec2 screen;
    // Compared with half the screen's width, and the exact middle still counts as left: on a 1920
    // wide screen 960 gives left and 961 gives right.
    double joystick_x;
    bool right;
};

class SideTest : public VanTest, public ::testing::WithParamInterface<SideCase> {};

// Checks the place, the curve's turn and then one volley that forms beyond the screen's edge. The
// side and the screen size are set before the Van is added, because its place is read straight
// after.
TEST_P(SideTest, TheVanStandsOnTheJoysticksSide) {
    const SideCase c = GetParam();
    engine::Viewport::get().set_size(c.screen);
    g->SCREEN_SIZE = c.screen;
    g->JOYSTICK_ALIGN_X = c.joystick_x;
    g->PLAYER_CORDINATES = c.screen * 0.5f;
    g->CAM_POS = c.screen * 0.5f;
    auto* van = add_van();
    // With a 1920 by 1080 screen the right side gives (1632, 432) and the left side (288, 432).
    const engine::Vec2 expected{c.screen.x * (c.right ? 0.85f : 0.15f), c.screen.y * 0.4f};
    EXPECT_NEAR(van->get_global_position().x, expected.x, 0.01f);
    EXPECT_NEAR(van->get_global_position().y, expected.y, 0.01f);
    EXPECT_NEAR(van->get_spawn_path()->rotation, c.right ? engine::k_pi : 0.0f, 1e-6f);
    // The common curve's middle lies in front of the Van on either side.
    van->get_spawn_location()->set_unit_offset(0.5f);
    const float ahead = van->get_spawn_location()->get_global_position().x - van->get_global_position().x;
    // On the right the Van looks toward smaller x, so the difference is negated there and one
    // limit serves both sides.
    EXPECT_GT(c.right ? -ahead : ahead, 100.0f);

    ASSERT_TRUE(arrive(van));
    // The attack number counts from 0, so 2 goes straight to the third attack, whose volleys hold
    // three projectiles, without playing the first two.
    van->attack_num = 2;
    van->set_new_attack_properties();
    // Projectiles are children of the Van, so a child count above its normal one means that a
    // volley has formed.
    ASSERT_TRUE(step_until([&] { return van->get_child_count() > van->normal_children_q; }, 60));
    int formed = 0;
    for (const auto& child : van->get_children())
        if (auto* p = dynamic_cast<quorvel::VanUnderpants*>(child.get())) {
            ++formed;
            // The volley forms 100 pixels beyond the edge on the Van's own side: at x 2020 or -100
            // on a 1920 wide screen.
            EXPECT_FLOAT_EQ(p->get_global_position().x, c.right ? c.screen.x + 100.0f : -100.0f);
            EXPECT_GE(p->get_global_position().y, 0.0f);
            EXPECT_LE(p->get_global_position().y, c.screen.y);
            // Out of sight itself, it shows its puff just inside the view's edge at its own height.
            const engine::Vec2 puff =
                p->get_node<engine::Particles2D>("SpawnParticles")->get_global_position();
            const float half = c.screen.x / 2.0f;
            // Measured inward from the edge on the Van's side, so a positive value is inside the
            // view. On the right of a 1920 wide screen the edge is 960 + 960 = 1920, and a puff at
            // 1870 would give 50.
            const float from_edge = c.right ? g->CAM_POS.x + half - puff.x : puff.x - (g->CAM_POS.x - half);
            EXPECT_GT(from_edge, 0.0f);
            EXPECT_LT(from_edge, 100.0f);
            EXPECT_FLOAT_EQ(puff.y, p->get_global_position().y);
        }
    // Without this count the loop would also pass if the new child were no projectile at all.
    EXPECT_EQ(formed, 3);
}

// The two small screens show that the middle is taken from the actual width: 600 is right on a 960
// wide screen, though it would be left on a 1920 wide one.
INSTANTIATE_TEST_SUITE_P(
    Sides, SideTest,
    ::testing::Values(SideCase{{1920, 1080}, -100.0, false}, SideCase{{1920, 1080}, 500.0, false},
                      SideCase{{1920, 1080}, 960.0, false}, SideCase{{1920, 1080}, 961.0, true},
                      SideCase{{1920, 1080}, 1700.0, true}, SideCase{{960, 540}, 600.0, true},
                      SideCase{{960, 540}, 400.0, false}),
    testsupport::CaseName{});

/// Where the player hovers and where the Van settles.
struct FollowCase {
    // May lie outside the 1080 high screen, as 2000 does, to push the Van against its limit.
    float player_y;
    // The player's height held between 10 and 90 percent of the screen: 108 and 972 of 1080.
    float settled_y;
};

class FollowTest : public VanTest, public ::testing::WithParamInterface<FollowCase> {};

// First the Van must ignore the player, then follow. The whole glide is watched as well as its
// end, so overshooting a limit on the way fails too.
TEST_P(FollowTest, TheVanGlidesToThePlayersHeightWithinTenPercentOfTheEdges) {
    const FollowCase c = GetParam();
    g->PLAYER_CORDINATES = {1500.0f, c.player_y};
    auto* van = add_van();
    ASSERT_TRUE(arrive(van));
    // Before the attacks the Van holds its place.
    step_seconds(2.0);
    // 432 is 0.4 of the screen's height, the place the Van was given on arrival, whatever the
    // player's height in this case.
    EXPECT_FLOAT_EQ(van->get_body()->get_global_position().y, 432.0f);

    van->set_new_attack_properties();
    // Both start beyond any real height, so the first frame replaces them.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 60 * 12; ++i) {
        step();
        const float y = van->get_body()->get_global_position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_NEAR(van->get_body()->get_global_position().y, c.settled_y, 1.0f);
    EXPECT_GE(lowest, 108.0f - 0.01f);
    EXPECT_LE(highest, 972.0f + 0.01f);
    // The spawn path rides along by the same steps.
    EXPECT_NEAR(van->get_spawn_path()->get_global_position().y - van->get_global_position().y,
                van->get_body()->position.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Heights, FollowTest,
                         ::testing::Values(FollowCase{0.0f, 108.0f}, FollowCase{540.0f, 540.0f},
                                           FollowCase{2000.0f, 972.0f}),
                         testsupport::CaseName{});

// The player starts at the Van's own height of 432, so the body has no reason to move until the
// player is sent lower. The gap to a formed projectile is then compared before and after the move.
TEST_F(VanTest, WaitingVolleysRideAlongWithTheVan) {
    g->PLAYER_CORDINATES = {1500.0f, 432.0f};
    auto* van = add_van();
    ASSERT_TRUE(arrive(van));
    van->set_new_attack_properties();
    ASSERT_TRUE(step_until([&] { return van->get_child_count() > van->normal_children_q; }, 60 * 4));
    quorvel::VanUnderpants* waiting = nullptr;
    // Keeps the last projectile found; any one of the volley would do, as none has been fired yet.
    for (const auto& child : van->get_children())
        if (auto* p = dynamic_cast<quorvel::VanUnderpants*>(child.get())) waiting = p;
    ASSERT_NE(waiting, nullptr);
    const float gap = waiting->get_global_position().y - van->get_body()->get_global_position().y;
    const float body_before = van->get_body()->get_global_position().y;
    g->PLAYER_CORDINATES = {1500.0f, 900.0f};
    // Forty frames are enough for the body to move well over 150 pixels, yet fewer than the 60 a
    // common volley waits before its first shot. The check that follows makes sure the projectile
    // is still waiting, since a fired one would no longer keep the gap.
    step(40);
    ASSERT_FALSE(waiting->is_shoted);
    EXPECT_GT(van->get_body()->get_global_position().y, body_before + 150.0f);
    // A projectile steps after the body within the same frame, so it trails it by a hair.
    EXPECT_NEAR(waiting->get_global_position().y - van->get_body()->get_global_position().y, gap, 6.0f);
}

// The rotation and the mirroring are separate: the flip depends only on which side of the body the
// player is, and happens at once, while the turn takes time.
TEST_F(VanTest, TheBodyFacesThePlayerAndIsNeverUpsideDown) {
    g->PLAYER_CORDINATES = {1500.0f, 432.0f};
    auto* van = add_van();
    auto* body = van->get_body();
    auto* face = body->get_node<quorvel::VanFace>("Face");
    auto* wheels = body->get_node<engine::Node2D>("Wheels");
    step();
    EXPECT_FLOAT_EQ(face->scale.y, 1.0f);
    EXPECT_FLOAT_EQ(wheels->scale.y, 1.0f);
    // The player is straight to the right at the same height, so the angle is zero.
    EXPECT_NEAR(body->rotation, 0.0f, 1e-3f);
    // The body's position is published for other code, and must be the same frame's value exactly.
    EXPECT_EQ(g->VAN_POS, body->get_global_position());

    // The face flips the moment the player crosses the body's x.
    g->PLAYER_CORDINATES = {body->get_global_position().x - 1.0f, 432.0f};
    step();
    // One pixel past the body's x is enough, long before the body itself has turned round.
    EXPECT_FLOAT_EQ(face->scale.y, -1.0f);
    EXPECT_FLOAT_EQ(wheels->scale.y, -1.0f);
    g->PLAYER_CORDINATES = {body->get_global_position().x + 1.0f, 432.0f};
    step();
    EXPECT_FLOAT_EQ(face->scale.y, 1.0f);

    // It swings round to face a player behind it, and the flip keeps it upright.
    g->PLAYER_CORDINATES = {0.0f, 432.0f};
    // Gives the slow turn time to finish; half a turn is the longest way it can have to go.
    step_seconds(4.0);
    // A half turn may come out as plus or minus pi depending on the way round, so the angle is
    // wrapped and its sign dropped.
    EXPECT_NEAR(std::fabs(engine::wrapf(body->rotation, -engine::k_pi, engine::k_pi)), engine::k_pi, 0.02f);
    EXPECT_FLOAT_EQ(face->scale.y, -1.0f);
    // Screen y grows downward, so up is a negative y. A half turn alone would send the local (0,
    // -1) to (0, 1), upside down; the mirrored scale turns it back to (0, -1).
    const engine::Vec2 up = face->get_global_transform().basis_xform({0.0f, -1.0f});
    EXPECT_LT(up.y, 0.0f);
}

// Panic and defeat share the animation named "defeat": panic holds its frame 0 and defeat its
// frame 1. Only defeat shakes the body.
TEST_F(VanTest, PanicPopsTheEyesWithoutShaking) {
    auto* van = add_van();
    ASSERT_TRUE(arrive(van));
    auto* face = van->get_body()->get_node<quorvel::VanFace>("Face");
    const engine::Vec2 rest = van->get_body()->position;
    van->change_skin("panic");
    EXPECT_EQ(face->get_animation(), "defeat");
    EXPECT_EQ(face->get_frame(), 0);
    EXPECT_TRUE(face->get_node<engine::Timer>("BlinkTimer")->is_stopped());
    for (int i = 0; i < 60 * 6; ++i) {
        step();
        ASSERT_EQ(face->get_frame(), 0) << "the face blinked after its eyes popped";
        // Exact equality is meant, since any shake offset at all would show here.
        ASSERT_EQ(van->get_body()->position, rest);
    }
    // The dialog pops the eyes once; asked again the face simply stays.
    van->change_skin("panic");
    EXPECT_EQ(face->get_frame(), 0);
    EXPECT_EQ(van->get_body()->position, rest);
}

// The resting place is read once, before any shaking. If a later showing took an already shaken
// position as its centre, the offsets would add up over the three rounds and could pass the 5
// pixel limit.
TEST_F(VanTest, DefeatShakesOnEveryShowingWithoutDrifting) {
    auto* van = add_van();
    ASSERT_TRUE(arrive(van));
    auto* face = van->get_body()->get_node<quorvel::VanFace>("Face");
    const engine::Vec2 rest = van->get_body()->position;
    van->change_skin("panic");
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(showing);
        van->change_skin("defeat");
        EXPECT_EQ(face->get_frame(), 1);
        EXPECT_FALSE(van->get_node<engine::Timer>("ShakingTimer")->is_stopped());
        int moved = 0;
        for (int i = 0; i < 90; ++i) {
            step();
            const engine::Vec2 off = van->get_body()->position - rest;
            ASSERT_LE(std::fabs(off.x), 5.0f);
            ASSERT_LE(std::fabs(off.y), 5.0f);
            // The comparison adds 1 for a frame away from rest and 0 for one at rest.
            moved += off != engine::Vec2{};
        }
        // More than half of the 90 frames must be off centre, so a single jolt does not count as
        // shaking.
        EXPECT_GT(moved, 45);
    }
    // Back to panic the shaking stops and the body rests where it was.
    van->change_skin("panic");
    step(10);
    EXPECT_EQ(van->get_body()->position, rest);
    EXPECT_EQ(face->get_frame(), 0);
}

// Follows one wheel between its resting speed of 0.05 and its lunge speed of 0.15, both in radians
// per frame.
TEST_F(VanTest, WheelsSpinUpDuringALungeAndDownAfterIt) {
    auto* van = add_van();
    ASSERT_TRUE(arrive(van));
    ASSERT_EQ(van->get_wheels().size(), 2u);
    // Turns on the resting spin that both ramps start from or return to.
    for (auto* wheel : van->get_wheels()) wheel->enable_last_attack_spin();
    auto* wheel = van->get_wheels().front();
    float before = wheel->rotation;
    step();
    EXPECT_NEAR(wheel->rotation - before, 0.05f, 1e-5f);

    wheel->encrease_last_attack_spin();
    // The speed grows by 0.005 a frame, so 19 frames give 0.05 + 0.095 = 0.145, just short of the
    // top; the next two reach it.
    step(19);
    EXPECT_LT(wheel->rotation_speed, 0.15);
    step(2);
    EXPECT_DOUBLE_EQ(wheel->rotation_speed, 0.15);
    // The ramp must stop at its limit and not run past it.
    step(30);
    EXPECT_DOUBLE_EQ(wheel->rotation_speed, 0.15);
    before = wheel->rotation;
    step();
    EXPECT_NEAR(wheel->rotation - before, 0.15f, 1e-5f);

    wheel->decrease_last_attack_spin();
    // Short enough that the ramp down is still under way when the next call turns it round.
    step(10);
    EXPECT_GT(wheel->rotation_speed, 0.05);
    // A ramp up asked for mid-way cancels the ramp down.
    wheel->encrease_last_attack_spin();
    step(30);
    EXPECT_DOUBLE_EQ(wheel->rotation_speed, 0.15);
    wheel->decrease_last_attack_spin();
    step(30);
    EXPECT_DOUBLE_EQ(wheel->rotation_speed, 0.05);
}

// The parameter seeds the random generator, so each case repeats its own draws for the lunges.
class LungeAimTest : public VanTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(LungeAimTest, LungesEndNearThePlayerAndTheFirstIsSlower) {
    engine::rng().seed(GetParam());
    // With the first dialog marked as seen the Van starts attacking by itself, so the timers that
    // begin and fire ordinary attacks are stopped below before the last attack is forced.
    g->WAS_VAN_FIRST_DIALOG_SHOWED = true;
    g->PLAYER_CORDINATES = {1000.0f, 500.0f};
    auto* van = add_van();
    ASSERT_TRUE(arrive(van));
    // Straight to the last attack: the spin-up ends.
    for (auto* t : {"TimeBeforeFirstAttack", "TimeBeforeShot"}) van->get_node<engine::Timer>(t)->stop();
    // Emitting the timeout by hand skips the attack table and the wait for the last projectile.
    van->get_node<engine::Timer>("LastAttackStartSpin")->timeout.emit();
    auto* tween = van->get_lunge_tween();
    for (int lunge = 1; lunge <= 3; ++lunge) {
        SCOPED_TRACE(lunge);
        ASSERT_TRUE(step_until([&] { return tween->is_active(); }, 60 * 3));
        int frames = 0;
        // The frame cap keeps a tween that never ends from hanging the test; the longest lunge
        // takes 5.4 seconds.
        while (tween->is_active() && frames < 60 * 10) {
            step();
            ++frames;
            // The ramp starts with the lunge: frame 1 gives 0.055, and from frame 20 on the speed
            // stays at 0.15.
            EXPECT_NEAR(van->get_wheels().front()->rotation_speed, std::min(0.15, 0.05 + 0.005 * frames),
                        1e-9)
                << frames;
        }
        const engine::Vec2 end = van->get_body()->get_global_position();
        // The aim strays from the player by up to 65 pixels sideways and half that in height; the
        // player stands still, so the target is known.
        EXPECT_LE(std::fabs(end.x - 1000.0f), 65.0f + 0.01f);
        EXPECT_LE(std::fabs(end.y - 500.0f), 32.5f + 0.01f);
        // The first lunge is stretched 1.8 times: 2 to 3 seconds become 3.6 to 5.4, or 216 to 324
        // frames instead of 120 to 180.
        if (lunge == 1) {
            EXPECT_GE(frames, 3.6 * 60 - 1);
            EXPECT_LE(frames, 5.4 * 60 + 1);
        } else {
            EXPECT_GE(frames, 2.0 * 60 - 1);
            EXPECT_LE(frames, 3.0 * 60 + 1);
        }
        // After a lunge the wheels slow back down.
        step(25);
        // The 25 frames cover the ramp down and still end within the one second pause, before the
        // next lunge can raise the speed again.
        EXPECT_DOUBLE_EQ(van->get_wheels().front()->rotation_speed, 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LungeAimTest, ::testing::Values(1u, 2u, 3u, 4u), testsupport::CaseName{});

/// A graphics level and the cloud densities it gives.
struct CloudCase {
    int level;
    int big;
    int small;
};

class CloudTest : public VanTest, public ::testing::WithParamInterface<CloudCase> {};

// The level is set before the Van is added, and the amounts are read with no extra frame. The
// particle scales are the same on every level.
TEST_P(CloudTest, CloudDensitiesFollowTheGraphicsLevel) {
    const CloudCase c = GetParam();
    g->GRAPHICS_LEVEL = c.level;
    auto* van = add_van();
    auto* big = van->get_node<engine::Particles2D>("SpawnParticles");
    auto* small = van->get_node<engine::Particles2D>("SpawnParticles2");
    EXPECT_EQ(big->get_amount(), c.big);
    EXPECT_EQ(small->get_amount(), c.small);
    EXPECT_FLOAT_EQ(big->scale_amount, 2.0f);
    EXPECT_FLOAT_EQ(small->scale_amount, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, CloudTest,
                         ::testing::Values(CloudCase{0, 30, 10}, CloudCase{1, 50, 20}, CloudCase{2, 80, 25}),
                         testsupport::CaseName{});

TEST_F(VanTest, TheSceneTakesTheBackgroundsTintOnlyWhileColoursChange) {
    g->BACKGROUND_COLORS = {0.9, 0.3, 0.2};
    auto* van = add_van();
    step();
    EXPECT_FLOAT_EQ(van->modulate.r, 0.9f);
    EXPECT_FLOAT_EQ(van->modulate.g, 0.3f);
    EXPECT_FLOAT_EQ(van->modulate.b, 0.2f);
    // Switched off before the colours change, so the next frame must already ignore the new ones.
    g->SHOULD_COLORS_CHANGE = false;
    g->BACKGROUND_COLORS = {1.0, 1.0, 1.0};
    step();
    // The last tint stays instead of going back to white; the old 0.3 and the new 1.0 are far
    // enough apart for one channel to tell.
    EXPECT_FLOAT_EQ(van->modulate.g, 0.3f);
}

// Shows that the flag alone decides whether the border is written, by moving the barrier with it
// on and off.
TEST_F(VanTest, TheBarrierWritesTheLeftBorderOnlyWhileItsSlideRuns) {
    auto* barrier = main->add(build_barrier());
    barrier->position = {300.0f, 0.0f};
    // The border is this marker's global x, so it is the sum of both positions: 300 + 20 = 320
    // here, and 470 once the barrier stands at 450.
    barrier->get_node<engine::Node2D>("LeftPos")->position = {20.0f, 500.0f};
    step();
    EXPECT_FALSE(barrier->is_visible());
    EXPECT_DOUBLE_EQ(g->LEFT_BORDER_POS_X, 0.0);
    barrier->tween_started = true;
    step();
    EXPECT_DOUBLE_EQ(g->LEFT_BORDER_POS_X, 320.0);
    barrier->position.x = 450.0f;
    step();
    EXPECT_DOUBLE_EQ(g->LEFT_BORDER_POS_X, 470.0);
    barrier->tween_started = false;
    // Would give a border of 30 if it were still written, so the 470 below proves that the old
    // value is kept.
    barrier->position.x = 10.0f;
    step();
    EXPECT_DOUBLE_EQ(g->LEFT_BORDER_POS_X, 470.0);
}

}  // namespace
}  // namespace vantest
