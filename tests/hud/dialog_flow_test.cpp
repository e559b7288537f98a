// The dialog's course: taps while a line reveals or the camera moves, Next and Back, the panel, the camera,
// and the end raised once with the dialog's name.

#include <string>
#include <vector>

#include "dialog_test_support.hpp"
#include "engine/draw/canvas_layer.hpp"

namespace {

using quorvel::DialogSystem;

class DialogFlow : public dialogtest::DialogTree {
  protected:
    // The default argument brings the Van in; the camera test measures distances to its body.
    void SetUp() override { open_run(); }

    /// The English text of a line key.
    static std::string text_of(const std::string& key) { return engine::tr(key); }

    // Name and detail must both match, so one dialog's start is not counted for another. The
    // fixture resets the report, so the count covers this test only.
    int milestones(const std::string& name, const std::string& detail) const {
        int n = 0;
        for (const auto& m : engine::Report::get().milestones())
            if (m.name == name && m.detail == detail) ++n;
        return n;
    }
};

struct TapSource {
    const char* what;
    bool on_next_button;  // otherwise the empty screen, where the full-screen tap area is
};

TEST_F(DialogFlow, TapsWhileALineRevealsOrTheCameraMovesAreIgnored) {
    const std::vector<TapSource> sources = {{"the Next button", true}, {"the screen", false}};
    for (const auto& source : sources) {
        SCOPED_TRACE(source.what);
        auto tap_it = [&] { source.on_next_button ? tap_next() : tap_screen(); };
        dialog->start_dialog("first_dialog");
        // The first tap lands while the camera is still closing in and the line is still appearing.
        tap_it();
        // A tap takes two frames, about 0.03 s, while even the shortest reveal lasts 0.33 s, so
        // the line cannot have finished appearing.
        EXPECT_EQ(dialog->lines_counter, 0);
        ASSERT_TRUE(settle());
        tap_it();
        ASSERT_EQ(dialog->lines_counter, 1);
        // The new line starts from its first letter: a tap right after the one that brought it is ignored.
        EXPECT_LT(dialog->get_line()->get_percent_visible(), 1.0f);
        tap_it();
        EXPECT_EQ(dialog->lines_counter, 1);
        // Velantro speaks line 1 and the Van line 2: the camera swings over, and the tap waits for it.
        ASSERT_TRUE(settle());
        tap_it();
        ASSERT_EQ(dialog->lines_counter, 2);
        // Waits for the reveal alone. settle() would wait for the camera too and skip the moment
        // under test, when the text is complete but the swing is not.
        step_until([this] { return dialog->is_line_revealed(); });
        EXPECT_FALSE(dialog->is_cam_focused) << "a 0.33 s line reveals before the 0.5 s swing ends";
        tap_it();
        EXPECT_EQ(dialog->lines_counter, 2);
        // The next tap source reuses the same run, and a start is ignored while a dialog is
        // running, so this one has to end first.
        play_through();
    }
}

TEST_F(DialogFlow, BackIsHiddenOnTheFirstLineAndStepsBackElsewhere) {
    dialog->start_dialog("first_dialog");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(dialog->get_back_button()->visible);
    // Called directly because the hidden Back button cannot be tapped here; the index must stay at
    // 0 and not drop to -1.
    dialog->previous_line();
    EXPECT_EQ(dialog->lines_counter, 0) << "stepping back from the first line does nothing";
    EXPECT_EQ(line_text(), text_of("d_v_0"));

    tap_next();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(dialog->get_back_button()->visible);
    tap_back();
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialog->lines_counter, 0);
    EXPECT_EQ(line_text(), text_of("d_v_0"));
    EXPECT_EQ(name_text(), "The Van");
    EXPECT_FALSE(dialog->get_back_button()->visible);
}

