// The main menu: the first-launch gate, the start button's tap filter, the mode chooser's zoom, the hand-off
// to the run through the black screen, the top row, and the rewarded-advert flow.

#include <algorithm>
#include <functional>

#include "engine/core/input_event.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/press_target.hpp"
#include "hud/black_screen.hpp"
#include "hud/level_cash.hpp"
#include "hud/quick_settings_panel_base.hpp"
#include "menus/main_menu_buttons.hpp"
#include "menus/mode_chooser.hpp"
#include "menus/panels.hpp"
#include "menus/rate_us.hpp"
#include "menus/reward_panel_base.hpp"
#include "menus/sliding_panel.hpp"
#include "scenes/start_scene_builder.hpp"
#include "support/case_names.hpp"
#include "support/menu_test_support.hpp"

namespace menutest {
namespace {

using engine::Vec2;

// The using lines make step and tree public, because the ways to quit in QuitDuringReset are plain
// lambdas outside the class that receive the test as an argument. press_exit() gives them the one
// tap they need without opening up press() as well.
class MainMenuTest : public MenuTree {
  public:
    using MenuTree::step;
    using MenuTree::tree;
    /// Taps the top row's exit button.
    void press_exit() { press("MainMenu/TopRow/ExitButton"); }
};

TEST_F(MainMenuTest, TheFirstLaunchAsksForTheLanguageBeforeAnythingElse) {
    // Both flags are cleared to stand for a first launch. The language comes first, and showing
    // its panel must not set either flag; only the player's choice may do that.
    g->WAS_LANGUAGE_SELECTED = false;
    g->WAS_GRAPHICS_SET = false;
    open_menu();
    step(30);
    EXPECT_TRUE(menu().panels()->is_panel_showed("Language"));
    EXPECT_FALSE(g->WAS_LANGUAGE_SELECTED);
    EXPECT_FALSE(g->WAS_GRAPHICS_SET);
    EXPECT_FALSE(menu().buttons()->is_showed);
}

TEST_F(MainMenuTest, TheTopRowWaitsOffScreenUntilTheFirstLaunchIsThroughAndThenSlidesIn) {
    g->WAS_LANGUAGE_SELECTED = false;
    g->WAS_GRAPHICS_SET = false;
    open_menu();
    step(30);
    // Looked up at each call because choosing a language rebuilds the menu. A pointer kept from
    // before that would refer to a row that no longer exists.
    auto top_row = [&] { return menu().get_node<engine::Control>("TopRow"); };
    // An empty result means that no point of the button can be tapped, so this covers a button
    // hidden or covered by something else, which a look at its own visible flag would miss.
    auto pressable = [&](const char* name) { return engine::find_press_point(tree, name).has_value(); };
    // Behind the language panel: no small button can be seen or tapped.
    EXPECT_FALSE(top_row()->is_visible());
    for (const char* name : {"SettingsButton", "StatisticsButton", "PolicyButton", "ExitButton"})
        EXPECT_FALSE(pressable(name)) << name;

    press("English");
    // Both conditions are needed: the rebuilt menu has the graphics chooser's Mount button, and
    // the black screen has cleared, so the next press can reach it.
    ASSERT_TRUE(step_until([&] {
        return menu().find_child("Mount") != nullptr && !menu().black_screen()->is_overlay_visible();
    }));
    step(30);
    // The menu came back in English with the graphics chooser up: the row still waits.
    EXPECT_FALSE(top_row()->is_visible());
    EXPECT_FALSE(pressable("SettingsButton"));

    press("Mount");
    step(5);
    // On its way in from above.
    EXPECT_TRUE(top_row()->is_visible());
    // Five frames in, the row is visible but still above the screen's edge. Forty frames later it
    // must rest at exactly 0, and the small buttons work.
    EXPECT_LT(top_row()->get_position().y, 0.0f);
    step(40);
    EXPECT_FLOAT_EQ(top_row()->get_position().y, 0.0f);
    EXPECT_TRUE(menu().buttons()->is_showed);
    press("SettingsButton");
    step(30);
    EXPECT_TRUE(menu().panels()->is_panel_showed("Settings"));
}

TEST_F(MainMenuTest, TheFirstMenuOpensClearAndAReturnFadesInFromBlack) {
    open_menu();
    EXPECT_FALSE(g->GAME_START);
    EXPECT_FALSE(menu().black_screen()->is_overlay_visible());
    // The reload keeps the same game state, and that is how the new menu knows it is a return and
    // not the first opening. flush() and one frame bring the new scene in before the overlay is
    // checked.
    tree.reload_current_scene();
    tree.flush();
    step();
    EXPECT_TRUE(menu().black_screen()->is_overlay_visible());
    ASSERT_TRUE(step_until([&] { return !menu().black_screen()->is_overlay_visible(); }));
}

TEST_F(MainMenuTest, StoryStartsARunWithTheTablesPreparedAndSaved) {
    g->NOT_FIRST_START = true;
    g->TOTAL_SCORE = 800;  // level 2
    open_menu();
    press("StartButton");
    step(30);
    EXPECT_EQ(on_screen(), "FlexModes");
    EXPECT_TRUE(scene().mode_chooser()->is_visible());
    EXPECT_FALSE(menu().buttons()->is_visible());
    press("STORY");
    // The run scene arrives only after the black screen has closed, a number of frames this test
    // does not fix, so it steps until the scene's name changes.
    ASSERT_TRUE(step_until([&] { return tree.current_scene_name() == k_run_scene; }));
    EXPECT_EQ(g->GAME_MODE, "STORY");
    // Starting a mode also prepares which hazards may appear: for this story run at level 2
    // rockets are on and the laser attack is off.
    EXPECT_TRUE(g->SHOULD_ROCKETS_SPAWN);
    EXPECT_FALSE(g->SHOULD_LASER_ATTACK_SPAWN);
    EXPECT_EQ(milestones("scene_changed").size(), 0u);  // the app reports scene changes, not the menu
    EXPECT_GE(lines_with("Saving data...").size(), 1u);
}

TEST_F(MainMenuTest, TheChooserZoomsOutAgainAndTheStartButtonWorksAfterIt) {
    open_menu();
    press("StartButton");
    step(30);
    press("FlexModes/ExitButton");
    step(30);
    EXPECT_EQ(on_screen(), "MainMenu");
    EXPECT_FALSE(scene().mode_chooser()->is_visible());
    EXPECT_TRUE(menu().buttons()->is_visible());
    // The zoom fades the buttons as well as hiding them, so coming back has to restore full
    // opacity. The second press of the start button then shows that it takes input again.
    EXPECT_FLOAT_EQ(menu().buttons()->modulate.a, 1.0f);
    EXPECT_EQ(milestones("panel_closed"), std::vector<std::string>{"FlexModes"});
    press("StartButton");
    step(30);
    EXPECT_EQ(on_screen(), "FlexModes");
}

TEST_F(MainMenuTest, TheChoosersWayOutWaitsWhileAModesCardIsOpen) {
    open_menu();
    press("StartButton");
    step(30);
    press("EVENTS");  // locked: its card opens
    step(30);
    ASSERT_TRUE(scene().mode_chooser()->info_showed);
    auto* exit = scene().mode_chooser()->get_node<engine::BaseButton>("ExitButton");
    // The tap goes to the button's place on the screen as raw touch events, down and up one frame
    // apart, so it arrives there even though the button is disabled while the card is open.
    const Vec2 at = exit->get_global_rect().center();
    touch(true, at);
    step();
    touch(false, at);
    step(30);
    EXPECT_EQ(on_screen(), "FlexModes") << "a tap on the way out does nothing over the card";
    EXPECT_TRUE(exit->disabled);
    press("FlexModes/InfoCard/CloseButton");
    step(30);
    EXPECT_FALSE(exit->disabled);
    press("FlexModes/ExitButton");
    step(30);
    EXPECT_EQ(on_screen(), "MainMenu");
}

// Keys cannot hold a mode button down; their own key opens the card of the focused mode, open or locked.
struct CardKeyCase {
    const char* name;
    const char* key;
    const char* mode;
};

class CardKeys : public MainMenuTest, public ::testing::WithParamInterface<CardKeyCase> {};

TEST_P(CardKeys, OpenTheFocusedModesCardWithoutStartingIt) {
    const CardKeyCase& c = GetParam();
    // CHILL opens at 2000, so 2500 gives one open and one locked mode in the same chooser.
    g->TOTAL_SCORE = 2500;  // CHILL is open, GOLDEN locked
    open_menu();
    press("StartButton");
    step(30);
    auto* nav = scene().get_node<engine::FocusNavigator>("FocusNavigator");
    ASSERT_TRUE(nav);
    auto* button = scene().mode_chooser()->get_node<engine::Control>(c.mode);
    // A locked mode can take the focus too; without that a player using keys could not read what
    // opens it.
    ASSERT_TRUE(nav->focus(button));
    tree.push_input(std::make_unique<engine::InputEventKey>(c.key, true));
    step();
    // The release is sent as well, so that a start triggered by letting the key go would be caught
    // by the GAME_MODE and scene checks below.
    tree.push_input(std::make_unique<engine::InputEventKey>(c.key, false));
    step(30);
    EXPECT_TRUE(scene().mode_chooser()->info_showed);
    // The headline holds a translation key such as "fm_chill_name". Wrapping one side in
    // std::string compares the letters of the mode's name instead of two pointers.
    EXPECT_EQ(scene().mode_chooser()->get_node<engine::Label>("InfoCard/Headline")->get_text(),
              "fm_" + std::string(c.mode == std::string("CHILL") ? "chill" : "golden") + "_name");
    EXPECT_EQ(g->GAME_MODE, "") << "no run starts";
    EXPECT_EQ(tree.current_scene_name(), k_start_scene);
}

INSTANTIATE_TEST_SUITE_P(Keys, CardKeys,
                         ::testing::Values(CardKeyCase{"IOnAnOpenMode", "I", "CHILL"},
                                           CardKeyCase{"PadYOnAnOpenMode", "Pad Y", "CHILL"},
                                           CardKeyCase{"PadYOnALockedMode", "Pad Y", "GOLDEN"}),
                         testsupport::CaseName{});

// The experience a player arrives with and the modes that must be open once the chooser has been
// shown. The list is compared in order, so a case with the right modes in another order fails.
struct UnlockCase {
    const char* what;
    int total_score;
    std::vector<std::string> opened;  // in the order they were opened
};

class ModeLocks : public MenuTree, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ModeLocks, OpenedModesLoseTheirPadlockAndTheOthersStayDimmed) {
    const UnlockCase& c = GetParam();
    g->TOTAL_SCORE = c.total_score;
    open_menu();
    press("StartButton");
    step(30);
    std::vector<std::string> opened;
    for (const auto& mode : g->OPENED_GAMEMODES) opened.push_back(mode.get<std::string>());
    EXPECT_EQ(opened, c.opened);
    for (const char* mode : {"CHILL", "GOLDEN", "EVENTS"}) {
        // Each mode is checked both ways: an open one is fully opaque with its padlock hidden, a
        // locked one has opacity 0.33 with the padlock showing.
        const bool open = std::find(c.opened.begin(), c.opened.end(), mode) != c.opened.end();
        auto* button = scene().mode_chooser()->get_node<engine::Control>(mode);
        ASSERT_NE(button, nullptr) << mode;
        EXPECT_FLOAT_EQ(button->modulate.a, open ? 1.0f : 0.33f) << mode;
        EXPECT_EQ(button->get_node<engine::Control>("Lock")->is_visible(), !open) << mode;
    }
}

// 1999 and 2000 sit on either side of the first threshold. When one visit opens several modes, the
// highest is added first, so 5500 gives GOLDEN before CHILL.
INSTANTIATE_TEST_SUITE_P(
    Scores, ModeLocks,
    ::testing::Values(UnlockCase{"nothing yet", 0, {}}, UnlockCase{"just short of chill", 1999, {}},
                      UnlockCase{"chill", 2000, {"CHILL"}},
                      UnlockCase{"chill and golden, highest first", 5500, {"GOLDEN", "CHILL"}},
                      UnlockCase{"every mode", 9000, {"EVENTS", "GOLDEN", "CHILL"}}),
    testsupport::CaseName{});

TEST_F(MainMenuTest, AFingerThatTravelsFromTheStartButtonIsASwipeNotATap) {
    open_menu();
    auto* start = menu().get_node<engine::Control>("Buttons/MainButtonsContainer/StartButton");
    const Vec2 centre = start->get_global_rect().position + start->get_global_rect().size * 0.5f;
    int taps = 0;
    menu().StartButton_pressed.connect([&] { ++taps; });
    // Ends inside the button but 120 units away, then a real tap.
    touch(true, centre - Vec2{60.0f, 0.0f});
    step();
    tree.push_input(std::make_unique<engine::InputEventScreenDrag>(0, centre + Vec2{60.0f, 0.0f}));
    step();
    touch(false, centre + Vec2{60.0f, 0.0f});
    step(3);
    EXPECT_EQ(taps, 0);
    press("StartButton");
    EXPECT_EQ(taps, 1);
}

TEST_F(MainMenuTest, TheExitButtonAndTheQKeyQuitAtOnce) {
    open_menu();
    press("ExitButton");
    EXPECT_TRUE(tree.quit_requested());
}

TEST_F(MainMenuTest, TheQKeyQuitsButItsRepeatDoesNot) {
    open_menu();
    // The third argument marks the event as a repeat from a key held down. Only a fresh press may
    // quit, so a key still held from earlier does not close the game.
    tree.push_input(std::make_unique<engine::InputEventKey>("Q", true, true));
    step();
    EXPECT_FALSE(tree.quit_requested());
    tree.push_input(std::make_unique<engine::InputEventKey>("Q", true));
    step();
    EXPECT_TRUE(tree.quit_requested());
}

TEST_F(MainMenuTest, AMissingPanelIsNamedInTheLogAndTheButtonsStay) {
    open_menu();
    // An unknown name must fail before the menu moves its buttons away; otherwise the player would
    // be left with neither a panel nor buttons.
    EXPECT_FALSE(menu().panels()->open_panel("NoSuchPanel"));
    step(30);
    EXPECT_EQ(lines_with("Panels: there is no panel \"NoSuchPanel\"").size(), 1u);
    EXPECT_TRUE(menu().buttons()->is_showed);
    EXPECT_EQ(on_screen(), "MainMenu");
}

// A reward panel that remembers the states the main menu shows on it.
class RecordingRewardPanel : public quorvel::SlidingPanel, public quorvel::RewardPanelBase {
  public:
    // This panel is made without the scene builder's parts, so it adds its own SlideTween child.
    RecordingRewardPanel() : quorvel::SlidingPanel("Reward") { make_child<engine::Tween>("SlideTween"); }
    // It only notes the state and does not slide, so the list is exactly the sequence the menu
    // asked for. Overriding one showing() hides the inherited ones of that name, and the using
    // line below brings them back.
    void showing(const std::string& state) override { states.push_back(state); }
    using quorvel::SlidingPanel::showing;
    std::vector<std::string> states;
};

class RewardFlow : public MainMenuTest {
  protected:
    void open_with_panel() {
        // The replacement builder has to be registered before open_menu() builds the scene. It
        // runs on each build, so panel points to the recorder of the newest scene.
        tree.register_scene(k_start_scene, [this] {
            auto built = build_start_scene();
            // The real panel is removed before the recorder is added because both go by the name
            // "Reward", which is how the menu finds it.
            auto* panels = built->get_node<quorvel::Panels>("MainMenu/Panels");
            // The recorder stands in for the real reward panel, so the menu drives it alone.
            panels->remove_child(panels->get_node("Reward"));
            panel = panels->add(std::make_unique<RecordingRewardPanel>());
            return built;
        });
        open_menu();
    }
    RecordingRewardPanel* panel = nullptr;
};

TEST_F(RewardFlow, AWatchedAdvertPaysExperienceAndTellsTheNotes) {
    g->TOTAL_SCORE = 1900;
    open_with_panel();
    int notes_updates = 0;
    menu().update_notes.connect([&] { ++notes_updates; });
    menu().show_reward_panel();
    // The test plays both the panel and the plug-in. The request starts a load, the loaded signal
    // shows the advert at once, and the reward is paid when the plug-in reports it.
    panel->start_ad_loading.emit();
    ASSERT_EQ(ads->loads, std::vector<engine::AdKind>{engine::AdKind::Rewarded});
    ads->loaded.emit(engine::AdKind::Rewarded);
    EXPECT_EQ(ads->shows, std::vector<engine::AdKind>{engine::AdKind::Rewarded});
    ads->rewarded.emit();
    ads->closed.emit(engine::AdKind::Rewarded);
    EXPECT_EQ(panel->states, (std::vector<std::string>{"description", "loading", "success"}));
    // The reward is 200 experience: 1900 becomes 2100, which reaches level 3. The level display
    // keeps the old 1900 as its starting point.
    EXPECT_EQ(g->TOTAL_SCORE, 2100);
    EXPECT_EQ(g->CURRENT_LEVEL, 3);
    EXPECT_EQ(menu().level_cash()->old_points, 1900);
    EXPECT_EQ(notes_updates, 1);
}

TEST_F(RewardFlow, LateAnswersAfterACancelOrAPaidRewardChangeNothing) {
    open_with_panel();
    panel->start_ad_loading.emit();
    // After the cancel neither a loaded nor a failed answer may show an advert or change the
    // panel, so "loading" stays the only state.
    panel->stop_ad_loading.emit();
    ads->loaded.emit(engine::AdKind::Rewarded);
    ads->failed_to_load.emit(engine::AdKind::Rewarded, 3);
    EXPECT_TRUE(ads->shows.empty());
    EXPECT_EQ(panel->states, std::vector<std::string>{"loading"});
    panel->start_ad_loading.emit();
    ads->failed_to_load.emit(engine::AdKind::Rewarded, 3);
    ads->closed.emit(engine::AdKind::Rewarded);
    EXPECT_EQ(panel->states, (std::vector<std::string>{"loading", "loading", "error", "exited"}));
    // The failure was sent twice but logged once: the one that came after the cancel leaves no
    // line.
    EXPECT_EQ(lines_with("Rewarded advert failed to load, error 3").size(), 1u);
    // The run's interstitials on the same plug-in are none of the menu's business.
    ads->closed.emit(engine::AdKind::Interstitial);
    EXPECT_EQ(panel->states.size(), 4u);
}

TEST_F(RewardFlow, WithoutThePlugInThePanelShowsTheErrorAtOnce) {
    // Removed before the menu opens, so the menu never has a provider. The panel goes straight to
    // "error" with no "loading" before it.
    quorvel::AdSlot::install_provider(nullptr);
    open_with_panel();
    panel->start_ad_loading.emit();
    EXPECT_EQ(panel->states, std::vector<std::string>{"error"});
    EXPECT_TRUE(ads->loads.empty());
}

// The shop's three watch-an-advert buttons reach the real reward panel, which moves the shop out of its way,
// pays, opens a mode the experience reaches and brings the shop back showing the new cash.
class ShopAdvert : public MenuTree, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShopAdvert, AButtonInTheShopOpensTheRewardAndTheShopComesBackWithTheCash) {
    g->FIRST_GAME_PLAYED = true;  // the watch buttons are offered from then on
    g->TOTAL_SCORE = 1900;
    g->CASH = 100;
    open_menu();
    press("ShopButton");
    ASSERT_TRUE(step_until([&] { return on_screen() == "CosmeticShop"; }));
    step(40);
    // Only the button in the bonuses shop needs its tab opened first. The other two can be reached
    // from the page the shop opens on.
    if (std::string(GetParam()).rfind("Shop/BonusesShop", 0) == 0) {
        press("BonusesTab");
        ASSERT_TRUE(step_until([&] { return on_screen() == "BonusesShop"; }));
        step(40);
    }
    auto* shop = scene().get_node<engine::Control>("Shop");
    ASSERT_NE(shop, nullptr);
    press(GetParam());
    step(40);
    EXPECT_EQ(on_screen(), "Reward");
    EXPECT_LT(shop->get_position().y, -500.0f) << "the shop makes room for the panel";

