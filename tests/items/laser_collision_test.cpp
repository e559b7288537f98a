// The beam's collision: off while it appears, switched on and off only at the end of a physics step, and
// left off by a second switch-off or one that comes too early.

#include <string>
#include <vector>

#include "engine/core/animation_player.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "items/laser.hpp"
#include "items/laser_beam.hpp"
#include "items/laser_container.hpp"
#include "items/laser_divider.hpp"
#include "support/laser_fixture.hpp"
#include "scenes/laser_builder.hpp"

namespace laser_test {
namespace {

using quorvel::Laser;

/// A stand-in for the player's overlap area: a wide disc in the middle that a top-edge beam crosses wherever
/// it sweeps, which notes when the beam touches it and leaves it.
class Probe : public engine::Area2D {
  public:
    Probe() : engine::Area2D("PlayerArea") {}
    std::vector<std::string> events;
    void ready() override {
        auto* shape = make_child<engine::CollisionShape2D>("CollisionShape2D");
        // Centred on (960, 540), a radius of 720 reaches from x = 240 to x = 1680. Sweeps along
        // the top of a 1920-wide screen turn at 288 and 1632, so an upright beam stays over the
        // disc for the whole event.
        shape->shape = engine::Shape2D::circle(720.0f);
        area_entered.connect(this,
                             [this](engine::Area2D* a) { events.push_back("entered " + a->get_name()); });
        area_exited.connect(this, [this](engine::Area2D* a) { events.push_back("exited " + a->get_name()); });
    }
};

class LaserCollisionTest : public LaserTree {
  protected:
    void SetUp() override {
        container = add_to_main(build_laser_divider());
        divider = container->get_node<quorvel::LaserDivider>("LaserDivider");
        laser = divider->get_laser();
        probe = add_to_main(std::make_unique<Probe>());
        probe->position = {960.0f, 540.0f};
    }

