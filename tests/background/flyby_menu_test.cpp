// The flyby inside the real menu scene: its members report to the zone at the scene's path, and starting a
// game stops it for good.

#include "background/background_underpants_sprite.hpp"
#include "background/underpants_spawn_zone.hpp"
#include "engine/core/timer.hpp"
#include "support/menu_test_support.hpp"

namespace menutest {
namespace {

using quorvel::UnderpantsSpawnZone;

class FlybyMenu : public MenuTree {
  protected:
    UnderpantsSpawnZone* zone() {
        return tree.root()->get_node<UnderpantsSpawnZone>(quorvel::BackgroundUnderpantsSprite::k_zone_path);
    }
};

TEST_F(FlybyMenu, MembersReportToTheMenusZone) {
    open_menu();
    ASSERT_NE(zone(), nullptr);
    zone()->_on_SpawnTimer_timeout();
    ASSERT_TRUE(zone()->is_formation_exists);
    auto* first = dynamic_cast<quorvel::BackgroundUnderpantsSprite*>(zone()->formation()->get_child(0));
    ASSERT_NE(first, nullptr);
    first->entered.emit();
    EXPECT_EQ(zone()->entered_underpants_q, 1);
}

struct ModeCase {
    const char* what;
    const char* mode;
    bool first_start;  // the save's first game: STORY opens with the new-game cinematic
};

class FlybyStops : public FlybyMenu, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FlybyStops, StartingAGameStopsTheFlybyForGood) {
    g->NOT_FIRST_START = !GetParam().first_start;
    open_menu();
    zone()->_on_SpawnTimer_timeout();
    auto* flying = dynamic_cast<quorvel::BackgroundUnderpantsSprite*>(zone()->formation()->get_child(0));
    ASSERT_NE(flying, nullptr);
    scene().start_game(GetParam().mode);
    EXPECT_TRUE(zone()->spawn_timer()->is_paused());
    EXPECT_EQ(zone()->underpants_template, nullptr);
    // The formation still flying leaves; nothing is timed or launched after it.
    flying->entered.emit();
    flying->exited.emit();
    step();
    const double left = zone()->spawn_timer()->time_left();
    step(10);
    EXPECT_DOUBLE_EQ(zone()->spawn_timer()->time_left(), left);
    zone()->_on_SpawnTimer_timeout();
    EXPECT_FALSE(zone()->is_formation_exists);
}

INSTANTIATE_TEST_SUITE_P(Modes, FlybyStops,
                         ::testing::Values(ModeCase{"Story", "STORY", false},
                                           ModeCase{"Chill", "CHILL", false},
                                           ModeCase{"Golden", "GOLDEN", false},
                                           ModeCase{"StoryThroughTheCinematic", "STORY", true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace menutest
