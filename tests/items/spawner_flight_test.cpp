// How items fly: bouncing in the camera's view, chasing, the magnet, rockets, golden crossings and tints.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/animation_player.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/animated_sprite.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "items/rocket_alert.hpp"
#include "items/underpants_spawner.hpp"
#include "items_fixture.hpp"

namespace items_test {
namespace {

using SpawnerFlightTest = ItemsTest;

// Gives the unsigned angle in radians, from 0 to pi, so it tells how far two headings differ but
// not to which side. Rounding can push the dot product of two unit vectors just past 1, where acos
// returns NaN; the clamp prevents that.
float angle_between(engine::Vec2 a, engine::Vec2 b) {
    return std::acos(std::clamp(a.normalized().dot(b.normalized()), -1.0f, 1.0f));
}

// One variant in a zoomed-in view: the play area, and whether it follows the camera every frame.
struct BounceCase {
    const char* type;
    const char* name;
    // Compared for equality with what happens one frame after a camera move: true demands the new
    // bounds by then, false demands that the old ones still stand.
    bool area_every_frame;
};

TEST_F(SpawnerFlightTest, ItemsBounceAndStayInsideAZoomedView) {
    const std::vector<BounceCase> cases = {
        {"Bonuses", "Magnet", true},
        {"Bombs", "Standard_Bomb", false},
        {"Underpants", "Random", false},
    };
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(c.name);
        g->CAM_POS = {960.0f, 540.0f};
        // Both axes shrink about the camera's centre: half the width is 960 * 0.8 = 768 and half
        // the height 540 * 0.8 = 432. That gives 960 - 768 = 192 to 1728 across and 108 to 972
        // down, the bounds expected below.
        g->CAM_ZOOM = {0.8f, 0.8f};
        g->CHARGED_UNDERPANTS_PROB = 0;
        build_scene();
        auto* s = spawn(c.type, c.name);
        EXPECT_FLOAT_EQ(s->min_x, 192.0f);
        EXPECT_FLOAT_EQ(s->max_x, 1728.0f);
        EXPECT_FLOAT_EQ(s->min_y, 108.0f);
        EXPECT_FLOAT_EQ(s->max_y, 972.0f);
        ASSERT_TRUE(step_until_live(s));
        // Heading out over the right edge: it turns back and is held on the edge.
        s->item->position = {1725.0f, 500.0f};
        // The item starts 3 pixels short of the edge at 1728 and heads straight for it. Three
        // frames leave time to cross, be put back on the edge and have the heading reversed.
        s->item_velocity = {1.0f, 0.0f};
        step(3);
        EXPECT_LT(s->item_velocity.x, 0.0f);
        EXPECT_LE(s->item->position.x, 1728.0f);
        // Seconds later it is still inside the view.
        for (int i = 0; i < 180; ++i) {
            step();
            const engine::Vec2 p = s->item->position;
            // An assertion rather than an expectation, so the first escape ends the test with its
            // frame and position instead of repeating for the rest of the 180 frames. The 1e-3
            // slack only covers float rounding on the edges.
            ASSERT_TRUE(p.x >= 192.0f - 1e-3f && p.x <= 1728.0f + 1e-3f && p.y >= 108.0f - 1e-3f &&
                        p.y <= 972.0f + 1e-3f)
                << "frame " << i << " at " << p.x << ", " << p.y;
            if (s->is_item_deleted) break;
        }
        // The camera moves: the plain spawner follows at once, the others at their next state check.
        clear_of_state_check(s);
        // The next frame must not hold a state check. If it did, the spawners that refresh their
        // area only at those checks would already have the new bounds, and the rows with false
        // would fail.
        g->CAM_POS = {400.0f, 540.0f};
        step();
        // The new right edge is 400 + 768 = 1168. Comparing two booleans checks both directions at
        // once: a spawner marked false must not have moved its edge yet.
        EXPECT_EQ(s->max_x == 400.0 + 768.0, c.area_every_frame);
        // One full check period plus a frame is sure to contain a state check wherever the period
        // stood, so by now each variant must have the new bounds.
        step(static_cast<int>(layout.state_check_period * 60) + 1);
        EXPECT_FLOAT_EQ(s->max_x, 1168.0f);
        step(2);
        // The view moved 560 pixels to the left, which can leave the item outside on the right. It
        // has to be brought back within two frames of the new bounds, not merely turned round.
        EXPECT_LE(s->item->position.x, 1168.0f + 1e-3f);
    }
}

TEST_F(SpawnerFlightTest, WaitingItemIsKeptInsideTheMovingView) {
    // A long spawn delay keeps the item in its waiting phase, which the assertion on
    // is_item_spawn_started confirms before the camera moves.
    g->BONUSES_MAX_SPAWN_TIME = 30;
    build_scene();
    auto* s = spawn("Bonuses", "Shield");
    step(2);
    ASSERT_FALSE(s->is_item_spawn_started);
    // The camera jumps up and to the left, so the right and bottom edges are the ones a stationary
    // item would overrun. With no zoom set here, they lie at -2000 + 960 = -1040 and -2000 + 540 =
    // -1460.
    g->CAM_POS = {-2000.0f, -2000.0f};
    step(2);
    EXPECT_LE(s->item->position.x, -2000.0f + 960.0f + 1e-3f);
    EXPECT_LE(s->item->position.y, -2000.0f + 540.0f + 1e-3f);
}

TEST_F(SpawnerFlightTest, NothingBouncesOrChasesAfterThePlayersDeath) {
    build_scene();
    auto* bomb = spawn("Bombs", "Chasing_Bomb");
    ASSERT_TRUE(step_until_live(bomb));
    // The player object and the global state each hold their own death flag, so both are set to
    // put the scene in one consistent state.
    player->is_player_dead = true;
    g->IS_PLAYER_DEAD = true;
    bomb->item->position = {1900.0f, 540.0f};
    bomb->item_velocity = {1.0f, 0.0f};
    step(20);
    // Exact equality covers both behaviours at once: a bounce would flip the sign of x, and a
    // chase would add a part pointing back at the player.
    EXPECT_EQ(bomb->item_velocity, (engine::Vec2{1.0f, 0.0f}));
    EXPECT_GT(bomb->item->position.x, 1920.0f) << "no clamping once the player is dead";
    // It leaves the screen before its life ends and goes without touching the counters.
    const int bombs = g->BOMBS_QUANTITY;
    // The spawner destroys itself during one of the coming steps, after which the raw pointer must
    // not be used. The token can still be asked whether the spawner exists.
    auto life = bomb->life_token();
    for (int i = 0; i < 120 && !life.expired(); ++i) step();
    EXPECT_TRUE(life.expired());
    // Leaving the screen after the death is reported as removed, yet the bomb count has to stay as
    // it was before the exit.
    EXPECT_EQ(g->BOMBS_QUANTITY, bombs);
    EXPECT_EQ(report_count("Chasing_Bomb", "removed"), 1);
}

TEST_F(SpawnerFlightTest, ChasingBombBendsTowardsThePlayerUntilTheBossFight) {
    build_scene();
    auto* s = spawn("Bombs", "Chasing_Bomb");
    g->PLAYER_CORDINATES = {960.0f, 540.0f};
    ASSERT_TRUE(step_until_live(s));
    EXPECT_FLOAT_EQ(s->item_velocity.length(), 1.0f);
    // Aim it away from the player and watch one frame's bend.
    s->item->position = {960.0f, 900.0f};
    // The player is straight above the bomb and the heading points right, so the pull is at a
    // right angle to it and one frame's bend shows up almost wholly in y.
    s->item_velocity = {1.0f, 0.0f};
    step();
    const engine::Vec2 to_player = (g->PLAYER_CORDINATES - s->item->position).normalized();
    // The bend adds the unit direction to the player times 2.9 / 60, about 0.048, and then
    // restores unit length, giving roughly (0.999, -0.048). The direction is taken here from the
    // position after the step, so the tolerance leaves room for one frame of travel.
    const engine::Vec2 expected = (engine::Vec2{1.0f, 0.0f} + to_player * (2.9f / 60.0f)).normalized();
    EXPECT_NEAR(s->item_velocity.x, expected.x, 2e-3f);
    EXPECT_NEAR(s->item_velocity.y, expected.y, 2e-3f);
    EXPECT_FLOAT_EQ(s->item_velocity.length(), 1.0f);
    // Over a second it turns a long way round.
    const float before = angle_between(s->item_velocity, g->PLAYER_CORDINATES - s->item->position);
    step(30);
    EXPECT_LT(angle_between(s->item_velocity, g->PLAYER_CORDINATES - s->item->position), before);
    // The boss fight and the player's death stop the bending; the heading keeps its length.
    for (bool van : {true, false}) {
        SCOPED_TRACE(van ? "boss fight" : "player dead");
        // A state check during the boss fight removes bombs, and deletion zeroes the heading.
        // Keeping the next frame away from a check means the result shows the chase stopping and
        // not a deletion.
        clear_of_state_check(s);
        g->VAN_FIGHT_STARTED = van;
        g->IS_PLAYER_DEAD = !van;
        s->item->position = {500.0f, 540.0f};
        s->item_velocity = {0.0f, 1.0f};
        step();
        // The player is level with the bomb on its right, so a single frame of bending would give
        // x about 0.048, far above this tolerance.
        EXPECT_NEAR(s->item_velocity.x, 0.0f, 1e-6f);
        EXPECT_NEAR(s->item_velocity.y, 1.0f, 1e-6f);
        ASSERT_FALSE(s->is_item_deleted);
    }
}

TEST_F(SpawnerFlightTest, RocketsTurnNoseFirstAndBombsSpin) {
    build_scene();
    auto* rocket = spawn("Bombs", "Chasing_Bomb");
    auto* bomb = spawn("Bombs", "Standard_Bomb");
    ASSERT_TRUE(step_until_live(rocket));
    ASSERT_TRUE(step_until_live(bomb));
    bomb->item->position = {960.0f, 540.0f};
    step(2);
    // The rocket's rotation is its heading plus half a turn, which means its unrotated picture
    // leads with the left side. The remainder folds the difference into -pi to pi, so whole extra
    // turns do not count as an error.
    EXPECT_NEAR(std::remainder(rocket->item->rotation - (rocket->item_velocity.angle() + engine::k_pi),
                               2 * engine::k_pi),
                0.0f, 1e-4f);
    // The sign of the heading's x picks the direction of spin: moving right adds
    // item_rotation_speed to the rotation each frame, moving left subtracts it. The bomb was put
    // in the middle of the screen so that no bounce flips the sign in between.
    bomb->item_velocity = {1.0f, 0.0f};
    float r0 = bomb->item->rotation;
    step();
    EXPECT_NEAR(bomb->item->rotation - r0, bomb->item_rotation_speed, 1e-5);
    bomb->item_velocity = {-1.0f, 0.0f};
    r0 = bomb->item->rotation;
    step();
    EXPECT_NEAR(bomb->item->rotation - r0, -bomb->item_rotation_speed, 1e-5);
    EXPECT_LE(bomb->item_rotation_speed, 0.125);
}

// The magnet's pull on each kind: bonuses and seen underpants turn and speed up, bombs do not.
struct MagnetCase {
    const char* type;
    const char* name;
    // True expects the heading to swing to the player and the speed to triple; false expects the
    // speed to stay at its original value.
    bool pulled;
};

TEST_F(SpawnerFlightTest, ActiveMagnetPullsBonusesAndUnderpantsButNotBombs) {
    const std::vector<MagnetCase> cases = {
        {"Bonuses", "X2", true},
        {"Underpants", "Random", true},
        {"Bombs", "Standard_Bomb", false},
        {"Bombs", "Chasing_Bomb", false},
    };
    for (const MagnetCase& c : cases) {
        SCOPED_TRACE(c.name);
        g->CHARGED_UNDERPANTS_PROB = 0;
        build_scene();
        auto* s = spawn(c.type, c.name);
        ASSERT_TRUE(step_until_live(s));
        s->item->position = {300.0f, 300.0f};
        s->item_velocity = {-1.0f, 0.0f};
        // The player lies down and to the right, at about 23 degrees, while the item heads left.
        // The pull therefore has to turn it through some 157 degrees, or 2.75 radians, in eight
        // frames to get under the 0.3 allowed.
        g->PLAYER_CORDINATES = {1500.0f, 800.0f};
        player->is_magnet_active = true;
        step(8);
        const engine::Vec2 to_player = g->PLAYER_CORDINATES - s->item->position;
        if (c.pulled) {
            EXPECT_LT(angle_between(s->item_velocity, to_player), 0.3f);
            EXPECT_DOUBLE_EQ(s->item_speed, 3.0 * s->orig_item_speed);
        } else {
            EXPECT_DOUBLE_EQ(s->item_speed, s->orig_item_speed);
            // A chasing bomb steers towards the player without any magnet, so its angle says
            // nothing about the pull; only its speed is checked. A standard bomb has no steering
            // of its own and must still be pointing well away.
            if (std::string(c.name) == "Standard_Bomb") {
                EXPECT_GT(angle_between(s->item_velocity, to_player), 1.0f);
            }
        }
        player->is_magnet_active = false;
        // The triple speed lasts only while the magnet is active: one frame after it goes off the
        // original value is back, with nothing left over.
        step();
        EXPECT_DOUBLE_EQ(s->item_speed, s->orig_item_speed);
    }
}

TEST_F(SpawnerFlightTest, InsideTheMagnetAreaTheItemSpeedsUpWithDistance) {
    build_scene();
    auto* s = spawn("Bonuses", "Magnet");
    ASSERT_TRUE(step_until_live(s));
    // The very wide view keeps the edges far from the item, so no bounce or clamp can alter the
    // velocity being measured.
    g->CAM_ZOOM = {10.0f, 10.0f};
    s->item->position = {100.0f, 540.0f};
    // Starting at rest leaves the pull as the only source of velocity. The player is 960 pixels to
    // the right, so the gain must be along positive x.
    s->item_velocity = {0.0f, 0.0f};
    g->PLAYER_CORDINATES = {1060.0f, 540.0f};
    // Set by hand, which puts the item in the magnet state without needing an overlap of shapes.
    s->is_item_in_magnet = true;
    step();
    // An ordinary heading has length 1, so a value above 10 can only come from a pull that is not
    // normalised.
    EXPECT_GT(s->item_velocity.x, 10.0f)
        << "the pull grows with the distance and is not brought to unit length";
}

TEST_F(SpawnerFlightTest, UnderpantsVeerInArcsAndRestTheirWings) {
    g->CHARGED_UNDERPANTS_PROB = 0;
    build_scene();
    auto* s = spawn("Underpants", "Random");
    ASSERT_TRUE(step_until_live(s));
    EXPECT_FALSE(s->get_veer_timer()->is_stopped());
    EXPECT_FALSE(s->get_ving_timer()->is_stopped());
    int veers = 0, rests = 0;
    engine::Vec2 last_veer = s->item_veer_velocity;
    for (int i = 0; i < 600; ++i) {
        step();
        // A veer is counted only when its value changes, as the same one stays in force over many
        // frames. Its bounds are checked once for each new value.
        if (!(s->item_veer_velocity == last_veer)) {
            ++veers;
            last_veer = s->item_veer_velocity;
            const float v = std::fabs(last_veer.x);
            EXPECT_GE(v, 0.003f);
            EXPECT_LE(v, 0.03f);
            // One random amount feeds both axes with opposite signs, so checking the size of x
            // covers y as well.
            EXPECT_FLOAT_EQ(last_veer.x, -last_veer.y);
        }
        if (!s->should_animate) {
            ++rests;
            // While the wings rest, the animation must be held on its first frame and not on
            // whichever one it had reached.
            EXPECT_EQ(s->item_sprite->get_frame(), 0);
        }
        // The veer is added to the heading over and over, so without bringing it back to unit
        // length the item would gain or lose speed as it curves.
        EXPECT_NEAR(s->item_velocity.length(), 1.0f, 1e-4f);
        // Underpants lead with the top of their picture: a heading to the right, angle 0, shows as
        // a quarter turn. The remainder again ignores whole turns.
        EXPECT_NEAR(std::remainder(s->item->rotation - (s->item_velocity.angle() + engine::k_pi / 2),
                                   2 * engine::k_pi),
                    0.0f, 1e-4f);
    }
    EXPECT_GE(veers, 3);
    EXPECT_GT(rests, 0);
}

TEST_F(SpawnerFlightTest, RushRocketCrossesWithoutBouncingAndReportsOnce) {
    // The entry edge can differ from spawn to spawn, so several rounds are run and each check
    // below has to hold for whichever edge came up.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        build_scene();
        g->CAM_ZOOM = {0.8f, 0.8f};
        auto* s = spawn("Bombs", "Rush_Rocket");
        const engine::Vec2 start = s->item->position;
        // The entry points lie 300 pixels outside the full 1920 by 1080 screen: 1920 + 300 = 2220
        // and 1080 + 300 = 1380. The 0.8 zoom does not draw them in, unlike the bounds for
        // bouncing items.
        EXPECT_TRUE(start.x == -300.0f || start.y == -300.0f || start.x == 2220.0f || start.y == 1380.0f);
        // The marker stands on the edge where the rocket comes in.
        auto* alert = main->get_node<quorvel::RocketAlert>("GUI/RocketAlert");
        ASSERT_NE(alert, nullptr);
        // Clamping the start to the screen gives the nearest edge point: a rocket starting at
        // (-300, 400) has its marker at (0, 400).
        EXPECT_FLOAT_EQ(alert->position.x, std::clamp(start.x, 0.0f, 1920.0f));
        EXPECT_FLOAT_EQ(alert->position.y, std::clamp(start.y, 0.0f, 1080.0f));
        // A start height strictly within the screen means that the rocket enters from the left or
        // right, where the marker is turned by 90 degrees.
        const bool side = start.y > 0.0f && start.y < 1080.0f;
        EXPECT_FLOAT_EQ(alert->rotation, side ? engine::deg2rad(90.0f) : 0.0f);
        auto life = s->life_token();
        engine::Vec2 last = start;
        int frames = 0;
        while (!life.expired() && frames < 60 * 10) {
            // Recorded before the step, because the step may destroy the spawner and with it the
            // item whose position is read.
            last = s->item->position;
            step();
            ++frames;
        }
        ASSERT_TRUE(life.expired());
        EXPECT_EQ(main->rush_rockets_deleted, 1);
        // It went straight across and out beyond the far edge's margin.
        const bool out =
            last.x > 1920.0f + 300.0f || last.x < -300.0f || last.y > 1080.0f + 300.0f || last.y < -300.0f;
        EXPECT_TRUE(out) << last.x << ", " << last.y;
        // Almost straight: the sideways drift stays within the entry's small jitter.
        const engine::Vec2 moved = last - start;
        const bool vertical = std::fabs(moved.y) > std::fabs(moved.x);
        // The drift may be 5.1 percent of the main travel plus one pixel. On a sideways crossing
        // of 1920 + 600 = 2520 pixels that allows about 130 pixels up or down.
        EXPECT_LE(vertical ? std::fabs(moved.x) : std::fabs(moved.y),
                  0.051f * (vertical ? std::fabs(moved.y) : std::fabs(moved.x)) + 1.0f);
        // The report is not reset between rounds, so removals add up here, while the count on main
        // starts again with each new scene.
        EXPECT_EQ(report_count("Rush_Rocket", "removed"), round + 1);
        // The marker blinked and took itself away; the catalogue's own marker stays for the next rocket.
        EXPECT_EQ(main->get_node_or_null("GUI/RocketAlert"), nullptr);
        EXPECT_NE(item_catalogue->get_node_or_null("RocketAlert"), nullptr);
    }
}

