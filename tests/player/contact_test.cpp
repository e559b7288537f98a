// What the player reports when an area touches it, by the area's name, with and without the shield.

#include <string>
#include <vector>

#include "player_test_support.hpp"

using playertest::PlayerTree;

namespace {

struct ContactCase {
    const char* area_name;
    bool shield_active;
    std::vector<std::string> expected;  // events raised, in order
};

class ContactRows : public PlayerTree, public ::testing::WithParamInterface<ContactCase> {};

}  // namespace

TEST_P(ContactRows, RaiseTheRowsEvent) {
    const ContactCase& c = GetParam();
    spawn();
    player->is_shield_active = c.shield_active;
    step();
    events.clear();
    add_item(c.area_name, player->position);
    step();
    EXPECT_EQ(events, c.expected) << c.area_name << (c.shield_active ? " under a shield" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContactRows,
    ::testing::Values(
        ContactCase{"StandardUnderpants", false, {"underpants_hit:StandardUnderpants"}},
        ContactCase{"StandardUnderpants", true, {"underpants_hit:StandardUnderpants"}},
        ContactCase{"ChargedUnderpants", true, {"charged_underpants_hit:ChargedUnderpants"}},
        ContactCase{"VanUnderpants", false, {"van_underpants_hit:VanUnderpants"}},
        ContactCase{"VanUnderpants", true, {}},
        // A row whose condition fails hands the name on to the later rows.
        ContactCase{"VanUnderpantsWheels", true, {"van_wheel_hit"}},
        ContactCase{"VanUnderpantsWheels", false, {"van_underpants_hit:VanUnderpantsWheels"}},
        ContactCase{"Wheels", false, {"van_wheel_hit"}}, ContactCase{"Wheels", true, {"van_wheel_hit"}},
        ContactCase{"X2", true, {"X2_hit:X2"}}, ContactCase{"Shield", false, {"shield_hit:Shield"}},
        ContactCase{"Magnet", false, {"magnet_hit:Magnet"}},
        // Earlier rows win: a bonus name inside a bomb's name is a bonus.
        ContactCase{"ShieldBomb", false, {"shield_hit:ShieldBomb"}},
        ContactCase{"Bomb", false, {"bomb_hit:Bomb"}}, ContactCase{"Bomb", true, {}},
        ContactCase{"ChasingBomb", false, {"bomb_hit:ChasingBomb"}}, ContactCase{"InvasionBomb", true, {}},
        ContactCase{"RushRocket", false, {"bomb_hit:RushRocket"}}, ContactCase{"RushRocket", true, {}},
        // Only the exact rush rocket name counts; other rockets are no bombs.
        ContactCase{"RushRocket2", false, {}}, ContactCase{"LaserBeamArea", false, {"laser_hit"}},
        ContactCase{"LaserBeamArea", true, {}},
        // The player's own areas and anything named after the player are ignored first.
        ContactCase{"MagnetArea", false, {}}, ContactCase{"PlayerX2", false, {}},
        ContactCase{"Asteroid", false, {}}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST_F(PlayerTree, LeavingTheWheelsClearsTheInsideFlag) {
    spawn();
    step();
    auto* wheels = add_item("VanWheels", player->position);
    step();
    player->is_inside_van = true;  // the run sets it when the wheels are touched under a shield
    wheels->position += engine::Vec2{1500.0f, 0.0f};
    step();
    EXPECT_FALSE(player->is_inside_van);
}

TEST_F(PlayerTree, ShieldEndingInsideTheWheelsRaisesTheWheelHitAgain) {
    g->IS_GAME_STARTED = true;
    g->START_SHIELD_QUANTITY = 1;
    spawn();
    player->shield_enabling();
    step();
    add_item("VanWheels", player->position);
    step();
    ASSERT_EQ(events, (std::vector<std::string>{"refresh_bonuses_quantity", "van_wheel_hit"}));
    player->is_inside_van = true;
    events.clear();
    step(60 * 3 + 6 * 12 + 10);  // the active time, six blinks of 0.2 s, and a margin
    EXPECT_FALSE(player->is_shield_active);
    EXPECT_EQ(events, (std::vector<std::string>{"van_wheel_hit"}));
}

TEST_F(PlayerTree, ShieldEndingAfterDeathRaisesNothing) {
    g->IS_GAME_STARTED = true;
    g->START_SHIELD_QUANTITY = 1;
    spawn();
    player->shield_enabling();
    player->is_inside_van = true;
    step();
    player->dead();
    events.clear();
    step(60 * 3 + 6 * 12 + 10);
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerTree, ContactsAfterDeathAreNotReported) {
    spawn();
    step();
    player->dead();
    events.clear();
    add_item("StandardUnderpants", player->position);
    add_item("Bomb", player->position);
    step(3);
    EXPECT_TRUE(events.empty());
}