    auto* exit = dynamic_cast<engine::Control*>(menu().get_node("Panels/Reward")->find_child("ExitButton"));
    ASSERT_NE(exit, nullptr);
    // The button's place is read again for each tap, as the panel may have moved. The same button
    // means "watch" in the first state and "ok" in the last, so one helper serves both taps.
    auto tap_exit = [&] {
        const engine::Vec2 at = exit->get_global_rect().center();
        touch(true, at);
        step();
        touch(false, at);
        step();
    };
    tap_exit();  // "watch" in the description state
    ASSERT_EQ(ads->loads, std::vector<engine::AdKind>{engine::AdKind::Rewarded});
    ads->loaded.emit(engine::AdKind::Rewarded);
    ads->rewarded.emit();
    ads->closed.emit(engine::AdKind::Rewarded);
    step();
    // The reward adds 450 cash, 100 becoming 550, and 200 experience, 1900 becoming 2100. That
    // passes the 2000 needed for CHILL, which opens without a visit to the chooser.
    EXPECT_EQ(g->CASH, 550);
    EXPECT_EQ(g->TOTAL_SCORE, 2100);
    std::vector<std::string> opened;
    for (const auto& mode : g->OPENED_GAMEMODES) opened.push_back(mode.get<std::string>());
    EXPECT_EQ(opened, std::vector<std::string>{"CHILL"}) << "the reward's experience opens a mode at once";