TEST_F(SpawnerFlightTest, RushRocketThatBurstsCountsForTheRushOnlyWhileThePlayerLives) {
    build_scene();
    auto* burst = spawn("Bombs", "Rush_Rocket");
    ASSERT_TRUE(step_until_live(burst));
    burst->delete_item(true, false);  // it hit the player during the flex effect
    // The second call has to be ignored; otherwise the rush would count this rocket twice.
    burst->delete_item(true, false);
    EXPECT_FALSE(burst->get_trail_particles()->visible);
    step(60 * 3 + 2);
    EXPECT_EQ(main->rush_rockets_deleted, 1);

    auto* fatal = spawn("Bombs", "Rush_Rocket");
    ASSERT_TRUE(step_until_live(fatal));
    fatal->delete_item(true, false);
    // The flag is set after the deletion and before the wait, so the count has to depend on the
    // player's state later on, not at the moment of the burst. The total stays at the 1 from the
    // first rocket.
    player->is_player_dead = true;  // it killed the player
    step(60 * 3 + 2);
    EXPECT_EQ(main->rush_rockets_deleted, 1);
}

TEST_F(SpawnerFlightTest, GoldenUnderpantsCrossTheScreenAndLeaveWithTheirCount) {
    g->GAME_MODE = "GOLDEN";
    g->CHARGED_UNDERPANTS_PROB = 100;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        build_scene();
        // Set to one so that the golden item's departure brings it to exactly zero; a missed or
        // repeated decrement would show.
        g->UNDERPANTS_QUANTITY = 1;
        g->TOTAL_UNDERPANTS = 0;
        auto* s = dynamic_cast<quorvel::UnderpantsSpawner*>(spawn("Underpants", "Random"));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->item_name, "Charged_Underpants");
        EXPECT_EQ(s->z_index, -3);
        const engine::Vec2 start = s->item->position;
        const int dir = s->rush_dir;
        // Indexed by rush_dir: 0 enters from the top, 1 from the left, 2 from the bottom and 3
        // from the right. Only the coordinate across the entry edge is used, and the zeros are
        // fillers. The margin is 300 pixels at the top and left but 100 at the bottom and right.
        const engine::Vec2 expected_side[] = {{0, -300}, {-300, 0}, {0, 1180}, {2020, 0}};
        if (dir == 0 || dir == 2) {
            EXPECT_FLOAT_EQ(start.y, expected_side[dir].y);
            // Entries from the top or bottom keep a tenth of the width free at each side, so x
            // lies between 192 and 1728.
            EXPECT_GE(start.x, 0.1f * 1920.0f);
            EXPECT_LE(start.x, 0.9f * 1920.0f);
        } else {
            EXPECT_FLOAT_EQ(start.x, expected_side[dir].x);
        }
        auto* alert = main->get_node<quorvel::RocketAlert>("GUI/RocketAlert");
        ASSERT_NE(alert, nullptr);
        ASSERT_NE(alert->get_animation_player(), nullptr);
        EXPECT_EQ(alert->get_animation_player()->current_animation(), "ChargedBlinking");

        auto life = s->life_token();
        bool entered = false;
        int frames = 0;
        while (!life.expired() && frames < 60 * 6) {
            step();
            ++frames;
            // The order of the operands matters: once entry has been seen, the spawner is no
            // longer read, and the step that ends its life leaves the pointer dangling.
            entered = entered || s->is_entered;
        }
        ASSERT_TRUE(life.expired()) << "it leaves through the far edge";
        EXPECT_TRUE(entered);
        EXPECT_EQ(g->UNDERPANTS_QUANTITY, 0);
        // Leaving lowers the number on the field but adds nothing to the total, since the player
        // did not catch it.
        EXPECT_EQ(g->TOTAL_UNDERPANTS, 0);
        EXPECT_EQ(report_count("Charged_Underpants", "removed"), 1);
        engine::Report::get().reset();
    }
}

