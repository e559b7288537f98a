// The notifications field: notices rising and sinking, the end-of-animation event, the side of the screen,
// and the saves of mission and mode notices with the running score counted into the total.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/animation_player.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/ui/label.hpp"
#include "hud/notify.hpp"
#include "hud/notify_field.hpp"
#include "items/note_notify_receiver.hpp"
#include "remarks_test_support.hpp"
#include "scenes/notifies_builder.hpp"

namespace {

using quorvel::Notify;
using quorvel::NotifyField;

// Builds the notifications field on a canvas layer, raises notices through its show calls and
// checks either where the plates stand after some frames or what total the save file holds. make
// stores the field that the helpers and tests use, and each call adds a new layer, so a test that
// calls it repeatedly frees the old one first. The showed counter goes up with each
// end-of-animation signal and is not reset by make.
class Notices : public remarkstest::RemarksTree {
  protected:
    NotifyField* make(const NotifiesLayout& layout = {}) {
        auto* layer = tree.root()->make_child<engine::CanvasLayer>("NotifyLayer");
        field = layer->add(build_notifies_field(layout));
        field->note_notify_showed.connect([this] { ++showed; });
        step();
        return field;
    }
    /// Where a notice's plate is drawn on the frame, after the row has arranged its notices.
    engine::Vec2 plate_on_frame(const std::string& name) {
        // Arranging by hand makes the position current even when no frame has run since the notice
        // was shown.
        field->arrange();
        // The canvas layer's transform is included, so the result is in frame coordinates and can
        // be compared with the 1080 px bottom edge.
        return field->get_notice(name)->get_plate()->get_global_transform_with_canvas().origin;
    }

