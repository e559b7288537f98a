// The Van's projectiles: aim spreads by attack, ricochets, speed by screen width, self-destruct.

#include <cmath>

#include "support/case_names.hpp"
#include "van_fixture.hpp"

namespace vantest {
namespace {

/// A Van in the run with one attack's values, to form and fire projectiles by hand.
class ProjectileTest : public VanTest {
  protected:
    quorvel::VanFight* van_with(const std::string& type) {
        auto* van = add_van();
        for (const auto& [key, attack] : van->ATTACKS_LIST)
            if (key == type) {
                van->attack_type = key;
                van->accuracity = attack.Accuracity;
                van->underpants_speed = attack.Speed;
            }
        return van;
    }

    /// Forms one projectile at `at` and fires it as the `num`-th of its shot.
    quorvel::VanUnderpants* fire(quorvel::VanFight* van, engine::Vec2 at, int num) {
        auto* p = van->add(van->VanUnderpantsScene->spawn(num));
        p->set_global_position(at);
        p->shot(num, 3);
        return p;
    }
};

TEST_F(ProjectileTest, CommonShotsStrayAtMostAtanPointThreeEitherWay) {
    auto* van = van_with("1.Common");
    const engine::Vec2 body = van->get_body()->get_global_position();
    g->PLAYER_CORDINATES = {1500.0f, body.y};
    const float limit = std::atan(0.3f);
    int up = 0, down = 0;
    for (int i = 0; i < 300; ++i) {
        auto* p = fire(van, body + engine::Vec2{330.0f, 0.0f}, 0);
        const float off = p->velocity.angle();
        ASSERT_LE(std::fabs(off), limit + 1e-5f);
        ASSERT_NEAR(p->velocity.length(), 1.0f, 1e-5f);
        // Turned to fly waistband first.
        ASSERT_NEAR(engine::wrapf(p->rotation - off, -engine::k_pi, engine::k_pi), engine::k_pi / 2.0f,
                    1e-4f);
        (off < 0.0f ? up : down)++;
        p->queue_free();
    }
    EXPECT_GT(up, 100);
    EXPECT_GT(down, 100);
}

TEST_F(ProjectileTest, ShotgunShotsFanOut) {
    auto* van = van_with("3.Shotgun");
    const engine::Vec2 body = van->get_body()->get_global_position();
    g->PLAYER_CORDINATES = {1500.0f, body.y};
    const float limit = 0.34f;  // one minus the attack's accuracy
    float second_lowest = 1.0f, second_highest = -1.0f;
    for (int i = 0; i < 200; ++i) {
        for (int num = 0; num < 3; ++num) {
            auto* p = fire(van, {-100.0f, 300.0f}, num);
            // Headings are the body's aim plus the bend, scaled to unit length: tan of the angle is the bend.
            const float bend = std::tan(p->velocity.angle());
            if (num == 0) {
                ASSERT_LE(bend, -0.9f * limit + 1e-4f);
                ASSERT_GE(bend, -limit - 1e-4f);
            } else if (num == 2) {
                ASSERT_GE(bend, 0.9f * limit - 1e-4f);
                ASSERT_LE(bend, limit + 1e-4f);
            } else {
                ASSERT_LE(std::fabs(bend), 0.5f + 1e-4f);
                second_lowest = std::min(second_lowest, bend);
                second_highest = std::max(second_highest, bend);
            }
            p->queue_free();
        }
    }
    EXPECT_LT(second_lowest, -0.3f);
    EXPECT_GT(second_highest, 0.3f);
}

/// The Van's side and the way ricochets go.
class RicochetTest : public ProjectileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RicochetTest, RicochetsIgnoreThePlayerAndHeadAcrossTheArena) {
    const bool right = GetParam();
    g->JOYSTICK_ALIGN_X = right ? 1700.0 : 200.0;
    auto* van = van_with("2.Ricochet");
    // The player stands behind the Van; ricochets go the other way all the same.
    g->PLAYER_CORDINATES = {right ? 1900.0f : 20.0f, 100.0f};
    for (int i = 0; i < 200; ++i) {
        auto* p = fire(van, {960.0f, 540.0f}, i % 2);
        const engine::Vec2 v = p->velocity;
        ASSERT_EQ(v.x < 0.0f, right);
        const float slope = std::fabs(v.y / v.x);
        ASSERT_GE(slope, 0.5f / 0.8f - 1e-4f);
        ASSERT_LE(slope, 0.9f / 0.3f + 1e-4f);
        ASSERT_NEAR(v.length(), 1.0f, 1e-5f);
        p->queue_free();
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, RicochetTest, ::testing::Values(true, false), testsupport::CaseName{});

TEST_F(ProjectileTest, ARicochetBouncesInsideTheViewUntilItLeavesAtASide) {
    g->JOYSTICK_ALIGN_X = 1700.0;
    g->CAM_POS = {960.0f, 540.0f};
    g->CAM_ZOOM = {0.9f, 0.9f};
    auto* van = van_with("2.Ricochet");
    auto* p = fire(van, {1500.0f, 300.0f}, 0);
    auto life = p->life_token();
    const float top = 540.0f - 1080.0f * 0.9f / 2.0f, bottom = 540.0f + 1080.0f * 0.9f / 2.0f;
    float last_x = p->get_global_position().x;
    float last_vy = p->velocity.y;
    int bounces = 0;
    for (int i = 0; i < 60 * 5 && !life.expired(); ++i) {
        step();
        if (life.expired()) break;
        const engine::Vec2 at = p->get_global_position();
        ASSERT_GE(at.y, top - 1e-3f);
        ASSERT_LE(at.y, bottom + 1e-3f);
        ASSERT_LT(at.x, last_x);
        bounces += (p->velocity.y > 0.0f) != (last_vy > 0.0f);
        last_x = at.x;
        last_vy = p->velocity.y;
    }
    EXPECT_TRUE(life.expired()) << "it should have left past the left side";
    EXPECT_GE(bounces, 1);
}

/// A screen width and the distance a common projectile covers in a second.
struct SpeedCase {
    engine::Vec2 screen;
    float per_second;
};

class SpeedTest : public ProjectileTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, SpeedsScaleWithTheScreenWidth) {
    const SpeedCase c = GetParam();
    engine::Viewport::get().set_size(c.screen);
    g->SCREEN_SIZE = c.screen;
    auto* van = van_with("1.Common");
    const engine::Vec2 body = van->get_body()->get_global_position();
    g->PLAYER_CORDINATES = {body.x + 2000.0f, body.y};
    auto* p = fire(van, {0.0f, body.y}, 0);
    const engine::Vec2 from = p->get_global_position();
    step(60);
    EXPECT_NEAR(p->get_global_position().distance_to(from), c.per_second, c.per_second * 0.005f);
}

INSTANTIATE_TEST_SUITE_P(Screens, SpeedTest,
                         ::testing::Values(SpeedCase{{1920, 1080}, 1500.0f}, SpeedCase{{960, 540}, 750.0f}),
                         testsupport::CaseName{});

/// Where a shotgun projectile is fired from, and whether it ever shows.
struct UnseenCase {
    engine::Vec2 at;
    bool removed_at_three_seconds;
};

class SelfDestructTest : public ProjectileTest, public ::testing::WithParamInterface<UnseenCase> {};

TEST_P(SelfDestructTest, AFiredProjectileThatNeverShowsGoesAfterThreeSeconds) {
    const UnseenCase c = GetParam();
    auto* van = van_with("3.Shotgun");
    const engine::Vec2 body = van->get_body()->get_global_position();
    // Straight down from the body: the projectile keeps its x while it falls.
    g->PLAYER_CORDINATES = {body.x, 1000.0f};
    auto* p = fire(van, c.at, 2);
    auto life = p->life_token();
    step(60 * 3 - 6);
    ASSERT_FALSE(life.expired());
    step(10);
    EXPECT_EQ(life.expired(), c.removed_at_three_seconds);
}

INSTANTIATE_TEST_SUITE_P(Places, SelfDestructTest,
                         ::testing::Values(UnseenCase{{-100.0f, 100.0f}, true},
                                           UnseenCase{{500.0f, 100.0f}, false}),
                         testsupport::CaseName{});

TEST_F(ProjectileTest, AWaitingProjectileHasNoVelocityForTheDodgeCheck) {
    auto* van = van_with("1.Common");
    auto* p = van->add(van->VanUnderpantsScene->spawn(0));
    const quorvel::MovingHazard* hazard = p;
    EXPECT_EQ(hazard->get_velocity(), engine::Vec2{});
    EXPECT_NE(p->get_name().find("VanUnderpants"), std::string::npos);
    g->PLAYER_CORDINATES = {1500.0f, 432.0f};
    p->shot(0, 6);
    EXPECT_GT(hazard->get_velocity().length(), 0.0f);
}

}  // namespace
}  // namespace vantest
