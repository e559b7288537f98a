// An item's life in its spawner: materialising, going live, deletion, expiry, counters and clean-ups.

#include <string>
#include <vector>

#include "engine/core/timer.hpp"
#include "engine/draw/animated_sprite.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "items_fixture.hpp"

namespace items_test {
namespace {

using SpawnerLifeTest = ItemsTest;

// A request lacking its type, its name or both must build nothing. The spawner then has a null
// item, so later steps and deletions have to return without touching it, the counters or the
// report.
TEST_F(SpawnerLifeTest, EmptyRequestLeavesTheSpawnerIdle) {
    for (const auto& [type, name] :
         std::vector<std::pair<std::string, std::string>>{{"", "Random"}, {"Bonuses", ""}, {"", ""}}) {
        auto* s = spawn(type, name);
        step(30);
        EXPECT_FALSE(s->is_item_created);
        EXPECT_EQ(s->item, nullptr);
        // There is no item to delete, so the call must not even mark the spawner as deleted.
        s->delete_item(true, true);
        EXPECT_FALSE(s->is_item_deleted);
    }
    EXPECT_EQ(g->UNDERPANTS_QUANTITY, 0);
    EXPECT_EQ(g->BONUSES_QUANTITY, 0);
    EXPECT_EQ(g->BOMBS_QUANTITY, 0);
    EXPECT_TRUE(engine::Report::get().items().empty());
}

TEST_F(SpawnerLifeTest, ItemMaterialisesThenGoesLive) {
    auto* s = spawn("Bonuses", "Magnet");
    ASSERT_TRUE(s->is_item_created);
    EXPECT_EQ(s->item_name, "Magnet");
    EXPECT_FALSE(s->item->visible);
    EXPECT_EQ(s->item->scale, (engine::Vec2{0.0f, 0.0f}));
    // The delay is chosen at creation, so the test reads it from the record and derives its frame
    // counts from it.
    const double delay = s->get_record().Spawn_Delay_Time;
    EXPECT_GE(delay, 4.0);
    EXPECT_EQ(report_count("Magnet", "created"), 1);

    // Still waiting just before the delay ends.
    step(static_cast<int>(delay * 60) - 2);
    EXPECT_FALSE(s->is_item_spawn_started);
    step(3);
    ASSERT_TRUE(s->is_item_spawn_started);
    EXPECT_TRUE(s->item->visible);
    EXPECT_FALSE(s->item_sprite->visible) << "only the spawn cloud shows at first";
    EXPECT_TRUE(s->get_spawn_particles()->emitting);

    // At 85 % of the spawn phase the sprite shows and grows.
    step(static_cast<int>(1.5 * 0.85 * 60) + 1);
    EXPECT_TRUE(s->item_sprite->visible);
    EXPECT_FALSE(s->is_item_spawned);
    // The remaining 15 percent is 13.5 frames, cut to 13 plus 2. Together with the 77 before, that
    // makes 92 frames, just past the 90 of the whole phase.
    step(static_cast<int>(1.5 * 0.15 * 60) + 2);
    ASSERT_TRUE(s->is_item_spawned);
    EXPECT_NEAR(s->item->scale.x, 0.2f, 1e-4);
    EXPECT_FALSE(s->get_spawn_particles()->emitting);
    EXPECT_TRUE(s->get_spawn_end_particles()->emitting) << "the spawn-end burst fires";
    // The collision shape has to be on by the time the item is live, since it is what lets the
    // player touch it.
    EXPECT_FALSE(s->get_item_shape()->is_disabled());
    EXPECT_NEAR(s->get_live_timer()->time_left(), 4.0, 0.1);
}

TEST_F(SpawnerLifeTest, LiveItemMovesAlongItsHeadingAtItsSpeed) {
    auto* s = spawn("Bombs", "Standard_Bomb");
    ASSERT_TRUE(step_until_live(s));
    // With the magnet off and the view very wide, the heading and speed are the only things that
    // move the bomb.
    player->is_magnet_active = false;
    g->CAM_ZOOM = {10.0f, 10.0f};  // a wide view, so nothing bounces
    s->item->position = {900.0f, 500.0f};
    s->item_velocity = {1.0f, 0.0f};
    step(60);
    // Sixty frames are one second and the heading has unit length, so the distance covered equals
    // the speed in pixels per second. One pixel of slack covers the adding up of frame times.
    EXPECT_NEAR(s->item->position.x, 900.0f + s->item_speed, 1.0f);
    EXPECT_NEAR(s->item->position.y, 500.0f, 1e-3f);
    EXPECT_GE(s->orig_item_speed, 470.0);
    EXPECT_LE(s->orig_item_speed, 530.0);
}

// Counters after deleting one item of a kind, with and without points.
struct CounterCase {
    const char* type;
    const char* name;
    bool points;
    // Expected values after starting from zero, so -1 means that the number on the field fell by
    // one. The totals rise only for what the player gained by catching or dodging.
    int underpants, total_underpants, bonuses, total_x2, bombs, total_bombs, rockets, total_rockets;
};

TEST_F(SpawnerLifeTest, DeletionCountsOnceAndByKind) {
    const std::vector<CounterCase> cases = {
        {"Underpants", "Standard_Underpants", false, -1, 1, 0, 0, 0, 0, 0, 0},
        {"Bonuses", "X2", false, 0, 0, -1, 1, 0, 0, 0, 0},
        {"Bonuses", "Shield", false, 0, 0, -1, 0, 0, 0, 0, 0},
        {"Bombs", "Standard_Bomb", false, 0, 0, 0, 0, -1, 0, 0, 0},
        {"Bombs", "Standard_Bomb", true, 0, 0, 0, 0, -1, 1, 0, 0},
        {"Bombs", "Invasion_Bomb", true, 0, 0, 0, 0, -1, 1, 0, 0},
        {"Bombs", "Chasing_Bomb", false, 0, 0, 0, 0, -1, 0, 0, 0},  // the catalogue's +1 is undone
        {"Bombs", "Chasing_Bomb", true, 0, 0, 0, 0, -1, 1, 0, 1},
        {"Bombs", "Rush_Rocket", true, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.points ? " with points" : ""));
        build_scene();
        // Cleared before the spawn and not after it, so changes made while the item is created are
        // part of the result. A chasing bomb raises ROCKETS_QUANTITY on creation and its deletion
        // lowers it, which leaves 0.
        g->UNDERPANTS_QUANTITY = g->BONUSES_QUANTITY = g->BOMBS_QUANTITY = g->ROCKETS_QUANTITY = 0;
        g->TOTAL_UNDERPANTS = g->TOTAL_X2 = g->TOTAL_BOMBS = g->TOTAL_ROCKETS = 0;
        auto* s = spawn(c.type, c.name);
        // Only the first call may count. The repeats come in the same frame, and one more follows
        // a frame later with both arguments reversed, so neither timing nor other arguments can
        // make an item count twice.
        for (int i = 0; i < 3; ++i) s->delete_item(true, c.points);
        step();
        s->delete_item(false, !c.points);
        EXPECT_EQ(g->UNDERPANTS_QUANTITY, c.underpants);
        EXPECT_EQ(g->TOTAL_UNDERPANTS, c.total_underpants);
        EXPECT_EQ(g->BONUSES_QUANTITY, c.bonuses);
        EXPECT_EQ(g->TOTAL_X2, c.total_x2);
        EXPECT_EQ(g->BOMBS_QUANTITY, c.bombs);
        EXPECT_EQ(g->TOTAL_BOMBS, c.total_bombs);
        EXPECT_EQ(g->ROCKETS_QUANTITY, c.rockets);
        EXPECT_EQ(g->TOTAL_ROCKETS, c.total_rockets);
    }
}

TEST_F(SpawnerLifeTest, DeletionStillsAndHidesTheItemAndRemovesTheSpawnerLater) {
    auto* s = spawn("Bonuses", "Shield");
    ASSERT_TRUE(step_until_live(s));
    s->item_velocity = {1.0f, 0.0f};
    auto life = s->life_token();
    // With the first argument false the deletion is a catch: it is reported as caught and makes no
    // burst. Passing true, as other tests do, asks for the burst.
    s->delete_item(false, false);
    const engine::Vec2 at = s->item->position;
    EXPECT_FALSE(s->item_sprite->visible);
    EXPECT_EQ(s->item_velocity, (engine::Vec2{}));
    EXPECT_TRUE(s->get_live_timer()->is_paused());
    EXPECT_EQ(report_count("Shield", "caught"), 1);
    step();
    // Checked one frame after the deletion, unlike the sprite and heading, which must change
    // within the call itself.
    EXPECT_TRUE(s->get_item_shape()->is_disabled());
    EXPECT_FALSE(s->get_death_particles()->emitting) << "a catch makes no burst";
    // This brings the total to 51 frames, less than the one second the spawner stays, so its item
    // can still be read. The next 15 make 66, past the 60 at which it must be gone.
    step(50);
    EXPECT_EQ(s->item->position, at) << "a dying item stays where it was";
    step(15);
    EXPECT_TRUE(life.expired()) << "the spawner leaves one second after the deletion";
}

TEST_F(SpawnerLifeTest, BurstsOnlyOnceTheSpawnPhaseHasBegun) {
    // Deleted while waiting: the clean-ups ask for particles only after the spawn phase began.
    g->VAN_FIGHT_STARTED = true;
    g->VAN_DIALOG_STARTED = true;
    auto* waiting = spawn("Bombs", "Standard_Bomb");
    step(10);
    EXPECT_TRUE(waiting->is_item_deleted);
    EXPECT_FALSE(waiting->get_death_particles()->emitting);
    // The flags are cleared before the next spawns; otherwise the boss fight would remove those
    // bombs too.
    g->VAN_FIGHT_STARTED = g->VAN_DIALOG_STARTED = false;

    // A live bomb that hits the player bursts; so does a charged underpants by its spawn-end emitter.
    auto* bomb = spawn("Bombs", "Standard_Bomb");
    ASSERT_TRUE(step_until_live(bomb));
    bomb->delete_item(true, false);
    EXPECT_TRUE(bomb->get_death_particles()->emitting);
    EXPECT_FALSE(bomb->get_bomb_lights()->visible);
    EXPECT_EQ(main->standard_bomb_points, 0) << "a hit gives no points";
    EXPECT_EQ(report_count("Standard_Bomb", "hit"), 1);

    g->CHARGED_UNDERPANTS_PROB = 100;
    auto* charged = spawn("Underpants", "Random");
    ASSERT_EQ(charged->item_name, "Charged_Underpants");
    ASSERT_TRUE(step_until_live(charged));
    // Charged underpants use the spawn-end emitter for their death burst as well. The burst from
    // going live must be over first, or finding the emitter running after the deletion would prove
    // nothing.
    step(50);
    EXPECT_FALSE(charged->get_spawn_end_particles()->emitting) << "the going-live burst is over";
    charged->delete_item(true, false);
    EXPECT_TRUE(charged->get_spawn_end_particles()->emitting);
    EXPECT_FALSE(charged->get_glow_particles()->emitting);
}

// When an expiring item gives points, and what it counts.
struct ExpiryCase {
    const char* label;
    const char* type;
    const char* name;
    bool flex;
    bool invasion;
    // The points given and the totals are separate results: a bomb that expires during an invasion
    // gives no points but still counts in TOTAL_BOMBS, while in the flex effect it does neither.
    int standard_points, chasing_points, total_bombs, total_rockets;
};

TEST_F(SpawnerLifeTest, ExpiryGivesDodgePointsOnlyOutsideTheFlexEffectAndTheInvasion) {
    const std::vector<ExpiryCase> cases = {
        {"standard bomb", "Bombs", "Standard_Bomb", false, false, 1, 0, 1, 0},
        {"standard bomb in the flex effect", "Bombs", "Standard_Bomb", true, false, 0, 0, 0, 0},
        {"standard bomb during an invasion", "Bombs", "Standard_Bomb", false, true, 0, 0, 1, 0},
        {"chasing bomb", "Bombs", "Chasing_Bomb", false, false, 0, 1, 1, 1},
        {"chasing bomb in the flex effect", "Bombs", "Chasing_Bomb", true, false, 0, 0, 0, 0},
        {"invasion bomb", "Bombs", "Invasion_Bomb", false, true, 0, 0, 1, 0},
    };
    for (const ExpiryCase& c : cases) {
        SCOPED_TRACE(c.label);
        // With this rule on, a state check during the invasion would remove the bombs early and
        // they would never reach their expiry.
        g->DELETE_ENEMIES_DURING_INVASION = false;
        g->TOTAL_BOMBS = g->TOTAL_ROCKETS = 0;
        build_scene();
        auto* s = spawn(c.type, c.name);
        ASSERT_TRUE(step_until_live(s));
        // The events start only once the bomb is live, so they affect how it expires and not how
        // it is spawned.
        g->FLEX_EFFECT_STARTED = c.flex;
        g->BOMB_INVASION_STARTED = c.invasion;
        const int life_frames = static_cast<int>(s->item_livetime * 60);
        // The two steps straddle the end of the life by three frames. A standard bomb lives 10
        // seconds, or 600 frames, so it is checked at 597 as still alive and at 603 as deleted.
        step(life_frames - 3);
        EXPECT_FALSE(s->is_item_deleted);
        step(6);
        ASSERT_TRUE(s->is_item_deleted);
        EXPECT_TRUE(s->get_death_particles()->emitting) << "an expired bomb bursts";
        EXPECT_EQ(main->standard_bomb_points, c.standard_points);
        EXPECT_EQ(main->chasing_bomb_points, c.chasing_points);
        EXPECT_EQ(g->TOTAL_BOMBS, c.total_bombs);
        EXPECT_EQ(g->TOTAL_ROCKETS, c.total_rockets);
        EXPECT_EQ(report_count(s->item_name, "expired"), 1);
        // The global state outlives the row, so the flags are lowered before the next scene is
        // built and its bomb spawned.
        g->FLEX_EFFECT_STARTED = g->BOMB_INVASION_STARTED = false;
        engine::Report::get().reset();
    }
}

// How long each kind lives once live; zero for the kinds that never expire.
struct LifeCase {
    const char* type;
    const char* name;
    bool van_fight;
    // Seconds left on the live timer as the item goes live. Zero stands for a kind whose timer
    // must not be running at all.
    double life;
};

TEST_F(SpawnerLifeTest, LifetimesByKind) {
    const std::vector<LifeCase> cases = {
        {"Underpants", "Standard_Underpants", false, 0.0},
        {"Bonuses", "X2", false, 4.0},
        {"Bonuses", "Shield", false, 4.0},
        {"Bombs", "Chasing_Bomb", false, 7.0},
        {"Bombs", "Standard_Bomb", false, 10.0},
        {"Bombs", "Invasion_Bomb", false, 9.5},
        {"Bombs", "Rush_Rocket", false, 0.0},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        build_scene();
        auto* s = spawn(c.type, c.name);
        ASSERT_TRUE(step_until_live(s));
        if (c.life == 0.0) {
            EXPECT_TRUE(s->get_live_timer()->is_stopped());
        } else {
            // The wait ends on or just after the frame where the item goes live, so a few frames,
            // up to 0.05 seconds, may already have passed.
            EXPECT_NEAR(s->get_live_timer()->time_left(), c.life, 0.05);
        }
    }
    // A charged underpants bursts after its seven seconds.
    g->CHARGED_UNDERPANTS_PROB = 100;
    build_scene();
    auto* charged = spawn("Underpants", "Random");
    ASSERT_TRUE(step_until_live(charged));
    // Seven seconds are 420 frames; two more let the timer run out and the deletion take effect.
    step(7 * 60 + 2);
    EXPECT_TRUE(charged->is_item_deleted);
    EXPECT_EQ(report_count("Charged_Underpants", "expired"), 1);
}

TEST_F(SpawnerLifeTest, ShieldLivesLongerDuringTheBossFight) {
    build_scene();
    auto* s = spawn("Bonuses", "Shield");
    // The fight begins after the shield is created but before it is live, so the 15 seconds in
    // place of the usual 4 must be chosen later than creation.
    g->VAN_FIGHT_STARTED = true;
    ASSERT_TRUE(step_until_live(s));
    EXPECT_NEAR(s->get_live_timer()->time_left(), 15.0, 0.05);
    step(30);
    EXPECT_FALSE(s->is_item_deleted) << "a shield survives the boss fight's clean-up";
}

// Which items the state check removes while an event or the boss fight runs.
struct CleanupCase {
    const char* label;
    const char* type;
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // Each one receives the global state as its argument.
    void (*setup)(quorvel::GlobalState&);
    bool deleted;
};

TEST_F(SpawnerLifeTest, EventCleanUpsAtTheNextStateCheck) {
    auto invasion = [](quorvel::GlobalState& g) {
        g.BOMB_INVASION_STARTED = true;
        g.DELETE_ENEMIES_DURING_INVASION = true;
    };
    auto laser_kept = [](quorvel::GlobalState& g) {
        g.LASER_DIVISION_STARTED = true;
        // The laser event runs with its removal rule off, so the event alone must not clear
        // anything.
        g.DELETE_ENEMIES_DURING_LASER = false;
    };
    auto rush = [](quorvel::GlobalState& g) {
        g.ROCKET_RUSH_STARTED = true;
        g.DELETE_ENEMIES_DURING_RUSH = true;
    };
    auto van = [](quorvel::GlobalState& g) { g.VAN_FIGHT_STARTED = true; };
    auto dialog = [](quorvel::GlobalState& g) { g.VAN_FIGHT_STARTED = g.VAN_DIALOG_STARTED = true; };
    // The boss fight and an invasion run together, with the invasion's own rule off. What is
    // removed is then the work of the boss rules, which spare underpants in this case but not
    // bombs.
    auto van_in_invasion = [](quorvel::GlobalState& g) {
        g.VAN_FIGHT_STARTED = true;
        g.BOMB_INVASION_STARTED = true;
        g.DELETE_ENEMIES_DURING_INVASION = false;
    };
    const std::vector<CleanupCase> cases = {
        {"invasion removes standard bombs", "Bombs", "Standard_Bomb", invasion, true},
        {"invasion removes chasing bombs", "Bombs", "Chasing_Bomb", invasion, true},
        {"invasion keeps its own bombs", "Bombs", "Invasion_Bomb", invasion, false},
        {"invasion keeps bonuses", "Bonuses", "X2", invasion, false},
        {"invasion keeps underpants", "Underpants", "Random", invasion, false},
        {"rush keeps its rockets", "Bombs", "Rush_Rocket", rush, false},
        {"rush removes chasing bombs", "Bombs", "Chasing_Bomb", rush, true},
        {"laser without the rule keeps bombs", "Bombs", "Standard_Bomb", laser_kept, false},
        {"boss fight removes score doublers", "Bonuses", "X2", van, true},
        {"boss fight keeps shields", "Bonuses", "Shield", van, false},
        {"boss fight removes underpants", "Underpants", "Random", van, true},
        {"boss dialog removes shields", "Bonuses", "Shield", dialog, true},
        {"boss rules skip underpants during an invasion", "Underpants", "Random", van_in_invasion, false},
        {"boss rules still clear bombs during an invasion", "Bombs", "Standard_Bomb", van_in_invasion, true},
    };
    for (const CleanupCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The state is shared by all rows, so whatever the previous setup switched on is put back
        // before the next scene.
        g->BOMB_INVASION_STARTED = g->ROCKET_RUSH_STARTED = g->LASER_DIVISION_STARTED = false;
        g->VAN_FIGHT_STARTED = g->VAN_DIALOG_STARTED = false;
        g->DELETE_ENEMIES_DURING_INVASION = g->DELETE_ENEMIES_DURING_RUSH = true;
        engine::Report::get().reset();
        build_scene();
        auto* s = spawn(c.type, c.name);
        // The event starts after the spawn, so the item already exists and has to be removed by a
        // later state check, not refused at creation.
        c.setup(*g);
        // A full check period plus two frames holds at least one state check. It is far shorter
        // than the wait before an item goes live, so removal has to work on waiting items too.
        step(static_cast<int>(layout.state_check_period * 60) + 2);
        EXPECT_EQ(s->is_item_deleted, c.deleted);
        if (c.deleted) {
            // The report goes by the name the item ended up with, which for a Random request is
            // not the name that was asked for.
            EXPECT_EQ(report_count(s->item_name, "removed"), 1);
            EXPECT_EQ(main->standard_bomb_points + main->chasing_bomb_points, 0)
                << "clean-ups give no points";
        }
    }
}

TEST_F(SpawnerLifeTest, FirstBombAndFirstChasingBombRaiseTheNoteNoticeOnce) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop body read whichever flag belongs to the bomb, as in
        // (*g).*c.flag.
        bool quorvel::GlobalState::*flag;
    };
    for (const Case& c : {Case{"Standard_Bomb", &quorvel::GlobalState::DID_BOMB_APPEARS},
                          Case{"Chasing_Bomb", &quorvel::GlobalState::DID_ROCKET_APPEARS}}) {
        SCOPED_TRACE(c.name);
        g->DID_BOMB_APPEARS = g->DID_ROCKET_APPEARS = false;
        build_scene();
        // The first one comes while the player is dead: nothing is unlocked.
        g->IS_PLAYER_DEAD = true;
        auto* unseen = spawn("Bombs", c.name);
        ASSERT_TRUE(step_until_live(unseen));
        EXPECT_FALSE((*g).*c.flag);
        g->IS_PLAYER_DEAD = false;
        // The unseen chasing bomb has already raised this counter, so it is put back to zero for
        // the next one to arrive as the first.
        g->ROCKETS_QUANTITY = 0;
        // Two bombs go live but only one notice is expected, since the flag raised by the first
        // has to silence the second.
        for (int i = 0; i < 2; ++i) {
            auto* s = spawn("Bombs", c.name);
            ASSERT_TRUE(step_until_live(s));
        }
        EXPECT_TRUE((*g).*c.flag);
        EXPECT_EQ(notes->notes, 1);
    }
    // Invasion bombs never count as the first bomb.
    g->DID_BOMB_APPEARS = false;
    build_scene();
    auto* s = spawn("Bombs", "Invasion_Bomb");
    ASSERT_TRUE(step_until_live(s));
    // The invasion bomb has gone live with the player alive, the same conditions that raised the
    // flag above, so only its kind can be what keeps the flag down.
    EXPECT_FALSE(g->DID_BOMB_APPEARS);
    EXPECT_EQ(notes->notes, 0);
}

TEST_F(SpawnerLifeTest, DelayedBombHoldsItsPlaceFromCreation) {
    g->BOMB_MAX_SPAWN_TIME = 20;
    build_scene();
    g->BOMBS_QUANTITY = 1;  // the run counts it when it adds the spawner
    auto* s = spawn("Bombs", "Standard_Bomb");
    const double delay = s->get_record().Spawn_Delay_Time;
    // Stops five frames before the delay ends, so the bomb is still hidden. The count must stay at
    // the 1 set above: waiting neither adds the bomb a second time nor drops it.
    step(static_cast<int>(delay * 60) - 5);
    EXPECT_FALSE(s->item->visible);
    EXPECT_EQ(g->BOMBS_QUANTITY, 1);
}

}  // namespace
}  // namespace items_test
