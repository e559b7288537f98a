// The event force field: "enabling" and "disabling", repeated calls, and a turn in the middle of a fade.

#include "items/energy_barrier.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/draw/sprite.hpp"
#include "support/laser_fixture.hpp"
#include "scenes/energy_barrier_builder.hpp"

namespace laser_test {
namespace {

// Drives the barrier through show_all and hide_all and watches its opacity and visibility from
// step to step. SetUp puts a fresh barrier into the tree for each test, and the tree owns it from
// then on. The fade lengths come from the same layout it was built with, so they can be changed
// without touching the step counts derived from them.
class EnergyBarrierTest : public LaserTree {
  protected:
    void SetUp() override { barrier = add_to_main(build_energy_barrier(layout)); }

    EnergyBarrierLayout layout;
    quorvel::EnergyBarrier* barrier = nullptr;
};

TEST_F(EnergyBarrierTest, StartsHiddenAndCoversTheScreen) {
    EXPECT_FALSE(barrier->visible);
    EXPECT_FLOAT_EQ(barrier->get_opacity(), 0.0f);
    auto* field = barrier->get_node<engine::Sprite>("ForceField");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->texture, nullptr);
    // The texture may have any size as long as its scale stretches it to 1920 by 1080.
    const engine::Vec2 drawn = field->texture->get_size() * field->scale;
    EXPECT_NEAR(drawn.x, 1920.0f, 0.01f);
    EXPECT_NEAR(drawn.y, 1080.0f, 0.01f);
}

TEST_F(EnergyBarrierTest, ShowAllFadesInAndHideAllFadesOut) {
    barrier->show_all();
    EXPECT_EQ(barrier->get_animation()->current_animation(), "enabling");
    step();
    EXPECT_TRUE(barrier->visible);
    EXPECT_GT(barrier->get_opacity(), 0.0f);
    EXPECT_LT(barrier->get_opacity(), 1.0f);
    // The cast drops a part of a step, and the two extra steps carry the fade safely past its end.
    step(static_cast<int>(layout.enabling_time * 60) + 2);
    EXPECT_FLOAT_EQ(barrier->get_opacity(), 1.0f);
    EXPECT_TRUE(barrier->is_shown());

    barrier->hide_all();
    EXPECT_EQ(barrier->get_animation()->current_animation(), "disabling");
    step(static_cast<int>(layout.disabling_time * 60) + 2);
    EXPECT_FLOAT_EQ(barrier->get_opacity(), 0.0f);
    EXPECT_FALSE(barrier->visible);
    EXPECT_FALSE(barrier->is_shown());
}

TEST_F(EnergyBarrierTest, RepeatedCallsDoNotRestartAFade) {
    // Hidden already: hiding plays nothing.
    barrier->hide_all();
    EXPECT_FALSE(barrier->get_animation()->is_playing());
    barrier->show_all();
    step(15);
    const float part = barrier->get_opacity();
    barrier->show_all();
    step();
    // A fade started again would fall back towards zero here instead of climbing on.
    EXPECT_GT(barrier->get_opacity(), part);
    step(60);
    barrier->show_all();
    step();
    EXPECT_FLOAT_EQ(barrier->get_opacity(), 1.0f);
}

TEST_F(EnergyBarrierTest, TurningMidFadeGoesOnFromTheCurrentOpacity) {
    barrier->show_all();
    step(60);
    barrier->hide_all();
    step(12);
    const float going = barrier->get_opacity();
    // Keeps clear of both ends, so that the opacity has room to move either way in the checks
    // below.
    ASSERT_GT(going, 0.2f);
    ASSERT_LT(going, 0.9f);
    // The dialog asks for it back while it is still fading out: no blink to nothing, it climbs from here.
    barrier->show_all();
    // Read before any step, so a jump made by the call itself would show.
    EXPECT_NEAR(barrier->get_opacity(), going, 1e-4f);
    step();
    EXPECT_GT(barrier->get_opacity(), going);
    // One step may move the opacity by less than 0.1, which rules out a leap to full.
    EXPECT_LT(barrier->get_opacity(), going + 0.1f);
    barrier->hide_all();
    const float coming = barrier->get_opacity();
    step();
    EXPECT_LT(barrier->get_opacity(), coming);
    EXPECT_GT(barrier->get_opacity(), coming - 0.1f);
}

}  // namespace
}  // namespace laser_test
