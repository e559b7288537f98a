// The new-game cinematic: it plays on a save's first STORY start and never again, nor for the other modes;
// its shots follow the timeline; nothing of the menu moves or is pressed through it; at its end the first
// note is open and unread and the first run starts.

#include "menus/cinematic.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "hud/notify_field.hpp"
#include "menus/cinematic_camera.hpp"
#include "menus/cinematic_overlay.hpp"
#include "menus/menu_screen.hpp"
#include "menus/notes.hpp"
#include "player/character.hpp"
#include "player/eyes_patch.hpp"
#include "scenes/cinematic_builder.hpp"
#include "support/menu_test_support.hpp"

namespace menutest {
namespace {

using engine::Vec2;

// Frames from the flash to the first run, with room to spare: the cinematic is about half of this.
constexpr int k_whole_cinematic = 60 * 45;

class CinematicTest : public MenuTree {
  protected:
    bool in(const char* scene_name) { return tree.current_scene_name() == scene_name; }
    // Present only while the cinematic plays, so these may come back empty.
    quorvel::Cinematic* cinematic() {
        return scene().get_node_or_null<quorvel::Cinematic>("NewGameAnimation2");
    }
    quorvel::CinematicOverlay* overlay() {
        return scene().get_node_or_null<quorvel::CinematicOverlay>("NewGameBlackScreen");
    }
    void choose(const char* mode) {
        press("StartButton");
        step(30);
        press(mode);
    }
    // Starts STORY and steps until the cinematic's stage is up; returns the frame it came.
    std::uint64_t start_cinematic() {
        choose("STORY");
        EXPECT_TRUE(step_until([&] { return cinematic() != nullptr; }, 120));
        return tree.frame_count();
    }
    std::unique_ptr<quorvel::GlobalState> saved() {
        auto fresh = std::make_unique<quorvel::GlobalState>(dir + "/save.json");
        fresh->loading();
        return fresh;
    }
};

TEST_F(CinematicTest, TheFirstStoryStartPlaysItOnceThenTheRunAndTheFirstNoteIsOpenAndUnread) {
    open_menu();
    choose("STORY");
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(g->NEW_GAME_ANIM_SHOWING);
    EXPECT_EQ(milestones("cinematic_started").size(), 1u);
    ASSERT_TRUE(step_until([&] { return cinematic() != nullptr; }, 120));
    // The overlay right after the swipe detector, the stage right after the overlay.
    const int swipes = scene().get_node<engine::Node>("SwipeDetector")->get_index();
    EXPECT_EQ(overlay()->get_index(), swipes + 1);
    EXPECT_EQ(cinematic()->get_index(), swipes + 2);
    EXPECT_FALSE(g->NOT_FIRST_START);

    ASSERT_TRUE(step_until([&] { return in(k_run_scene); }, k_whole_cinematic));
    EXPECT_EQ(milestones("cinematic_started").size(), 1u);
    EXPECT_EQ(milestones("cinematic_ended").size(), 1u);
    EXPECT_TRUE(g->NOT_FIRST_START);
    EXPECT_TRUE(saved()->NOT_FIRST_START);
    EXPECT_EQ(g->GAME_MODE, "STORY");
    // The cinematic faded the music out; the run gets it back at the set volume.
    EXPECT_NEAR(engine::Mixer::get().get_bus_volume_db("Music"), g->MUSIC_VOLUME - 100.0, 0.01);

    // Back from that run: the first note waits unread, and STORY goes straight to the run.
    tree.change_scene(k_start_scene);
    tree.flush();
    step(30);
    EXPECT_FALSE(g->NEW_GAME_ANIM_SHOWING);
    auto* notes = dynamic_cast<quorvel::Notes*>(scene().screen("Notes"));
    ASSERT_NE(notes, nullptr);
    EXPECT_NE(notes->get_node<engine::Node>("NotesScroll/NotesList/Note_1"), nullptr);
    EXPECT_EQ(notes->new_notes_q, 1);
    EXPECT_EQ(notes->listed_keys().front(), "1");
    for (const auto& read : g->SHOWEN_NOTES) EXPECT_NE(read, "1");
    choose("STORY");
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(step_until([&] { return in(k_run_scene); }, 180));
    EXPECT_EQ(milestones("cinematic_started").size(), 1u);
}

// A moment of the timeline, in seconds after the stage came up, and what the cinematic shows then.
struct Moment {
    const char* name;
    double at;
    float camera_x;         // where the camera looks across the stage
    bool stars_flipped;     // the second shot turns the sky over
    bool underpants_shown;  // the pair has popped into sight
    bool eyes_shut;         // the man's eyelids are down
};

class Shots : public CinematicTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(Shots, TheTimelineShowsEachShotInTurn) {
    open_menu();
    const std::uint64_t start = start_cinematic();
    const Moment& m = GetParam();
    step(static_cast<int>(m.at * 60.0) - static_cast<int>(tree.frame_count() - start));
    quorvel::Cinematic* c = cinematic();
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->camera()->get_global_position().x, m.camera_x, 2.0f);
    EXPECT_EQ(c->stars_flipped(), m.stars_flipped);
    EXPECT_EQ(c->get_node<engine::CanvasItem>("UnderpantsPath/FourthUnderpantsPos/Underpants")->is_visible(),
              m.underpants_shown);
    EXPECT_EQ(c->character()->eyes_patch()->is_visible(), m.eyes_shut);
}

// The stage is two 1920-wide views; the man floats at a quarter of it, the far side is at three quarters.
const CinematicLayout k_times;
INSTANTIATE_TEST_SUITE_P(
    Timeline, Shots,
    ::testing::Values(Moment{"TheTravelStartsOnTheWreck", 0.1, 2880.0f, false, false, true},
                      Moment{"TheTravelEndsOnTheMan", k_times.move_at + 10.2, 960.0f, false, false, true},
                      Moment{"TheSecondShotLooksAtTheFarSideUnderATurnedSky", k_times.second_shot_at + 0.3,
                             2880.0f, true, false, true},
                      Moment{"TheUnderpantsPopOut", k_times.pop_at + 0.3, 2880.0f, true, true, true},
                      Moment{"TheThirdShotIsBackOnTheMan", k_times.third_shot_at + 0.3, 960.0f, false, true,
                             true},
                      Moment{"HisEyesOpen", k_times.eyes_at + 0.1, 960.0f, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CinematicTest, TheMusicAfterTheExplosionPlaysAndTheUnderpantsEndBesideTheMan) {
    open_menu();
    const std::uint64_t start = start_cinematic();
    step(static_cast<int>((k_times.path_to + 0.2) * 60.0) - static_cast<int>(tree.frame_count() - start));
    quorvel::Cinematic* c = cinematic();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(quorvel::SOUNDS().curr_music, "after_explosion");
    auto* marker = c->get_node<engine::PathFollow2D>("UnderpantsPath/FourthUnderpantsPos");
    EXPECT_FLOAT_EQ(marker->get_unit_offset(), 1.0f);
    // In the third shot's view, to the man's right.
    const float man_x = c->get_node<engine::Node2D>("Velantro")->get_global_position().x;
    EXPECT_GT(marker->get_global_position().x, man_x);
    EXPECT_LT(marker->get_global_position().x, man_x + 960.0f);
}

TEST_F(CinematicTest, NoSwipeTapOrKeyMovesTheMenuWhileItPlays) {
    // Without the chooser the start button starts STORY itself, so the main menu is what a swipe would move.
    tree.register_scene(k_start_scene, [] {
        StartSceneLayout layout;
        layout.enable_flex_modes = false;
        return build_start_scene(layout);
    });
    open_menu();
    const std::optional<Vec2> shop_button = engine::find_press_point(tree, "ShopButton");
    const std::optional<Vec2> start_button = engine::find_press_point(tree, "StartButton");
    ASSERT_TRUE(shop_button && start_button);
    press("StartButton");
    ASSERT_TRUE(step_until([&] { return cinematic() != nullptr; }, 120));
    const Vec2 notes_at = scene().screen("Notes")->get_global_position();
    for (const auto& [from, to] : std::vector<std::pair<Vec2, Vec2>>{
             {{700, 600}, {1200, 600}}, {{1200, 600}, {700, 600}}, {{960, 900}, {960, 300}}}) {
        swipe(from, to);
        EXPECT_EQ(on_screen(), "MainMenu");
    }
    // Taps land where the buttons were before the cinematic covered them.
    for (Vec2 at : {*shop_button, *start_button}) {
        touch(true, at);
        step();
        touch(false, at);
        step(60);
    }
    // Nor do the focus keys reach the buttons underneath.
    for (const char* key : {"Return", "Right", "Return", "Down", "Return"}) {
        tree.push_input(std::make_unique<engine::InputEventKey>(key, true));
        step();
        tree.push_input(std::make_unique<engine::InputEventKey>(key, false));
        step(30);
    }
    EXPECT_EQ(on_screen(), "MainMenu");
    EXPECT_EQ(scene().screen("MainMenu")->get_global_position(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(scene().screen("Notes")->get_global_position(), notes_at);
    EXPECT_EQ(milestones("screen_shown"), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(milestones("cinematic_started").size(), 1u);
}

class OtherModes : public CinematicTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OtherModes, NeverPlayItEvenOnAFreshSave) {
    open_menu();
    scene().start_game(GetParam());
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(g->NEW_GAME_ANIM_SHOWING);
    ASSERT_TRUE(step_until([&] { return in(k_run_scene); }, 180));
    EXPECT_TRUE(milestones("cinematic_started").empty());
    EXPECT_FALSE(g->NOT_FIRST_START);
    EXPECT_EQ(g->GAME_MODE, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, OtherModes, ::testing::Values("CHILL", "GOLDEN", "EVENTS"));

TEST_F(CinematicTest, ANoticeOutsideTheCinematicDoesNotStartARun) {
    open_menu();
    scene().get_node<quorvel::NotifyField>("NotifyLayer/NotifiesField")->show_note_notify();
    step(60 * 5);
    EXPECT_TRUE(in(k_start_scene));
    EXPECT_FALSE(g->NOT_FIRST_START);
}

}  // namespace
}  // namespace menutest
