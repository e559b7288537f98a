// The death sequence, the drain that leads to it, and the test aid that keeps the player alive.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/draw/particles_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "player/character.hpp"
#include "player/magnet_area.hpp"
#include "player/shield.hpp"
#include "player_test_support.hpp"

using playertest::PlayerTree;

// Brings the player to death by calling dead() or by letting the health drain, which takes a
// sixtieth per step once the game has started and the mode is not EVENTS. dead() does its work
// within the call, listeners included; the collision shape alone is checked after a further step.
// The invulnerable flag stops the death itself, while the drain and the hazard reports go on.
// Results are read from the player's fields, from g and from the recorded events and remarks.
TEST_F(PlayerTree, DeathRunsInOrder) {
    g->IS_GAME_STARTED = true;
    g->START_MAGNET_QUANTITY = 1;
    g->START_SHIELD_QUANTITY = 1;
    spawn();
    player->magnet_enabling();
    player->shield_enabling();
    step();
    std::vector<std::string> order;
    player->dead_signal.connect([&] {
        order.push_back(std::string("dead: G says ") + (g->IS_PLAYER_DEAD ? "dead" : "alive") +
                        ", player says " + (player->is_player_dead ? "dead" : "alive"));
    });
    player->show_compliment.connect([&](const std::string& type, int points) {
        order.push_back("remark " + type + " " + std::to_string(points) +
                        (player->figure()->is_visible() ? " shown" : " hidden"));
    });
    auto* shape = player->get_node<engine::CollisionShape2D>("PlayerArea/PlayerCollision");
    ASSERT_FALSE(shape->is_disabled());

    player->dead();
    EXPECT_EQ(order,
              (std::vector<std::string>{"dead: G says dead, player says alive", "remark death 0 hidden"}));
    EXPECT_TRUE(player->is_player_dead);
    EXPECT_FALSE(player->is_magnet_active);
    EXPECT_FALSE(player->is_shield_active);
    EXPECT_FALSE(player->magnet()->is_visible());
    EXPECT_FALSE(player->shield()->is_visible());
    EXPECT_TRUE(player->get_node<engine::Particles2D>("DeadParticles")->emitting) << "the burst restarts";
    EXPECT_EQ(remarks().back(), (std::pair<std::string, int>{"death", 0}));
    step();
    EXPECT_TRUE(shape->is_disabled()) << "switched off at the end of the step";
}

TEST_F(PlayerTree, ASecondDeathChangesNothing) {
    spawn();
    int deaths = 0;
    player->dead_signal.connect([&] {
        ++deaths;
        // At this moment g already says dead but is_player_dead is still false, so the guard
        // against a second death cannot rest on the player's own flag alone.
        player->dead();  // a listener asking again while the first death runs
    });
    player->dead();
    player->dead();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(remarks().size(), 1u);
}

TEST_F(PlayerTree, AfterDeathThePositionStaysPublished) {
    g->IS_GAME_STARTED = true;
    spawn();
    g->JOYSTICK_OUTPUT = {1, 0};
    step(10);
    player->dead();
    const engine::Vec2 last = player->position;
    const double hp = player->get_current_hp();
    // Wiped so that the check below passes only if the dead player writes its position again.
    g->PLAYER_CORDINATES = {};
    step(30);
    EXPECT_EQ(player->position, last);
    EXPECT_EQ(g->PLAYER_CORDINATES, last);
    EXPECT_DOUBLE_EQ(player->get_current_hp(), hp) << "no drain after death";
}

TEST_F(PlayerTree, HealthReachingExactlyZeroKillsOnThatFrame) {
    g->IS_GAME_STARTED = true;
    spawn();
    // Two steps' worth of health: the first step leaves 1/60, the second exactly 0, so death must
    // come at zero and not just below it.
    player->player_current_hp = 2.0 / 60.0;
    step();
    EXPECT_FALSE(player->is_player_dead);
    step();
    EXPECT_TRUE(player->is_player_dead);
    EXPECT_EQ(events, std::vector<std::string>{"dead"});
    EXPECT_TRUE(g->IS_PLAYER_DEAD);
}

TEST_F(PlayerTree, DrainWaitsForTheGameAndSkipsTheEventsMode) {
    // Set before spawn(), since the player takes its starting health from it.
    g->PLAYER_LIVETIME = 1.0;
    spawn();
    step(120);
    EXPECT_FALSE(player->is_player_dead) << "the countdown has not ended";
    g->GAME_MODE = "EVENTS";
    g->IS_GAME_STARTED = true;
    step(120);
    EXPECT_FALSE(player->is_player_dead);
    EXPECT_DOUBLE_EQ(player->get_current_hp(), 1.0);
    g->GAME_MODE = "STORY";
    // One second of health needs 60 steps; the extra one absorbs rounding in the repeated
    // subtraction.
    step(61);
    EXPECT_TRUE(player->is_player_dead);
}

TEST_F(PlayerTree, InvulnerableSurvivesTheDrainAndEveryHazard) {
    g->IS_GAME_STARTED = true;
    g->PLAYER_LIVETIME = 0.5;
    spawn();
    player->invulnerable = true;
    // The run answers every hazard by asking the player to die.
    for (auto* hit : {&player->bomb_hit, &player->van_underpants_hit})
        hit->connect([this](engine::Area2D*) { player->dead(); });
    player->laser_hit.connect([this] { player->dead(); });
    // Ninety steps are 1.5 s against 0.5 s of health, so the drain must also stop at 0 and not go
    // negative.
    step(90);
    EXPECT_DOUBLE_EQ(player->get_current_hp(), 0.0);
    EXPECT_FALSE(player->is_player_dead) << "drained dry, still alive";
    add_item("Bomb", player->position);
    add_item("LaserBeamArea", player->position);
    step(2);
    EXPECT_FALSE(player->is_player_dead);
    EXPECT_FALSE(g->IS_PLAYER_DEAD);
    EXPECT_EQ(std::count(events.begin(), events.end(), "dead"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "bomb_hit:Bomb"), 1) << "hazards are still reported";

    player->invulnerable = false;
    player->dead();
    EXPECT_TRUE(player->is_player_dead) << "the aid switched off, a death goes through";
}