TEST_F(DialogFlow, NextWalksTheWholeDialogInOrderWithItsSpeakers) {
    // A key's position here is the expected lines_counter: 33 keys, indices 0 to 32, made of 21
    // Van lines and 12 of Velantro's.
    const std::vector<std::string> order = {
        "d_v_0",         "d_velantro_0", "d_v_1",  "d_velantro_1", "d_v_2",         "d_v_3",
        "d_velantro_2",  "d_v_4",        "d_v_5",  "d_velantro_3", "d_v_6",         "d_velantro_4",
        "d_v_7",         "d_velantro_5", "d_v_8",  "d_velantro_6", "d_v_9",         "d_v_10",
        "d_v_11",        "d_velantro_7", "d_v_12", "d_v_13",       "d_velantro_8",  "d_v_14",
        "d_v_15",        "d_velantro_9", "d_v_16", "d_v_17",       "d_velantro_10", "d_v_18",
        "d_velantro_11", "d_v_19",       "d_v_20"};
    dialog->start_dialog("first_dialog");
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_TRUE(settle());
        EXPECT_EQ(dialog->lines_counter, static_cast<int>(i));
        EXPECT_EQ(line_text(), text_of(order[i]));
        // With a start position of 0, rfind() can match only at the beginning, so this is a prefix
        // test. "d_v_10" fails it although it shares "d_v" with the prefix.
        const bool velantro = order[i].rfind("d_velantro_", 0) == 0;
        EXPECT_EQ(name_text(), velantro ? "Velantro" : "The Van");
        EXPECT_EQ(dialog->cam_current_focus, velantro ? DialogSystem::k_velantro : DialogSystem::k_van);
        tap_next();
    }
    // The tap at index 32 went past the last line. The dialog is done at once but keeps running
    // until its closing moves are over, hence the wait that follows.
    EXPECT_TRUE(dialog->is_dialog_done);
    ASSERT_TRUE(step_until([this] { return !dialog->is_running(); }));
    EXPECT_EQ(main->dialog_ends, std::vector<std::string>{"first_dialog"});
}

TEST_F(DialogFlow, SecondDialogEndsWithTheVoicesFromTheBack) {
    dialog->start_dialog("second_dialog");
    // Four taps lead from index 0 over the Van's four lines to index 4, the last of five.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(settle());
        EXPECT_EQ(name_text(), "The Van");
        tap_next();
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(line_text(), text_of("d_s_0"));
    EXPECT_EQ(name_text(), "Voices from the Back");
    EXPECT_EQ(dialog->cam_current_focus, DialogSystem::k_slaves);
}

TEST_F(DialogFlow, TheEndIsRaisedOnceWhenTheZoomOutIsOver) {
    dialog->start_dialog("first_dialog");
    EXPECT_TRUE(g->VAN_DIALOG_STARTED);
    EXPECT_EQ(milestones("dialog_started", "first_dialog"), 1);
    EXPECT_EQ(main->barrier_states, std::vector<bool>{false});
    // Thirty-two taps lead from index 0 to index 32, the last line, and stop short of ending the
    // dialog.
    for (int i = 0; i < 32; ++i) {
        ASSERT_TRUE(settle());
        tap_next();
    }
    ASSERT_TRUE(settle());
    tap_next();  // past the last line
    EXPECT_TRUE(dialog->is_dialog_done);
    EXPECT_TRUE(main->dialog_ends.empty()) << "the end waits for the zoom-out";
    EXPECT_TRUE(g->VAN_DIALOG_STARTED);
    // Taps after the last line change nothing.
    tap_next();
    tap_screen();
    // Sixty frames are one second, far below the default limit of ten, so an end that comes too
    // late fails here.
    ASSERT_TRUE(step_until([this] { return !dialog->is_running(); }, 60));
    EXPECT_EQ(main->dialog_ends, std::vector<std::string>{"first_dialog"});
    EXPECT_FALSE(main->dialog_started_flag_at_end) << "the play is handed back before the run hears the end";
    EXPECT_FALSE(g->VAN_DIALOG_STARTED);
    EXPECT_EQ(main->barrier_states, (std::vector<bool>{false, true}));
    EXPECT_EQ(milestones("dialog_ended", "first_dialog"), 1);
    // Two more seconds and another tap give a repeated end the chance to show up.
    step_seconds(2.0);
    tap_screen();
    EXPECT_EQ(main->dialog_ends.size(), 1u);
    EXPECT_EQ(milestones("dialog_ended", "first_dialog"), 1);
    EXPECT_FALSE(dialog->get_line_panel()->visible);
    EXPECT_FALSE(dialog->get_next_line_touch()->visible);
}

TEST_F(DialogFlow, AStartWhileOneRunsOrWithAnUnknownNameOrADeadPlayerIsIgnored) {
    dialog->start_dialog("third_dialog");
    EXPECT_FALSE(dialog->is_running());
    EXPECT_FALSE(g->VAN_DIALOG_STARTED);

    g->IS_PLAYER_DEAD = true;
    dialog->start_dialog("first_dialog");
    EXPECT_FALSE(dialog->is_running());
    EXPECT_FALSE(dialog->get_line_panel()->visible);
    g->IS_PLAYER_DEAD = false;

    dialog->start_dialog("first_dialog");
    // Fifteen frames in, the panel is still on its way up. The refused second start must not
    // record this halfway position as the place the panel sinks back to.
    step_seconds(0.25);
    const engine::Vec2 rising = dialog->get_line_panel()->get_position();
    dialog->start_dialog("second_dialog");
    EXPECT_EQ(dialog->curr_dialog_name, "first_dialog");
    EXPECT_EQ(dialog->lines_counter, 0);
    play_through();
    EXPECT_EQ(main->dialog_ends, std::vector<std::string>{"first_dialog"});
    EXPECT_NE(dialog->start_pos, rising) << "the resting place is the one below the screen";
    EXPECT_FLOAT_EQ(dialog->get_line_panel()->get_position().y, 1080.0f);
}

