// The missions list and the notes screen: their orders, locks, rewards, unread marks and the badge.

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "menus/missions.hpp"
#include "menus/missions_panel.hpp"
#include "menus/notes.hpp"
#include "menus/shop_test_support.hpp"
#include "scenes/missions_builder.hpp"
#include "scenes/notes_builder.hpp"

namespace {

using quorvel::MissionsPanel;

// Both fixtures build a real screen over the save state `g`, and the tests read back what it
// lists. A test sets the fields of `g` first, because the screen is built from them when it opens;
// later changes to the notes need update_notes(). MissionsTest checks that completed missions
// stand ahead of locked ones, with both groups in display order. NotesTest also counts the
// screen's two badge signals, taps cards and reloads the save to see which notes were stored as
// unlocked or read.
class MissionsTest : public shoptest::MenuTree {
  protected:
    std::vector<std::string> rows() {
        // Opening the screen also sets `list`, so a test has to call rows() before it reads
        // anything through `list`.
        auto* screen = open<quorvel::Missions>([] { return build_missions(); });
        list = screen->get_node<engine::Control>("MissionsPanel/Scroll/List");
        std::vector<std::string> names;
        for (const auto& child : list->get_children()) names.push_back(child->get_name());
        return names;
    }
    engine::Control* list = nullptr;
};

TEST_F(MissionsTest, FreshSaveListsThirteenLockedMissionsInDisplayOrder) {
    const auto names = rows();
    std::vector<std::string> expected;
    // FAST_POINTS has a place in the order table but gets no row, so the expected list leaves it
    // out.
    for (const char* key : MissionsPanel::missions_order)
        if (std::string(key) != "FAST_POINTS") expected.push_back(key);
    EXPECT_EQ(names, expected);
    // The comparison above would also hold for two equally shortened lists; the fixed count
    // catches a mission dropped from the table itself.
    ASSERT_EQ(names.size(), 13u);
    for (const auto& child : list->get_children()) {
        auto* icon = child->get_node<engine::TextureRect>("Icon");
        // A locked mission is told by its dimmed icon: 0.6 here, against 1.0 for a completed one
        // in the next test.
        EXPECT_FLOAT_EQ(icon->modulate.r, 0.6f) << child->get_name();
    }
    auto* points_2 = list->get_node<engine::Control>("POINTS_2");
    EXPECT_EQ(points_2->get_node<engine::Label>("Reward")->get_text(), "+  $1000    ");
    EXPECT_EQ(points_2->get_node<engine::Label>("Description")->get_text(), "achievment_points_2");
}

TEST_F(MissionsTest, CompletedMissionsComeFirstInDisplayOrderWithTheirIcons) {
    // NICE is marked before POINTS_1 but is expected after it: completed rows follow the display
    // order, not the order in which they were marked.
    g->MISSIONS_LIST["NICE"]["Is_Done"] = true;
    g->MISSIONS_LIST["POINTS_1"]["Is_Done"] = true;
    const auto names = rows();
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[0], "POINTS_1");
    EXPECT_EQ(names[1], "NICE");
    EXPECT_EQ(names[2], "INVASION_WITHOUT_SHIELD");
    auto* nice = list->get_node<engine::Control>("NICE")->get_node<engine::TextureRect>("Icon");
    EXPECT_FLOAT_EQ(nice->modulate.r, 1.0f);
    EXPECT_FALSE(logged_part("Missing resource")) << "every mission icon exists";
}

class NotesTest : public shoptest::MenuTree {
  protected:
    quorvel::Notes* open_notes() {
        // The main menu listens before the screen starts, since the list is built then.
        notes = open<quorvel::Notes>([this] {
            auto screen = build_notes();
            screen->has_new_note.connect(screen.get(), [this] { ++badges; });
            screen->no_new_notes.connect(screen.get(), [this] { ++cleared; });
            return screen;
        });
        return notes;
    }
    // The lock state is part of the node's name, as in "Note_3_LOCKED" against "Note_3", so each
    // lookup also says which state the test expects.
    engine::Button* card(const std::string& name) {
        return notes->get_node<engine::Button>("NotesScroll/NotesList/" + name);
    }
    std::string text() { return notes->get_node<engine::Label>("TextScroll/Text")->get_text(); }

    quorvel::Notes* notes = nullptr;
    int badges = 0;
    int cleared = 0;
};

