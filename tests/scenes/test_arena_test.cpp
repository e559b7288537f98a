/*
 * Opens the test arena scene inside the HUD test tree and checks it two ways: as a set of named
 * nodes, and by steering. Each test starts with open(), since `arena` is null until then and the
 * lookups start from it. One test then only reads the tree, while the other sends touch and drag
 * events, steps the tree and compares the player's position before and after.
 */
#include <gtest/gtest.h>

#include "background/background_parallax.hpp"
#include "hud/joystick_ring.hpp"
#include "hud/joystick_visibility.hpp"
#include "hud/run_camera.hpp"
#include "player/player.hpp"
#include "scenes/test_arena_builder.hpp"
#include "support/hud_test_support.hpp"

using engine::Vec2;

namespace {

class Arena : public hudtest::HudTree {
  protected:
    void open() {
        register_test_arena(tree);
        ASSERT_TRUE(tree.change_scene(k_test_arena_scene));
        step();
        arena = tree.current_scene();
        ASSERT_NE(arena, nullptr);
    }
    engine::Node* arena = nullptr;
};

}  // namespace

TEST_F(Arena, HoldsTheBackgroundTheJoystickThePlayerAndEveryItemKind) {
    open();
    EXPECT_EQ(arena->get_name(), "Main");
    EXPECT_NE(arena->get_node<quorvel::BackgroundParallax>("BackgroundParallax"), nullptr);
    auto* joystick = arena->get_node<quorvel::JoystickVisibility>("Joystick");
    ASSERT_NE(joystick, nullptr);
    EXPECT_TRUE(joystick->get_ring()->is_visible());
    auto* player = arena->get_node<quorvel::Player>("Player");
    ASSERT_NE(player, nullptr);
    auto* camera = player->get_node<quorvel::RunCamera>("Camera2D");
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->is_current());

    const std::vector<std::string> kinds{"StandardUnderpants", "ChargedUnderpants", "X2", "Shield", "Magnet",
                                         "ChasingBomb",        "RushRocket"};
    for (const std::string& kind : kinds) EXPECT_NE(arena->find_child(kind, false), nullptr) << kind;
    // The standard and the invasion bomb are both copies of the bomb template; with the chasing bomb, three
    // names carry "Bomb", which is all the player's contact rule asks of them.
    int bombs = 0;
    // find() compared with npos gives 0 or 1, so a child counts once however often the word occurs
    // in its name.
    for (const auto& child : arena->get_children())
        bombs += child->get_name().find("Bomb") != std::string::npos;
    EXPECT_EQ(bombs, 3);
}

TEST_F(Arena, JoystickSteersThePlayer) {
    open();
    auto* player = arena->get_node<quorvel::Player>("Player");
    ASSERT_NE(player, nullptr);
    const Vec2 centre = arena->get_node<quorvel::JoystickVisibility>("Joystick")->get_ring()->position;
    const Vec2 start = player->position;
    // The press on the ring's centre comes before the drag, and both use touch index 0. The drag
    // ends 200 units to the left, so x must come out near -1 and the player must move left by more
    // than 100 units in 30 steps, with y held within 1.
    touch(0, true, centre);
    step();
    drag(0, centre + Vec2{-200.0f, 0.0f});
    step(30);
    EXPECT_LT(g->JOYSTICK_OUTPUT.x, -0.99f);
    EXPECT_LT(player->position.x, start.x - 100.0f);
    EXPECT_NEAR(player->position.y, start.y, 1.0f);
    EXPECT_FALSE(g->IS_PLAYER_DEAD);
}
