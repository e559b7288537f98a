// Hazards that leave the dodge circle earn a remark and points, unless something rules the dodge out.

#include <functional>
#include <string>

#include "player_test_support.hpp"
#include "support/case_names.hpp"

using playertest::MovingArea;
using playertest::PlayerTree;

namespace {

struct DodgeCase {
    const char* what;
    // Decides the kind of hazard: rows alike in all but this name expect different remarks, or
    // none.
    const char* area_name;
    engine::Vec2 area_velocity;
    std::function<void(quorvel::GlobalState&, quorvel::Player&)> setup;
    const char* expected_type;  // empty: no dodge
    // Points after the multiplier, so 5 under x4 is 20; not compared when expected_type is empty.
    int expected_points;
};

// GoogleTest builds a new fixture for each row, so a flag set by one setup can't leak into the
// next.
class Dodges : public PlayerTree, public ::testing::WithParamInterface<DodgeCase> {};

// Fills the setup slot of plain rows, because calling an empty std::function would throw.
void nothing(quorvel::GlobalState&, quorvel::Player&) {}

}  // namespace

TEST_P(Dodges, PassingHazard) {
    const DodgeCase& c = GetParam();
    spawn();
    c.setup(*g, *player);
    step();
    // Inside the dodge circle but clear of the body, then gone.
    auto* hazard = main->make_child<engine::Node2D>("Hazard");
    // With a radius of 20 the hazard's near rim is 140 - 20 = 120 from the player's centre.
    hazard->position = player->position + engine::Vec2{140.0f, 0.0f};
    auto* area = hazard->add(std::make_unique<MovingArea>(c.area_name));
    area->velocity = c.area_velocity;
    area->make_child<engine::CollisionShape2D>()->shape = engine::Shape2D::circle(20.0f);
    step();
    // Entering must stay silent, which ties the later remark to the leaving.
    ASSERT_TRUE(remarks().empty()) << c.what;
    hazard->position += engine::Vec2{2000.0f, 0.0f};
    step();
    if (std::string(c.expected_type).empty()) {
        EXPECT_TRUE(remarks().empty()) << c.what;
        EXPECT_TRUE(main->points.empty()) << c.what;
        return;
    }
    // Any other count stops the test here, since the lines below index the first remark.
    ASSERT_EQ(remarks().size(), 1u) << c.what;
    EXPECT_EQ(remarks()[0].first, c.expected_type) << c.what;
    EXPECT_EQ(remarks()[0].second, c.expected_points) << c.what;
    EXPECT_EQ(main->points, std::vector<int>{c.expected_points}) << c.what;
}

// The two Van projectile rows differ only in velocity: 3 to the right pays, zero does not. The
// wheels row would give 10 if the x2 multiplier applied.
INSTANTIATE_TEST_SUITE_P(
    Table, Dodges,
    ::testing::Values(
        DodgeCase{"a bomb", "Bomb", {}, nothing, "bomb_dodge", 5},
        DodgeCase{"a chasing bomb under a x4 multiplier",
                  "ChasingBomb",
                  {},
                  [](quorvel::GlobalState& g, quorvel::Player&) { g.SCORE_MULTIPLIER = 4; },
                  "bomb_dodge",
                  20},
        DodgeCase{"a rush rocket", "RushRocket", {}, nothing, "rocket_dodge", 5},
        DodgeCase{"the laser beam", "LaserBeamArea", {}, nothing, "laser_dodge", 5},
        DodgeCase{
            "a flying Van projectile", "VanUnderpants", {3.0f, 0.0f}, nothing, "van_underpants_dodge", 5},
        DodgeCase{"a Van projectile lying still", "VanUnderpants", {}, nothing, "", 0},
        DodgeCase{"the Van's wheels ignore the multiplier in the fight",
                  "VanWheels",
                  {},
                  [](quorvel::GlobalState& g, quorvel::Player&) {
                      g.SCORE_MULTIPLIER = 2;
                      g.VAN_FIGHT_STARTED = true;
                  },
                  "van_dodge",
                  5},
        DodgeCase{"underpants are no hazard", "StandardUnderpants", {}, nothing, "", 0},
        DodgeCase{"no dodges under a shield",
                  "Bomb",
                  {},
                  [](quorvel::GlobalState&, quorvel::Player& p) { p.is_shield_active = true; },
                  "",
                  0},
        DodgeCase{"no dodges in the flex effect",
                  "Bomb",
                  {},
                  [](quorvel::GlobalState& g, quorvel::Player&) { g.FLEX_EFFECT_STARTED = true; },
                  "",
                  0},
        DodgeCase{"no dodges after death",
                  "Bomb",
                  {},
                  [](quorvel::GlobalState& g, quorvel::Player&) { g.IS_PLAYER_DEAD = true; },
                  "",
                  0}),
    testsupport::CaseName{});

TEST_F(PlayerTree, DodgeRemarkComesBeforeItsPoints) {
    spawn();
    std::vector<std::string> order;
    player->show_compliment.connect([&](const std::string& type, int) { order.push_back("remark:" + type); });
    // The stand-in records points; watch them land after the remark.
    main->points_for_dodge = 7;
    step();
    auto* hazard = main->make_child<engine::Node2D>("Hazard");
    hazard->position = player->position + engine::Vec2{140.0f, 0.0f};
    hazard->make_child<engine::Area2D>("Bomb")->make_child<engine::CollisionShape2D>()->shape =
        engine::Shape2D::circle(20.0f);
    step();
    // Connected once the hazard is inside, this notes how many awards exist at the moment of the
    // remark. None do yet, hence the "0" below; the 7 arrives afterwards.
    player->show_compliment.connect(
        [&](const std::string&, int) { order.push_back(std::to_string(main->points.size())); });
    hazard->queue_free();  // a hazard freed inside the circle leaves it too
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"remark:bomb_dodge", "0"}));
    EXPECT_EQ(main->points, std::vector<int>{7});
}