TEST_F(NotesTest, FreshSaveBeforeTheFirstGameHasEveryNoteLocked) {
    open_notes();
    EXPECT_EQ(notes->new_notes_q, 0);
    EXPECT_EQ(notes->listed_keys(),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // A locked note's button carries a negative number.
    for (const auto& b : notes->buttons_array) EXPECT_LT(b.num, 0);
    EXPECT_TRUE(logged_part("ACTIVE NOTES:"));
    EXPECT_TRUE(logged_part("LEFT NOTES: 1, 2, 3"));
}

TEST_F(NotesTest, NotesListInUnlockOrderThenLockedInKeyOrder) {
    // Putting 10 ahead of 2 tells unlock order from numeric order. The seven remaining notes then
    // follow from 3 to 9.
    g->NOTES_ORDER = {"1", "10", "2"};
    open_notes();
    EXPECT_EQ(notes->listed_keys(),
              (std::vector<std::string>{"1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_NE(card("Note_10"), nullptr);
    EXPECT_NE(card("Note_3_LOCKED"), nullptr);
    EXPECT_EQ(notes->new_notes_q, 3);
    // The signal comes once for each unread note, so three unread notes give three emissions, not
    // one.
    EXPECT_EQ(badges, 3);
}

TEST_F(NotesTest, LevelAndSightingsUnlockAndTheListGrowsInTheSave) {
    g->NOT_FIRST_START = true;
    g->TOTAL_SCORE = 800;
    // The score has to be in place before this call, which brings the level up to date with it.
    g->set_levels_and_points();
    g->DID_BOMB_APPEARS = true;
    open_notes();
    EXPECT_EQ(g->NOTES_ORDER, (nlohmann::ordered_json{"1", "2", "8"}));
    EXPECT_NE(card("Note_9_LOCKED"), nullptr);
    // Opening the screen extended the list in memory; it is written here so that the reloaded
    // state can be compared.
    g->save_all();
    EXPECT_EQ(reload()->NOTES_ORDER, (nlohmann::ordered_json{"1", "2", "8"}));
}

TEST_F(NotesTest, ReadingTheLastUnreadNoteHidesTheBadgeEvenAfterARebuild) {
    g->NOTES_ORDER = {"1", "2"};
    open_notes();
    tap(card("Note_1"));
    EXPECT_EQ(notes->choosen_note, 1);
    EXPECT_EQ(text(), "note_1");
    EXPECT_EQ(milestone("note_opened"), "1");
    EXPECT_EQ(cleared, 0);
    EXPECT_TRUE(card("Note_1")->is_pressed());

    // A note unlocks while the screen is open. Note 1 has been read, so after the rebuild 2 and 3
    // are unread, and the badge may go only when both are opened. card() looks the buttons up
    // again, so no pointer from before the rebuild is used.
    g->NOTES_ORDER.push_back("3");
    notes->update_notes();
    step();
    EXPECT_EQ(notes->new_notes_q, 2);
    tap(card("Note_2"));
    EXPECT_EQ(cleared, 0);
    tap(card("Note_3"));
    EXPECT_EQ(cleared, 1);
    // No save_all() is called here: reading a note stores the read marks by itself.
    EXPECT_EQ(reload()->SHOWEN_NOTES, (nlohmann::ordered_json{"1", "2", "3"}));
}

TEST_F(NotesTest, LockedNotesTellHowToOpenThemAndASecondPressCloses) {
    g->NOTES_ORDER = {"1"};
    open_notes();
    // A locked card shows its hint without becoming the chosen note, so choosen_note stays 0.
    tap(card("Note_5_LOCKED"));
    EXPECT_EQ(text(), "note5_desc");
    EXPECT_EQ(notes->choosen_note, 0);
    tap(card("Note_1"));
    EXPECT_EQ(text(), "note_1");
    tap(card("Note_1"));
    EXPECT_EQ(notes->choosen_note, 0);
    EXPECT_EQ(text(), "notes_none_text");
    EXPECT_FALSE(card("Note_1")->is_pressed());
}

TEST_F(NotesTest, TheFullScreenPictureOpensAndClosesOnce) {
    g->NOTES_ORDER = {"1"};
    open_notes();
    tap(card("Note_1"));
    // The flag is expected once a note is open, before the full screen button is tapped.
    EXPECT_TRUE(g->WAS_UPSCALE_PRESSED);
    tap(notes->get_node<engine::Control>("PictureArea/FullScreenButton"));
    EXPECT_TRUE(notes->full_screen_enabled);
    EXPECT_TRUE(notes->get_node<engine::Control>("FullScreen/FullPicture")->visible);
    tap(notes->get_node<engine::Control>("FullScreen/CloseArea"));
    EXPECT_FALSE(notes->full_screen_enabled);
    // The picture is already closed; a second close must leave the state as it is.
    notes->close_picture();
    EXPECT_FALSE(notes->full_screen_enabled);
    EXPECT_FALSE(logged_part("Missing resource")) << "every note picture and icon exists";
}

}  // namespace