TEST_F(SpawnerFlightTest, GoldenUnderpantsFromTheTopLeaveThroughTheBottom) {
    g->GAME_MODE = "GOLDEN";
    g->CHARGED_UNDERPANTS_PROB = 100;
    g->CHARGED_UNDERPANTS_SPEED_MULT = 1.8;
    int checked = 0;
    // The entry side is not chosen by the test, so scenes are rebuilt until two items have come
    // from the top, with 40 tries at most. The check on the counter after the loop stops the test
    // from passing without having looked at one.
    for (int round = 0; round < 40 && checked < 2; ++round) {
        build_scene();
        auto* s = spawn("Underpants", "Random");
        if (s->rush_dir != 0) continue;
        ++checked;
        // The vertical crossing is slowed so that it takes as long as a sideways one.
        const double full = s->orig_item_speed / (1080.0 / 1920.0);
        EXPECT_GE(full, 1200.0 * g->CHARGED_UNDERPANTS_SPEED_MULT - 30.0 - 1e-6);
        auto life = s->life_token();
        engine::Vec2 last = s->item->position;
        for (int i = 0; i < 60 * 6 && !life.expired(); ++i) {
            last = s->item->position;
            step();
        }
        ASSERT_TRUE(life.expired());
        // This is the last position seen before the step that removed the spawner, so it is
        // compared with a height near the bottom edge and not with one beyond it.
        EXPECT_GT(last.y, 1000.0f);
    }
    EXPECT_EQ(checked, 2);
}