    quorvel::LaserContainer* container = nullptr;
    quorvel::LaserDivider* divider = nullptr;
    Laser* laser = nullptr;
    Probe* probe = nullptr;
};

TEST_F(LaserCollisionTest, BeamCannotTouchAnythingBeforeItHasFullyAppeared) {
    laser->place_beam(0.1f, 0.0f);
    // Starts false, so the later check also fails if the end of Appearing is never seen.
    bool disabled_when_appeared = false;
    // Connected after the laser's own handler, so this sees the moment the laser has answered the end.
    laser->get_beam_animation()->animation_finished.connect([&](const std::string& name) {
        if (name == "Appearing") disabled_when_appeared = laser->get_beam_shape()->is_disabled();
    });
    ASSERT_GE(step_until([this] { return laser->get_state() == Laser::State::Sweeping; }), 0);
    EXPECT_TRUE(probe->events.empty()) << probe->events.front();
    // The switch waits for the end of the step.
    EXPECT_TRUE(disabled_when_appeared);
    EXPECT_FALSE(laser->get_beam_shape()->is_disabled());
    // The shape is on by now, but the probe hears of the overlap only in the next step, hence one
    // more frame before the entry is expected.
    step();
    ASSERT_EQ(probe->events.size(), 1u);
    EXPECT_EQ(probe->events[0], "entered LaserBeamArea");
}

// Pins the order at the end of an event: the signal is raised while the shape is still on, the
// probe has seen no exit when that frame ends, and one frame later the shape is off and the exit
// has come.
TEST_F(LaserCollisionTest, LastSweepSwitchesTheCollisionOffAtTheEndOfTheStep) {
    bool enabled_when_raised = false;
    int raised = 0;
    laser->laser_disabled.connect([&] {
        ++raised;
        enabled_when_raised = !laser->get_beam_shape()->is_disabled();
        divider->disable_all();
    });
    laser->place_beam(0.15f, 0.0f);
    ASSERT_GE(step_until([&] { return raised == 1; }), 0);
    EXPECT_TRUE(enabled_when_raised);
    // The exact list also proves that the sweeps turned without breaking contact; a gap would have
    // added an exit and a second entry.
    EXPECT_EQ(probe->events, std::vector<std::string>{"entered LaserBeamArea"});
    step();
    EXPECT_TRUE(laser->get_beam_shape()->is_disabled());
    EXPECT_EQ(probe->events, (std::vector<std::string>{"entered LaserBeamArea", "exited LaserBeamArea"}));
    step(120);
    EXPECT_EQ(probe->events.size(), 2u);
}

TEST_F(LaserCollisionTest, SecondSwitchOffChangesNothingVisible) {
    laser->place_beam(0.1f, 2.0f);
    ASSERT_GE(step_until([this] { return laser->moves_counter == 1; }), 0);
    divider->disable_all();
    engine::AnimationPlayer* anim = laser->get_beam_animation();
    EXPECT_EQ(anim->current_animation(), "disabling");
    // Ten frames in, the animation has moved off its start, so a second call that restarted it
    // would show as a jump in position or thickness. No step runs between the readings, so they
    // must agree.
    step(10);
    const double position = anim->current_position();
    const float thickness = laser->get_beam()->thickness;
    divider->disable_all();
    EXPECT_EQ(anim->current_animation(), "disabling");
    EXPECT_DOUBLE_EQ(anim->current_position(), position);
    EXPECT_FLOAT_EQ(laser->get_beam()->thickness, thickness);
}

// With no event placed yet there is nothing to fade out: the call must leave the state Hidden and
// start no animation on a beam that never appeared.
TEST_F(LaserCollisionTest, SwitchOffWhileHiddenShowsNothing) {
    divider->disable_all();
    step(30);
    EXPECT_EQ(laser->get_state(), Laser::State::Hidden);
    EXPECT_FALSE(laser->get_beam_animation()->is_playing());
    EXPECT_FALSE(laser->get_beam()->is_showing());
    EXPECT_FALSE(laser->visible);
}

// Switching off early takes away the contact but not the event: the sweeps still run to MAX_MOVES
// and the signal still comes once. Ending the event at once, or letting the end of Appearing
// switch the shape on, would break this test.
TEST_F(LaserCollisionTest, SwitchOffDuringAppearingStillEndsTheEventOnceWithoutContact) {
    int raised = 0;
    laser->laser_disabled.connect([&] {
        ++raised;
        divider->disable_all();
    });
    laser->place_beam(0.1f, 0.0f);
    step(20);
    divider->disable_all();
    ASSERT_GE(step_until([&] { return raised == 1; }, 60 * 20), 0);
    EXPECT_EQ(laser->moves_counter, Laser::MAX_MOVES);
    step(120);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(probe->events.empty());
    EXPECT_TRUE(laser->get_beam_shape()->is_disabled());
    EXPECT_FALSE(laser->get_beam()->is_showing());
}

TEST_F(LaserCollisionTest, NewEventAfterAnEndedOneAppearsAgainAndCollidesAgain) {
    laser->laser_disabled.connect([this] { divider->disable_all(); });
    laser->place_beam(0.1f, 0.0f);
    ASSERT_GE(step_until([this] { return laser->get_state() == Laser::State::Disabling; }), 0);
    step(60);
    probe->events.clear();
    // Starts from what the ended event left behind: Appearing must be the current animation before
    // any step runs, and the shape must stay off until the new beam has appeared.
    laser->set_new_pos();
    EXPECT_EQ(laser->get_beam_animation()->current_animation(), "Appearing");
    step();
    EXPECT_TRUE(laser->get_beam_shape()->is_disabled());
    ASSERT_GE(step_until([this] { return laser->get_state() == Laser::State::Sweeping; }), 0);
    step(2);
    EXPECT_FALSE(laser->get_beam_shape()->is_disabled());
    EXPECT_TRUE(laser->get_beam()->is_showing());
}

}  // namespace
}  // namespace laser_test
