// The lines that act on others: the Van's eyes pop once, the Van gives up and shakes on every showing of its
// last line, and Velantro glances at the player.

#include <string>

#include "boss/van.hpp"
#include "boss/van_face.hpp"
#include "dialog_test_support.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/timer.hpp"
#include "player/character.hpp"
#include "player/eyes.hpp"

namespace {

// Counts the dialog's three signals and checks what they do to the Van's face, its shaking timer,
// the pop sound and the player's eyes. The counters are connected before a dialog starts, so no
// signal is missed. forward_to() and back_to() move by tapping and return once the dialog can
// advance again, when the line's reactions have been raised. The helpers look nodes up through
// `van` on each call and so follow a Van that is replaced.
class DialogTriggers : public dialogtest::DialogTree {
  protected:
    void SetUp() override {
        open_run();
        dialog->van_pop_eyes.connect([this] { ++pops; });
        dialog->van_defeat.connect([this] { ++defeats; });
        dialog->velantro_watch_player.connect([this] { ++glances; });
    }

    quorvel::VanFace* face() const { return van->get_body()->get_node<quorvel::VanFace>("Face"); }
    engine::Timer* shaking() const { return van->get_node<engine::Timer>("ShakingTimer"); }
    bool chpok_playing() const { return sounds->EFFECTS.at("chpok")->is_playing(); }

    /// Goes forward to the line with that index.
    void forward_to(int index) {
        // When the index is already reached, nothing is tapped and only the wait below remains, so
        // forward_to(0) sits out the opening. A failed assertion leaves this helper, not the
        // calling test.
        while (dialog->lines_counter < index) {
            ASSERT_TRUE(settle());
            tap_next();
        }
        ASSERT_TRUE(settle());
    }
    /// Goes back to the line with that index.
    void back_to(int index) {
        while (dialog->lines_counter > index) {
            ASSERT_TRUE(settle());
            tap_back();
        }
        ASSERT_TRUE(settle());
    }

    int pops = 0;
    int defeats = 0;
    int glances = 0;
};

TEST_F(DialogTriggers, TheEyesPopOnceAndTheVanGivesUpOnEveryShowing) {
    dialog->start_dialog("second_dialog");
    forward_to(0);
    EXPECT_EQ(face()->get_animation(), "default");
    EXPECT_EQ(pops, 0);

    forward_to(1);  // V22
    EXPECT_EQ(pops, 1);
    EXPECT_TRUE(dialog->was_chpok_played);
    EXPECT_EQ(face()->get_animation(), "defeat");
    EXPECT_EQ(face()->get_frame(), 0) << "the panic face";
    EXPECT_TRUE(shaking()->is_stopped()) << "panic does not shake";

    back_to(0);
    forward_to(1);
    EXPECT_EQ(pops, 1) << "stepping back onto the line pops nothing again";

    forward_to(3);  // V24
    EXPECT_EQ(defeats, 1);
    EXPECT_EQ(face()->get_frame(), 1) << "the defeat face";
    EXPECT_FALSE(shaking()->is_stopped());
    const engine::Vec2 rest = van->pos_before_shaking;
    step(6);
    const engine::Vec2 shaken = van->get_body()->position;
    EXPECT_LE(std::abs(shaken.x - rest.x), 5.0f);
    EXPECT_LE(std::abs(shaken.y - rest.y), 5.0f);

    back_to(2);
    EXPECT_EQ(defeats, 1);
    forward_to(3);
    EXPECT_EQ(defeats, 2) << "the defeat is raised again on every showing";
    EXPECT_EQ(pops, 1);
    EXPECT_FALSE(shaking()->is_stopped());
}

TEST_F(DialogTriggers, TheEyePopPlaysItsSound) {
    dialog->start_dialog("second_dialog");
    forward_to(0);
    EXPECT_FALSE(chpok_playing());
    ASSERT_TRUE(settle());
    tap_next();
    EXPECT_TRUE(chpok_playing());
}

TEST_F(DialogTriggers, ADeadPlayerSeesNoFaceChanges) {
    dialog->start_dialog("second_dialog");
    forward_to(0);
    // Set only now, because a start with a dead player is refused. The lines still advance; just
    // the reactions stay away.
    g->IS_PLAYER_DEAD = true;
    forward_to(3);
    EXPECT_EQ(pops, 0);
    EXPECT_EQ(defeats, 0);
    EXPECT_FALSE(dialog->was_chpok_played);
    EXPECT_EQ(face()->get_animation(), "default");
}

TEST_F(DialogTriggers, VelantroGlancesAtThePlayerOnHisThirdLineOnly) {
    dialog->start_dialog("first_dialog");
    forward_to(5);
    EXPECT_EQ(glances, 0);
    // Index 6 is d_velantro_2, his third line.
    forward_to(6);  // P2
    EXPECT_EQ(glances, 1);
    auto* eyes_player = player->figure()->eyes()->get_node<engine::AnimationPlayer>("AnimationPlayer");
    ASSERT_NE(eyes_player, nullptr);
    EXPECT_EQ(eyes_player->current_animation(), quorvel::Eyes::k_watch_animation);
    forward_to(7);
    back_to(6);
    EXPECT_EQ(glances, 2) << "the glance comes again when the line is shown again";
    EXPECT_EQ(pops + defeats, 0) << "the first dialog never touches the Van's face";
}

TEST_F(DialogTriggers, TheVanIsFoundWhenTheLineComesNotWhenTheDialogStarts) {
    // The Van of this fight leaves, a new one arrives, and the dialog still reaches the one now in the run.
    van->set_name("LeavingVan");
    van->queue_free();
    step();
    // Points `van` at the newcomer, so the face checks below read the new Van.
    add_van();
    step();
    dialog->start_dialog("second_dialog");
    forward_to(1);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(face()->get_frame(), 0);
    EXPECT_EQ(face()->get_animation(), "defeat");
}

}  // namespace