TEST_F(SpawnerFlightTest, SpriteTintFollowsTheBackgroundAndTheFlexEffect) {
    g->CHARGED_UNDERPANTS_PROB = 0;
    build_scene();
    auto* bonus = spawn("Bonuses", "X2");
    auto* underpants = spawn("Underpants", "Random");
    auto* bomb = spawn("Bombs", "Standard_Bomb");
    g->BACKGROUND_COLORS = {0.5, 0.6, 0.7};
    ASSERT_TRUE(step_until_live(bonus));
    ASSERT_TRUE(step_until_live(bomb));
    for (auto* s : {bonus, underpants, bomb}) {
        EXPECT_FLOAT_EQ(s->item_sprite->modulate.r, 0.5f) << s->item_name;
        EXPECT_FLOAT_EQ(s->item_sprite->modulate.b, 0.7f) << s->item_name;
    }
    // A steady heading for the underpants, so their after-images can be checked against it.
    underpants->get_veer_timer()->stop();
    underpants->should_gen_new_veer = false;
    underpants->item_veer_velocity = {};
    underpants->item->position = {960.0f, 540.0f};
    // This heading has unit length and an angle of about 53 degrees, so the after-images should be
    // turned by about 53 + 90 = 143 degrees.
    underpants->item_velocity = {0.6f, 0.8f};
    // The white phase: the items darken with the overlay, bonuses turn plain white.
    g->FLEX_EFFECT_STARTED = true;
    g->FLEX_EFFECT_COLORED_WHITE = true;
    g->SHOULD_COLORS_CHANGE = false;
    g->WHITE_BACKGROUND_VISIBILLITY = 0.75;
    // The bomb takes its new tint only at a state check, so the wait spans a full period. Darkened
    // items then have a brightness of 1 - 0.75 = 0.25.
    step(static_cast<int>(layout.state_check_period * 60) + 2);
    EXPECT_FLOAT_EQ(bonus->item_sprite->modulate.r, 1.0f);
    EXPECT_NEAR(underpants->item_sprite->modulate.r, 0.25f, 1e-6f);
    EXPECT_NEAR(bomb->item_sprite->modulate.g, 0.25f, 1e-6f) << "the bomb spawner tints at its state checks";
    EXPECT_EQ(bomb->get_bomb_lights()->get_animation(), "flex_effect");
    // The phantom trail runs during the white phase and stops after it.
    EXPECT_TRUE(underpants->get_trail_particles()->emitting);
    EXPECT_TRUE(underpants->are_underpants_phantom_particles_enabled);
    // Each after-image is turned the way the underpants were when it was left.
    const float turn = engine::rad2deg(underpants->item_velocity.angle()) + 90.0f;
    EXPECT_NEAR(std::remainder(underpants->get_trail_particles()->angle - turn, 360.0f), 0.0f, 1e-3f);
    // The overlay's visibility is deliberately left at 0.75. The underpants must still return to
    // the background's 0.5, which shows that the overlay darkens them only during the white phase.
    g->FLEX_EFFECT_COLORED_WHITE = false;
    g->SHOULD_COLORS_CHANGE = true;
    step(static_cast<int>(layout.state_check_period * 60) + 2);
    EXPECT_FALSE(underpants->get_trail_particles()->emitting);
    EXPECT_EQ(bomb->get_bomb_lights()->get_animation(), "default");
    EXPECT_FLOAT_EQ(underpants->item_sprite->modulate.r, 0.5f);
}