    tap_exit();  // "ok" in the success state
    step(60);
    EXPECT_NEAR(shop->get_position().y, 0.0f, 0.5f);
    EXPECT_EQ(shop->get_node<engine::Label>("CashLabel")->get_text(), "$550");
}

INSTANTIATE_TEST_SUITE_P(Buttons, ShopAdvert,
                         ::testing::Values("Shop/WatchAdButton", "Shop/CosmeticShop/BuyPanel/WatchAdButton",
                                           "Shop/BonusesShop/Description/WatchAdButton"),
                         testsupport::CaseName{});

// The player said yes to the reset; whatever ends the game during the notice, the save that stays is reset.
struct QuitDuringResetCase {
    const char* name;
    std::function<void(MainMenuTest&)> quit;
};

class QuitDuringReset : public MainMenuTest, public ::testing::WithParamInterface<QuitDuringResetCase> {};

TEST_P(QuitDuringReset, TheConfirmedResetIsWrittenBeforeTheGameEnds) {
    g->CASH = 5000;
    g->TOTAL_SCORE = 3000;
    open_menu();
    press("SettingsButton");
    step(30);
    press("ResetSave");
    step(30);
    press("Yes");
    step(30);
    ASSERT_FALSE(tree.quit_requested()) << "the notice is still up";
    GetParam().quit(*this);
    step();
    EXPECT_TRUE(tree.quit_requested());
    // A separate state object reads the save file back, so leftover values in memory cannot hide a
    // reset that was never written, or one overwritten by a later save.
    quorvel::GlobalState again(dir + "/save.json");
    again.loading();
    EXPECT_EQ(again.CASH, 0);
    EXPECT_EQ(again.TOTAL_SCORE, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QuitDuringReset,
    ::testing::Values(QuitDuringResetCase{"ExitButton", [](MainMenuTest& t) { t.press_exit(); }},
                      QuitDuringResetCase{"QKey",
                                          [](MainMenuTest& t) {
                                              t.tree.push_input(
                                                  std::make_unique<engine::InputEventKey>("Q", true));
                                          }},
                      QuitDuringResetCase{"TwoBackRequests",
                                          [](MainMenuTest& t) {
                                              // One back request is not enough to quit from here;
                                              // the second follows a frame later, as two separate
                                              // presses would.
                                              t.tree.notify_all(engine::Notification::GoBackRequest);
                                              t.step();
                                              t.tree.notify_all(engine::Notification::GoBackRequest);
                                          }},
                      QuitDuringResetCase{"WindowClosed",
                                          [](MainMenuTest& t) {
                                              // Closing the window is imitated in two steps:
                                              // everyone is told first, which is the chance to
                                              // save, and then the tree is asked to quit.
                                              t.tree.notify_all(engine::Notification::QuitRequest);
                                              t.tree.quit();
                                          }}),
    testsupport::CaseName{});

// Back from the notes with enough games played: the offer to rate the game comes only with a store page.
struct RateOfferCase {
    const char* name;
    const char* store_url;
    bool offered;
};

class RateOffer : public MainMenuTest, public ::testing::WithParamInterface<RateOfferCase> {};

TEST_P(RateOffer, ComesBackFromTheNotesOnlyWhereThereIsSomewhereToRate) {
    g->TOTAL_GAMES = 12;
    open_menu();
    auto* rate = dynamic_cast<quorvel::RateUs*>(menu().panels()->get_panel("RateUs"));
    ASSERT_TRUE(rate);
    // Set on the panel after the menu is built but before the visit to the notes, since the offer
    // is decided on the way back.
    rate->store_url = GetParam().store_url;
    press("NotesButton");
    step(60);
    press("Notes/MenuButton");
    step(60);
    // Exactly one of the two is up: the offer takes the place of the buttons, and without a store
    // page the buttons return as usual.
    EXPECT_EQ(menu().panels()->is_panel_showed("RateUs"), GetParam().offered);
    EXPECT_EQ(menu().buttons()->is_showed, !GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Builds, RateOffer,
                         ::testing::Values(RateOfferCase{"NoStorePage", "", false},
                                           RateOfferCase{"AStorePage", "https://store.example/quorvel",
                                                         true}),
                         testsupport::CaseName{});

TEST_F(MainMenuTest, TheSettingsShowTheGraphicsLevelChosenOnTheFirstLaunch) {
    g->WAS_GRAPHICS_SET = false;
    // The saved level is 1 and the slider is moved to 2, so a settings panel that kept the value
    // from before the choice would show 1 and fail.
    g->GRAPHICS_LEVEL = 1;
    open_menu();
    step(30);
    auto* chooser = menu().get_node("GraphicsSettings");
    ASSERT_TRUE(chooser);
    auto* level = dynamic_cast<engine::HSlider*>(chooser->find_child("GraphicsSlider"));
    ASSERT_TRUE(level);
    level->set_value(2);
    press("Mount");
    // The chooser has to be gone as well as the buttons back. get_node_or_null is used because a
    // missing node is the expected end here.
    ASSERT_TRUE(step_until(
        [&] { return menu().buttons()->is_showed && !menu().get_node_or_null("GraphicsSettings"); }));
    step(30);
    press("SettingsButton");
    step(30);
    auto* settings = menu().panels()->get_panel("Settings");
    ASSERT_TRUE(settings && settings->panel_is_showed());
    // get_panel() returns the panel interface, which has no child lookup, so the cast reaches the
    // node behind it. The slider and the level's name must then agree on 2.
    auto* panel = dynamic_cast<engine::Node*>(settings);
    EXPECT_DOUBLE_EQ(dynamic_cast<engine::HSlider*>(panel->find_child("GraphicsSlider"))->get_value(), 2.0);
    EXPECT_EQ(dynamic_cast<engine::Label*>(panel->find_child("GraphicsName"))->get_text(),
              "settings_graphics_lvl2");
}

}  // namespace
}  // namespace menutest
