// The menu scene's screens: where they wait, how buttons and swipes slide them, what the player is said to
// look at, the refused moves, the music pitch on the notes, and the back button's exit notice.

#include <fstream>
#include <iterator>

#include "engine/core/tween.hpp"
#include "engine/ui/control.hpp"
#include "menus/menu_screen.hpp"
#include "menus/panels.hpp"
#include "menus/swipe_detector.hpp"
#include "scenes/start_scene_builder.hpp"
#include "state/save_container.hpp"
#include "support/case_names.hpp"
#include "support/menu_test_support.hpp"

namespace menutest {
namespace {

using engine::Vec2;

class StartSceneTest : public MenuTree {
  protected:
    Vec2 where(const char* screen) { return scene().screen(screen)->get_global_position(); }
    double music_pitch() {
        const auto& sounds = quorvel::SOUNDS();
        return sounds.MUSIC.at(sounds.curr_music)->get_pitch_scale();
    }
};

TEST_F(StartSceneTest, ScreensWaitAroundTheViewAndTheMenuMusicPlays) {
    open_menu();
    EXPECT_EQ(where("MainMenu"), Vec2(0.0f, 0.0f));
    EXPECT_EQ(where("Notes"), Vec2(-1920.0f, 0.0f));
    EXPECT_EQ(where("Missions"), Vec2(1920.0f, 0.0f));
    EXPECT_EQ(where("Shop"), Vec2(0.0f, 1180.0f));
    EXPECT_EQ(on_screen(), "MainMenu");
    EXPECT_EQ(g->GAME_MODE, "");
    EXPECT_EQ(quorvel::SOUNDS().curr_music, "Main_Menu");
    EXPECT_EQ(milestones("screen_shown"), std::vector<std::string>{"MainMenu"});
}

// Each stroke starts on an empty part of the main menu; the result is the screen that ends up in view.
struct SwipeCase {
    const char* name;
    Vec2 from, to;
    const char* shown;
};

class SwipeTable : public StartSceneTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTable, AStrokeMovesTheScreenItsDirectionCalls) {
    open_menu();
    const SwipeCase& c = GetParam();
    swipe(c.from, c.to);
    EXPECT_EQ(on_screen(), c.shown);
    if (std::string(c.shown) != "MainMenu") {
        EXPECT_EQ(milestones("screen_shown").back(), c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, SwipeTable,
    ::testing::Values(SwipeCase{"RightGoesToTheNotes", {700, 880}, {1100, 880}, "Notes"},
                      SwipeCase{"LeftGoesToTheMissions", {1300, 880}, {900, 880}, "Missions"},
                      SwipeCase{"UpGoesToTheShop", {300, 1000}, {300, 600}, "CosmeticShop"},
                      SwipeCase{"DownDoesNothingOnTheMenu", {300, 600}, {300, 1000}, "MainMenu"},
                      SwipeCase{"SidewaysBeatsALongerDownStroke", {600, 600}, {880, 900}, "Notes"},
                      SwipeCase{"ShortOnBothAxesIsNoSwipe", {700, 880}, {970, 880}, "MainMenu"},
                      SwipeCase{"FromTheLeftStripDoesNothing", {100, 880}, {1000, 880}, "MainMenu"},
                      SwipeCase{"FromTheRightStripDoesNothing", {1830, 880}, {900, 880}, "MainMenu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartSceneTest, ButtonsAndSwipesGoThereAndBack) {
    open_menu();
    press("MissionsButton");
    step(40);
    EXPECT_EQ(where("Missions"), Vec2(0.0f, 0.0f));
    EXPECT_EQ(where("MainMenu"), Vec2(-1920.0f, 0.0f));
    EXPECT_EQ(on_screen(), "Missions");
    swipe({700, 100}, {1100, 100});  // right, back to the menu, above the missions list (a scroll area)
    EXPECT_EQ(where("MainMenu"), Vec2(0.0f, 0.0f));
    EXPECT_EQ(where("Missions"), Vec2(1920.0f, 0.0f));
    EXPECT_EQ(on_screen(), "MainMenu");
    press("ShopButton");
    step(40);
    EXPECT_EQ(where("MainMenu"), Vec2(0.0f, -1180.0f));
    press("Shop/BackButton");
    step(40);
    EXPECT_EQ(where("Shop"), Vec2(0.0f, 1180.0f));
    EXPECT_EQ(on_screen(), "MainMenu");
}

TEST_F(StartSceneTest, AMoveAskedForWhileTheMenuSlidesIsDropped) {
    open_menu();
    scene().move_to("MainMenu", "Notes");
    step(5);
    ASSERT_FALSE(scene().is_animation_done);
    scene().move_to("MainMenu", "Missions");
    swipe({1300, 880}, {900, 880});
    step(40);
    EXPECT_EQ(where("Notes"), Vec2(0.0f, 0.0f));
    EXPECT_EQ(where("Missions"), Vec2(1920.0f, 0.0f));
    EXPECT_TRUE(scene().is_animation_done);
}

TEST_F(StartSceneTest, TheNotesRaiseTheMusicPitchAndLeavingThemPutsItBack) {
    open_menu();
    swipe({700, 880}, {1100, 880});
    step(150);
    EXPECT_NEAR(music_pitch(), 1.5, 1e-6);
    EXPECT_EQ(on_screen(), "Notes");
    swipe({1300, 540}, {900, 540});
    step(150);
    EXPECT_NEAR(music_pitch(), 1.0, 1e-6);
    EXPECT_EQ(on_screen(), "MainMenu");
    EXPECT_TRUE(menu().came_from_notes);
}

TEST_F(StartSceneTest, SwipesWaitWhileAPanelIsOpenAndWorkAgainOnceItHasGone) {
    open_menu();
    press("CustomFlexButton");
    step(40);
    EXPECT_EQ(on_screen(), "CustomFlex");
    swipe({700, 880}, {1100, 880});
    EXPECT_EQ(where("Notes"), Vec2(-1920.0f, 0.0f));
    press("MainMenu/Panels/CustomFlex/CloseButton");
    step(40);
    EXPECT_EQ(on_screen(), "MainMenu");
    swipe({700, 880}, {1100, 880});
    EXPECT_EQ(on_screen(), "Notes");
    EXPECT_EQ(milestones("panel_opened"), std::vector<std::string>{"CustomFlex"});
    EXPECT_EQ(milestones("panel_closed"), std::vector<std::string>{"CustomFlex"});
}

TEST_F(StartSceneTest, SwipesWaitForTheGraphicsLevelAndThroughTheCinematic) {
    open_menu();
    for (auto flag :
         {&quorvel::GlobalState::NEW_GAME_ANIM_SHOWING, &quorvel::GlobalState::IS_LOGS_PANEL_VISIBLE}) {
        g->*flag = true;
        swipe({700, 880}, {1100, 880});
        EXPECT_EQ(on_screen(), "MainMenu");
        g->*flag = false;
    }
    g->WAS_GRAPHICS_SET = false;
    swipe({700, 880}, {1100, 880});
    EXPECT_EQ(on_screen(), "MainMenu");
}

TEST_F(StartSceneTest, AStrokeThatStartsOnAScrollAreaDoesNothing) {
    // A scroll area across the lower middle of the main menu, as the shop's lists are on their pages.
    tree.register_scene(k_start_scene, [] {
        auto scene = build_start_scene();
        auto* list = scene->get_node<engine::Control>("MainMenu")->make_child<engine::Control>("List");
        list->set_rect({{400.0f, 820.0f}, {1100.0f, 200.0f}});
        list->mouse_filter = engine::Control::MouseFilter::Ignore;
        list->add_to_group("sliders");
        return scene;
    });
    open_menu();
    // This list, the shop's item list and level table, the missions list and the strip of note cards.
    ASSERT_EQ(scene().sliders.size(), 5u);
    swipe({700, 880}, {1100, 880});
    EXPECT_EQ(on_screen(), "MainMenu");
    swipe({700, 760}, {1100, 760});
    EXPECT_EQ(on_screen(), "Notes");
}

// Every scroll area of a side screen against the stroke that would leave that screen: started inside the
// area it only scrolls; the same stroke started beside the area swipes the screen away.
struct ScrollAreaCase {
    const char* name;
    const char* screen;             // the screen the menu slides to first
    std::vector<const char*> then;  // presses that bring the area up there
    const char* area;               // the scroll area, from the scene's root
    Vec2 stroke;                    // the stroke that leaves the screen
    Vec2 beside;                    // a start on the same screen outside every scroll area
    const char* shown;              // what the player looks at while on it
};

class SideScreenScrollAreas : public StartSceneTest, public ::testing::WithParamInterface<ScrollAreaCase> {
  protected:
    void go_there(const ScrollAreaCase& c) {
        scene().move_to("MainMenu", c.screen);
        step(60);
        for (const char* name : c.then) {
            press(name);
            step(60);
        }
        ASSERT_EQ(on_screen(), c.shown);
    }
};

TEST_P(SideScreenScrollAreas, AStrokeInsideScrollsAndTheSameStrokeBesideLeaves) {
    const ScrollAreaCase& c = GetParam();
    open_menu();
    go_there(c);
    auto* area = tree.current_scene()->get_node<engine::Control>(c.area);
    ASSERT_TRUE(area);
    const Vec2 inside = area->get_global_rect().center();
    swipe(inside, inside + c.stroke);
    EXPECT_EQ(on_screen(), c.shown) << "a stroke on " << c.area << " stays on the screen";
    swipe(c.beside, c.beside + c.stroke);
    EXPECT_NE(on_screen(), c.shown) << "the same stroke beside the area leaves";
}

INSTANTIATE_TEST_SUITE_P(
    Areas, SideScreenScrollAreas,
    ::testing::Values(
        ScrollAreaCase{"NoteCards", "Notes", {}, "Notes/NotesScroll", {-400, 0}, {1200, 300}, "Notes"},
        ScrollAreaCase{
            "MissionsList", "Missions", {}, "Missions/MissionsPanel/Scroll", {400, 0}, {400, 90}, "Missions"},
        ScrollAreaCase{"CosmeticItems",
                       "Shop",
                       {},
                       "Shop/CosmeticShop/ItemsScroll",
                       {0, 400},
                       {960, 300},
                       "CosmeticShop"},
        ScrollAreaCase{"BonusLevels",
                       "Shop",
                       {"BonusesTab", "Shop/BonusesShop/Rows/Magnet"},
                       "Shop/BonusesShop/Description/DescriptionScroll",
                       {0, 400},
                       {300, 200},
                       "BonusesShop"}),
    testsupport::CaseName{});

TEST_F(StartSceneTest, OneBackRequestWarnsAndTheSecondSavesAndQuits) {
    open_menu();
    g->CASH = 4321;  // not saved yet
    tree.notify_all(engine::Notification::GoBackRequest);
    step(5);
    EXPECT_FALSE(tree.quit_requested());
    auto* label = scene().get_node<engine::CanvasItem>("ExitNotify/Frame/Plate/Label");
    EXPECT_GT(label->modulate.a, 0.0f);
    tree.notify_all(engine::Notification::GoBackRequest);
    EXPECT_TRUE(tree.quit_requested());
    std::ifstream in(dir + "/save.json", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    quorvel::SaveContainer c(QUORVEL_SAVE_PASS);
    const auto saved = nlohmann::ordered_json::parse(c.open(bytes).plain, nullptr, false);
    EXPECT_EQ(saved.value("CASH", 0), 4321);
}

TEST_F(StartSceneTest, TheNoticeGoesAndTheCountStartsOverAfterIt) {
    open_menu();
    tree.notify_all(engine::Notification::GoBackRequest);
    step(240);
    tree.notify_all(engine::Notification::GoBackRequest);
    EXPECT_FALSE(tree.quit_requested());
}

}  // namespace
}  // namespace menutest