TEST_F(DialogFlow, ThePanelRisesOntoTheBottomEdgeAndSinksBackOut) {
    auto* panel = dialog->get_line_panel();
    EXPECT_FALSE(panel->visible);
    const engine::Vec2 rest = panel->get_position();
    EXPECT_FLOAT_EQ(rest.y, 1080.0f);
    dialog->start_dialog("second_dialog");
    EXPECT_TRUE(panel->visible);
    EXPECT_EQ(dialog->line_panel_state, "showed");
    step_seconds(0.6);
    // The top edge moves from 1080, just below the screen, to 780.
    EXPECT_FLOAT_EQ(panel->get_position().y, 1080.0f - 300.0f);
    EXPECT_FLOAT_EQ(panel->get_position().x, 0.0f);
    play_through();
    EXPECT_EQ(dialog->line_panel_state, "hidden");
    step_seconds(0.2);
    EXPECT_FALSE(panel->visible);
    EXPECT_EQ(panel->get_position(), rest);
}

TEST_F(DialogFlow, TheCameraClosesInOnEachSpeakerAndBacksOffOntoThePlayer) {
    // Read before the start, which replaces it, so that the end can be checked for restoring it.
    const float smoothing = camera->smoothing_speed;
    dialog->start_dialog("first_dialog");
    EXPECT_FLOAT_EQ(camera->smoothing_speed, DialogSystem::k_dialog_smoothing_speed);
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(camera->zoom.x, 0.35f);
    EXPECT_FLOAT_EQ(camera->zoom.y, 0.35f);
    const engine::Vec2 van_at = van->get_body()->get_global_position();
    const engine::Vec2 player_at = player->get_global_position();
    // With the two this far apart, a camera within 0.5 of one cannot also be near the other, so
    // the distance checks really tell the speakers apart.
    ASSERT_GT(van_at.distance_to(player_at), 100.0f);
    EXPECT_LT(camera->get_global_position().distance_to(van_at), 0.5f) << "the Van speaks first";

    tap_next();
    ASSERT_TRUE(settle());
    EXPECT_LT(camera->get_global_position().distance_to(player_at), 0.5f);
    // Two Van lines in a row (V2, V3, lines 4 and 5) move nothing between them.
    while (dialog->lines_counter < 4) {
        ASSERT_TRUE(settle());
        tap_next();
    }
    ASSERT_TRUE(settle());
    const engine::Vec2 on_van = camera->get_global_position();
    EXPECT_LT(on_van.distance_to(van->get_body()->get_global_position()), 0.5f);
    tap_next();
    ASSERT_EQ(dialog->lines_counter, 5);
    EXPECT_TRUE(dialog->is_cam_focused);
    // Compared exactly, without a tolerance: even the first frame of a swing would show after the
    // two frames of the tap.
    EXPECT_EQ(camera->get_global_position(), on_van);

    play_through();
    EXPECT_FLOAT_EQ(camera->zoom.x, 0.95f);
    EXPECT_FLOAT_EQ(camera->smoothing_speed, smoothing);
    EXPECT_LT(camera->get_global_position().distance_to(player->get_global_position()), 0.5f)
        << "the last line is the Van's, so the end swings the camera back to the player";
}

TEST_F(DialogFlow, TheFirstDialogBringsTheHudBackAndTheSecondKeepsTheRemarksAway) {
    auto* remarks = gui->compliments_layer();
    ASSERT_NE(remarks, nullptr);
    dialog->start_dialog("first_dialog");
    EXPECT_FALSE(remarks->visible);
    EXPECT_EQ(dialog->dialogs_counter, 1);
    play_through();
    EXPECT_TRUE(remarks->visible);
    step_seconds(2.5);
    EXPECT_TRUE(sounds->MUSIC.at("van_fight")->is_playing()) << "the fight's music comes in after the talk";

    dialog->start_dialog("second_dialog");
    EXPECT_FALSE(remarks->visible);
    EXPECT_EQ(dialog->dialogs_counter, 2);
    play_through();
    EXPECT_FALSE(remarks->visible) << "the run goes on to the credits";
    EXPECT_EQ(main->dialog_ends, (std::vector<std::string>{"first_dialog", "second_dialog"}));
}

}  // namespace