    NotifyField* field = nullptr;
    int showed = 0;
};

TEST_F(Notices, StartBelowTheBottomEdgeWithTheirTexts) {
    make();
    // The field's top lies on the frame's bottom edge, so a plate at its resting height of 0 is
    // just out of sight.
    EXPECT_FLOAT_EQ(field->get_position().y, 1080.0f);
    EXPECT_FLOAT_EQ(field->get_size().x, 1920.0f);
    for (const char* name : {"Note", "Mission", "Gamemode"})
        EXPECT_FALSE(field->get_notice(name)->is_visible());
    EXPECT_FALSE(field->get_node<engine::CanvasItem>("Note/Plate/NoteIcon")->is_visible());
    EXPECT_FALSE(field->get_node<engine::CanvasItem>("Mission/Plate/MissionIcon")->is_visible());
    struct Text {
        const char* path;
        const char* key;
    };
    for (const Text& t :
         {Text{"Note/Plate/NoteText", "notify_note"}, Text{"Mission/Plate/MissionText", "notify_mission"},
          Text{"Gamemode/Plate/GamemodeText", "notify_gamemode"}}) {
        auto* label = field->get_node<engine::Label>(t.path);
        ASSERT_NE(label, nullptr) << t.path;
        EXPECT_EQ(label->get_text(), t.key);
        // A shown text equal to its key means that the loaded translation has no entry for it.
        EXPECT_NE(label->get_shown_text(), t.key) << t.key << " has no text";
    }
    // The item spawners reach the field through the note-notice interface.
    EXPECT_NE(dynamic_cast<quorvel::NoteNotifyReceiver*>(field), nullptr);
}

TEST_F(Notices, EachNoticeRisesStaysSinksAndTellsWhenDone) {
    struct Case {
        const char* name;
        std::function<void(NotifyField&)> show;
    };
    const std::vector<Case> cases = {{"Note", [](NotifyField& f) { f.show_note_notify(); }},
                                     {"Mission", [](NotifyField& f) { f.show_mission_notify(); }},
                                     {"Gamemode", [](NotifyField& f) { f.show_gamemode_notify(); }}};
    // The waits and heights below come from the same layout the field is built with, so the test
    // follows a change of its defaults.
    const NotifiesLayout layout;
    make(layout);
    for (const Case& c : cases) {
        // The three notices share one signal and one counter, so the count starts again for each.
        showed = 0;
        Notify* notice = field->get_notice(c.name);
        c.show(*field);
        EXPECT_TRUE(notice->is_visible()) << c.name;
        EXPECT_TRUE(
            notice->get_node<engine::CanvasItem>(std::string("Plate/") + c.name + "Icon")->is_visible());
        // Half a second past the slide, the plate should be resting at its full height.
        run_for(layout.slide_time + 0.5);
        const float up = 1080.0f - layout.rise;
        EXPECT_NEAR(plate_on_frame(c.name).y, up, 0.5f) << c.name << " is up";
        EXPECT_LE(up + layout.plate_size.y, 1080.0f) << "the plate shows whole";
        // This brings the time to slide_time + hold_time, the moment the plate is due to sink, so
        // the end signal must not have come yet.
        run_for(layout.hold_time - 0.5);
        EXPECT_EQ(showed, 0) << c.name;
        // One more slide and a small margin cover the way down, after which the signal has come
        // exactly once.
        run_for(layout.slide_time + 0.05);
        EXPECT_EQ(showed, 1) << c.name;
        EXPECT_FALSE(notice->is_visible()) << c.name;
        EXPECT_NEAR(notice->get_plate()->get_position().y, 0.0f, 0.5f) << c.name << " is back below the edge";
    }
}

TEST_F(Notices, TheRowKeepsToTheInterfacesSideWithTheLanguagesMargin) {
    struct Case {
        engine::BoxContainer::Alignment alignment;
        const char* language;
        float plate_x;  // where the plate starts on a 1920 px frame
    };
    // Each margin is measured from the side the row keeps to. With a plate 600 px wide, End gives
    // 1920 - 10 - 600 = 1310 for "ru" and 1270 for "en"; Begin gives the margin itself.
    const std::vector<Case> cases = {
        {engine::BoxContainer::Alignment::End, "ru", 1920.0f - 10.0f - 600.0f},
        {engine::BoxContainer::Alignment::End, "en", 1920.0f - 50.0f - 600.0f},
        {engine::BoxContainer::Alignment::Begin, "ru", 10.0f},
        {engine::BoxContainer::Alignment::Begin, "en", 50.0f},
    };
    make();
    for (const Case& c : cases) {
        g->LANGUAGE = c.language;
        field->alignment = c.alignment;
        field->show_note_notify();
        // Read before any frame runs; the arranging in plate_on_frame is what applies the new
        // language and side.
        EXPECT_NEAR(plate_on_frame("Note").x, c.plate_x, 0.5f) << c.language;
        // Four seconds pass between cases, so the next side and language are not tried on a notice
        // that was only just shown.
        run_for(4.0);
    }
}

TEST_F(Notices, TwoNoticesAtOnceStandSideBySide) {
    make();
    field->show_note_notify();
    field->show_gamemode_notify();
    const float note = plate_on_frame("Note").x;
    const float mode = plate_on_frame("Gamemode").x;
    // Left edges at least one plate width apart mean that the plates do not overlap.
    EXPECT_GE(mode - note, 600.0f) << "the notices overlap";
    EXPECT_LE(mode + 600.0f, 1920.0f);
}

// One state of the game and the total the save should hold: 1000 banked, plus the running 120
// where that score counts. in_run is passed to the field as counts_running_score.
struct SaveCase {
    const char* what;
    const char* mode;
    bool dead;
    bool in_run;
    int saved_total;
};

TEST_F(Notices, MissionAndModeNoticesSaveWithTheRunningScoreCounted) {
    // Each row after the first changes one condition of the live STORY run, and that alone is
    // enough to keep the 120 out of the save.
    const std::vector<SaveCase> cases = {
        {"a live STORY run", "STORY", false, true, 1120},
        {"a CHILL run, whose score never counts", "CHILL", false, true, 1000},
        {"a GOLDEN run, whose score never counts", "GOLDEN", false, true, 1000},
        {"a dead STORY run, already banked", "STORY", true, true, 1000},
        {"the menu's field", "STORY", false, false, 1000},
    };
    const std::vector<std::function<void(NotifyField&)>> notices = {
        [](NotifyField& f) { f.show_mission_notify(); }, [](NotifyField& f) { f.show_gamemode_notify(); }};
    for (const auto& show : notices) {
        for (const SaveCase& c : cases) {
            NotifiesLayout layout;
            // Set before make, because the field is built from this layout.
            layout.counts_running_score = c.in_run;
            make(layout);
            g->GAME_MODE = c.mode;
            g->IS_PLAYER_DEAD = c.dead;
            g->TOTAL_SCORE = 1000;
            g->CURRENT_SCORE = 120;
            show(*field);
            EXPECT_EQ(g->TOTAL_SCORE, 1000) << c.what << ": the total in memory waits for the run's end";
            // The file is read into a separate state right after the show call, so the save must
            // happen at once and reading it leaves g untouched.
            EXPECT_EQ(reload_save()->TOTAL_SCORE, c.saved_total) << c.what;
            // Freeing the layer takes its field along, and the frame after it lets the queued
            // removal happen before the next case builds another.
            field->get_parent()->queue_free();
            step();
        }
    }
}

TEST_F(Notices, ANoteNoticeDoesNotSave) {
    make();
    g->GAME_MODE = "STORY";
    g->TOTAL_SCORE = 700;
    g->CURRENT_SCORE = 50;
    field->show_note_notify();
    // A fresh state reads 0 here because nothing was written; a save would have left 700, or 750
    // with the running score.
    EXPECT_EQ(reload_save()->TOTAL_SCORE, 0);
    EXPECT_EQ(g->TOTAL_SCORE, 700);
}

}  // namespace