TEST_F(SpawnerFlightTest, ChargedUnderpantsKeepTheirColourOutsideTheFlexEffect) {
    g->CHARGED_UNDERPANTS_PROB = 100;
    build_scene();
    auto* s = spawn("Underpants", "Random");
    g->BACKGROUND_COLORS = {0.3, 0.3, 0.3};
    ASSERT_TRUE(step_until_live(s));
    step(3);
    // The background has been at 0.3 for several frames, so a value of 1 shows that the charged
    // item ignores it until the flex effect starts.
    EXPECT_FLOAT_EQ(s->item_sprite->modulate.r, 1.0f);
    g->FLEX_EFFECT_STARTED = true;
    step();
    EXPECT_FLOAT_EQ(s->item_sprite->modulate.r, 0.3f);
}

TEST_F(SpawnerFlightTest, ParticleCloudsGreyOutWithTheWhitePhaseAndComeBack) {
    build_scene();
    auto* s = spawn("Bonuses", "Shield");
    ASSERT_TRUE(step_until_live(s));
    // The flex effect is on before its white phase: the grey level starts from full brightness.
    g->FLEX_EFFECT_STARTED = true;
    g->WHITE_BACKGROUND_VISIBILLITY = 0.0;
    step();
    EXPECT_DOUBLE_EQ(s->item_brightness, 1.0);
    g->FLEX_EFFECT_COLORED_WHITE = true;
    // The grey level is one minus the overlay's visibility, here 1 - 0.4 = 0.6. The flag for the
    // flex particles must stay off until the overlay is fully opaque.
    g->WHITE_BACKGROUND_VISIBILLITY = 0.4;
    step(2);
    EXPECT_NEAR(s->get_death_particles()->modulate.r, 0.6f, 1e-6f);
    EXPECT_FALSE(s->are_flex_particles_enabled);
    g->WHITE_BACKGROUND_VISIBILLITY = 1.0;
    step(2);
    EXPECT_TRUE(s->are_flex_particles_enabled);
    EXPECT_NEAR(s->get_spawn_end_particles()->modulate.r, 0.0f, 1e-6f);
    // The white phase ends and the overlay fades: the clouds brighten back and stay there.
    g->FLEX_EFFECT_COLORED_WHITE = false;
    // The fade back uses the same formula although the white phase is over, so half visibility
    // gives 0.5. Only at zero visibility is the return complete and are_flex_particles_disabled
    // expected.
    g->WHITE_BACKGROUND_VISIBILLITY = 0.5;
    step(2);
    EXPECT_NEAR(s->get_spawn_particles()->modulate.r, 0.5f, 1e-6f);
    g->WHITE_BACKGROUND_VISIBILLITY = 0.0;
    step(2);
    EXPECT_TRUE(s->are_flex_particles_disabled);
    EXPECT_NEAR(s->get_death_particles()->modulate.r, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace items_test
