// The statistics, rate-us, policy and logs panels of the main menu.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/services/url_opener.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rich_text_label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "menu_panels_fixture.hpp"
#include "menus/statistics_list.hpp"
#include "support/case_names.hpp"

namespace menutest {
namespace {

namespace fs = std::filesystem;

// Opens the menu, looks up a panel by name with part and its controls with below, and works them
// by direct calls and by taps. Shared state sits on g: tests fill it before open_menu and read it
// afterwards, and reloaded() shows what reached the save. A panel is brought in with showing or
// moving and given frames by step before it is tapped. The log tests write real files under the
// test's own folder, so open_menu has to come before the panel is pointed at them.
TEST_F(MenuPanels, StatisticsShowEveryCounterOnceNamedAndZeroAsZero) {
    g->TOTAL_UNDERPANTS = 1234;
    g->HIGH_SCORE = 321;
    g->TOTAL_GAMES = 12;
    open_menu();
    auto* list = part<quorvel::StatisticsList>("StatisticsList");
    // Looks the label up afresh on each call, so the same helper reads the value before and after
    // the panel is shown again.
    auto quantity = [&](const char* row) {
        return below<engine::Label>(below<engine::Node>(list, row), "Quantity")->get_text();
    };
    EXPECT_EQ(quantity("TOTAL_UNDERPANTS"), "1234");
    EXPECT_EQ(quantity("HIGH_SCORE"), "321");
    EXPECT_EQ(quantity("TOTAL_VANS"), "0");
    // This pointer is read again after the second showing, so the row must be updated in place;
    // rebuilding the rows would leave it dangling.
    auto* name = below<engine::Label>(below<engine::Node>(list, "TOTAL_UNDERPANTS"), "Name");
    EXPECT_EQ(name->get_text(), "- Underpants");
    // Every counter has its row, and every row names a counter.
    for (const char* field :
         {"TOTAL_UNDERPANTS", "TOTAL_X2", "TOTAL_MAGNETS", "TOTAL_SHIELDS", "TOTAL_BOMBS", "TOTAL_ROCKETS",
          "TOTAL_USED_MAGNETS", "TOTAL_USED_SHIELDS", "TOTAL_FLEX_EFFECTS", "TOTAL_INVASIONS", "TOTAL_RUSHES",
          "TOTAL_LASERS", "TOTAL_VANS", "HIGH_SCORE", "TOTAL_GAMES", "TOTAL_DEATHS"})
        EXPECT_NE(list->find_child(field), nullptr) << field;
    // Opening again brings the counters up to date without prefixing the names twice.
    g->TOTAL_VANS = 2;
    part<quorvel::Statistics>("Statistics")->showing();
    EXPECT_EQ(quantity("TOTAL_VANS"), "2");
    EXPECT_EQ(name->get_text(), "- Underpants");
}

TEST_F(MenuPanels, StatisticsExitGivesTheScreenBack) {
    open_menu();
    auto* stats = part<quorvel::Statistics>("Statistics");
    int back = 0;
    // Connected before the tap, as the count proves that leaving the panel announces itself
    // exactly once.
    stats->show_main_menu.connect([&] { ++back; });
    stats->moving();
    step(25);
    EXPECT_TRUE(stats->is_showed);
    tap(below<engine::Control>(stats, "Exit"));
    EXPECT_FALSE(stats->is_showed);
    EXPECT_EQ(back, 1);
}

// The threshold is inclusive and counts from the last answer: Later at 12 games leaves 12 - 12 = 0
// games, which is under 5, and at 17 games 17 - 12 = 5 is enough again.
TEST_F(MenuPanels, RateUsLaterRecordsTheGamesPlayedSoTheOfferWaits) {
    g->TOTAL_GAMES = 12;
    open_menu();
    auto* rate = part<quorvel::RateUs>("RateUs");
    EXPECT_TRUE(rate->is_due(5));
    rate->showing();
    step(25);
    tap(below<engine::Control>(rate, "Later"));
    EXPECT_EQ(g->LAST_TIME_RATE_SHOWED, 12);
    // Read through a second G, so the answer has to be written to the save and not just kept in
    // memory.
    EXPECT_EQ(reloaded()->LAST_TIME_RATE_SHOWED, 12);
    EXPECT_FALSE(rate->is_due(5));
    g->TOTAL_GAMES = 17;
    EXPECT_TRUE(rate->is_due(5));
}

TEST_F(MenuPanels, DoNotRemindThenLaterEndsTheOfferAlsoAfterARestart) {
    g->TOTAL_GAMES = 40;
    open_menu();
    auto* rate = part<quorvel::RateUs>("RateUs");
    rate->showing();
    step(25);
    tap(below<engine::Control>(rate, "DontRemind"));
    // Later also records 40 as the last showing, which by itself leaves 0 games since then. The
    // saved flag checked below is what tells a lasting refusal from a postponed one.
    tap(below<engine::Control>(rate, "Later"));
    EXPECT_FALSE(rate->is_due(1));
    auto again = reloaded();
    EXPECT_FALSE(again->SHOULD_RATE_SHOW);
}

TEST_F(MenuPanels, RateUsYesOpensTheStorePage) {
    std::vector<std::string> opened;
    // Catches the address instead of handing it to the system; returning true tells the caller
    // that the page was opened.
    engine::url_opener_override = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    open_menu("https://store.example/quorvel");
    auto* rate = part<quorvel::RateUs>("RateUs");
    rate->showing();
    step(25);
    tap(below<engine::Control>(rate, "Yes"));
    // The override is global and its lambda refers to the local vector, so it is cleared before
    // that vector goes out of scope.
    engine::url_opener_override = nullptr;
    // Comparing the whole list also catches a page opened twice from one tap.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/quorvel"});
    EXPECT_FALSE(rate->is_showed);
}

TEST_F(MenuPanels, WithoutAStorePageThereIsNoOffer) {
    // The same 40 games and interval of 1 as in the reminder test, so that the empty address is
    // what has to hold the offer back.
    g->TOTAL_GAMES = 40;
    open_menu("");
    EXPECT_FALSE(part<quorvel::RateUs>("RateUs")->is_due(1));
}

// The policy reads in the language the texts are shown in: the saved one, or a session's --lang.
struct PolicyCase {
    const char* what;
    // Language code put into G, as a save would have it.
    const char* saved;
    // Locale the texts are switched to; it decides the expected label even where it differs from
    // the saved code.
    const char* shown_in;
    // Names of the two label nodes: exactly one of them may be visible, so both are checked.
    const char* shown;
    const char* hidden;
};

class PolicyLanguage : public MenuPanels, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(PolicyLanguage, ShowsTheTextOfTheLanguageInUse) {
    // Both languages are set before the menu is opened, so the panel meets them when it is built
    // and needs no later language change.
    use_language(GetParam().shown_in);
    g->LANGUAGE = GetParam().saved;
    open_menu();
    auto* policy = part<quorvel::Policy>("Policy");
    EXPECT_TRUE(below<engine::RichTextLabel>(policy, GetParam().shown)->is_visible());
    EXPECT_FALSE(below<engine::RichTextLabel>(policy, GetParam().hidden)->is_visible());
}

// In the first two rows the saved and the shown language agree. The last two set them apart: with
// "en" saved and "ru" shown, a panel that went by G would show EnglishText and fail.
INSTANTIATE_TEST_SUITE_P(Languages, PolicyLanguage,
                         ::testing::Values(PolicyCase{"english", "en", "en", "EnglishText", "RussianText"},
                                           PolicyCase{"russian", "ru", "ru", "RussianText", "EnglishText"},
                                           PolicyCase{"russian_session_on_an_english_save", "en", "ru",
                                                      "RussianText", "EnglishText"},
                                           PolicyCase{"english_session_on_a_russian_save", "ru", "en",
                                                      "EnglishText", "RussianText"}),
                         testsupport::CaseName{});

TEST_F(MenuPanels, PolicyTextsInBothLanguagesSayWhatTheGameKeeps) {
    auto& texts = engine::Translations::get();
    // The language is part of the key, so both texts are read under one locale without switching
    // it.
    for (const char* key : {"policy_text_en", "policy_text_ru"}) {
        const std::string& text = texts.tr(key);
        EXPECT_NE(text.find("quorvel_saves.json"), std::string::npos) << key;
        EXPECT_NE(text.find("logs"), std::string::npos) << key;
    }
}

TEST_F(MenuPanels, PolicyLinkOpensTheDataFolderAndCloseGivesTheScreenBack) {
    std::vector<std::string> opened;
    engine::url_opener_override = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    open_menu();
    auto* policy = part<quorvel::Policy>("Policy");
    int back = 0;
    policy->show_main_menu.connect([&] { ++back; });
    policy->showing();
    step(25);
    tap(below<engine::Control>(policy, "DataFolderLink"));
    tap(below<engine::Control>(policy, "Close"));
    engine::url_opener_override = nullptr;
    // The folder link goes through the same opener as web pages, as a file address, and Close must
    // add nothing to the list.
    EXPECT_EQ(opened, std::vector<std::string>{"file:///tmp"});
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(policy->is_showed);
}

// Gives each test a logs folder of its own; nothing creates it until write is called, so a test
// that skips write meets an absent folder.
class Logs : public MenuPanels {
  protected:
    // The folder is made first because ofstream does not create directories. The temporary stream
    // closes at the end of the statement, so the whole text is on disk when write returns.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories(logs_dir());
        std::ofstream(logs_dir() + "/" + name) << text;
    }
    std::string logs_dir() const { return dir + "/logs"; }
    // Needs an open menu. The panel already exists by then, so the folder is changed first and
    // refresh then reads the list from it; without refresh the list would not follow the new
    // folder.
    quorvel::LogsPanel* panel() {
        auto* p = part<quorvel::LogsPanel>("Logs");
        p->logs_dir = logs_dir();
        p->refresh();
        return p;
    }
};

TEST_F(Logs, TwoArchivedLogsShowTwoButtonsAndTheCurrentOne) {
    write("log.txt", "now\n");
    write("log.1.txt", "yesterday\n");
    write("log.2.txt", "the day before\n");
    open_menu();
    auto* logs = panel();
    EXPECT_TRUE(below<engine::Button>(logs, "Current")->is_visible());
    EXPECT_TRUE(below<engine::Button>(logs, "Log1")->is_visible());
    EXPECT_TRUE(below<engine::Button>(logs, "Log2")->is_visible());
    // The lookup has to find Log3, so a button without a log is hidden and not left out of the
    // tree.
    EXPECT_FALSE(below<engine::Button>(logs, "Log3")->is_visible());
    EXPECT_EQ(below<engine::Button>(logs, "Log1")->get_text(), "log.1.txt");
    // The index counts archived logs from zero: 1 is the second entry, log.2.txt, which belongs to
    // the button Log2. The view shows the path, an empty line and then the contents.
    logs->show_log(1);
    EXPECT_EQ(below<engine::Label>(logs, "LogView")->get_text(),
              logs_dir() + "/log.2.txt\n\nthe day before\n");
    logs->show_current();
    EXPECT_EQ(below<engine::Label>(logs, "LogView")->get_text(), logs_dir() + "/log.txt\n\nnow\n");
}

TEST_F(Logs, AFileThatCannotBeReadShowsAClearLine) {
    write("log.1.txt", "x");
    open_menu();
    auto* logs = panel();
    // The file is swapped for a folder of the same name only after panel() has listed it. The
    // entry therefore stays in the list while reading it as text fails.
    fs::remove(logs_dir() + "/log.1.txt");
    fs::create_directories(logs_dir() + "/log.1.txt");
    logs->show_log(0);
    const std::string shown = below<engine::Label>(logs, "LogView")->get_text();
    EXPECT_NE(shown.find(engine::Translations::get().tr("logs_panel_unreadable")), std::string::npos)
        << shown;
    EXPECT_TRUE(logged("cannot be read"));
}

TEST_F(Logs, AMissingFolderLeavesAnEmptyListAndOneLogLine) {
    open_menu();
    auto* logs = panel();
    EXPECT_TRUE(logs->archived().empty());
    EXPECT_FALSE(below<engine::Button>(logs, "Log1")->is_visible());
    EXPECT_TRUE(logged("An error occurred when trying to access the path."));
}

TEST_F(Logs, ALongLogScrollsInsideThePanelUnderAFinger) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + " of a long log\n";
    write("log.txt", text);
    open_menu();
    auto* logs = panel();
    logs->showing();
    // The panel gets its frames to slide in before any rectangle is measured, because the
    // positions below are global.
    step(30);
    logs->show_current();
    step();
    // The new text changes the label's size, so the containers are laid out again before the
    // scroll range is read.
    arrange(logs);
    auto* scroll = below<engine::ScrollContainer>(logs, "Scroll");
    const engine::Rect2 plate = logs->get_global_rect();
    const engine::Rect2 view = scroll->get_global_rect();
    EXPECT_LE(view.end().y, plate.end().y + 1.0f) << "the text's window ends on the plate";
    // The frame is 1080 high; the extra 1 allows for rounding.
    EXPECT_LE(plate.end().y, 1081.0f) << "the plate ends in the frame";
    // Stops here if the text fits its window, since a drag could then prove nothing.
    ASSERT_GT(scroll->get_max_scroll().y, 0.0f);
    // A finger drags the text up: the view follows.
    const engine::Vec2 from = view.position + view.size * 0.5f;
    tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, from));
    step();
    // Six moves, one per frame, each measured from the starting point: 50, 100 and so on up to 300
    // above it.
    for (int i = 1; i <= 6; ++i) {
        tree.push_input(
            std::make_unique<engine::InputEventScreenDrag>(0, from - engine::Vec2{0.0f, 50.0f * i}));
        step();
    }
    // Lifts at the last drag position, 6 * 50 = 300 above the start, so the release adds no
    // movement of its own.
    tree.push_input(
        std::make_unique<engine::InputEventScreenTouch>(0, false, from - engine::Vec2{0.0f, 300.0f}));
    step(10);
    // The bound lies well below the 300 of the stroke, so the test does not fix how much of it is
    // spent before scrolling starts.
    EXPECT_GT(scroll->get_v_scroll(), 100.0f);
}

TEST_F(Logs, AHugeLogShowsItsEnd) {
    std::string big;
    // Comes to 208,890 bytes: six per line for the word, space and line break, plus the digits of
    // the number.
    for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\n";
    write("log.1.txt", big);
    open_menu();
    auto* logs = panel();
    logs->show_log(0);
    const std::string shown = below<engine::Label>(logs, "LogView")->get_text();
    // The 400 leaves room for the path and whatever else is put above the text. The last line must
    // still be there, so a cut has to drop the beginning.
    EXPECT_LT(shown.size(), logs->max_shown_bytes + 400);
    EXPECT_NE(shown.find("line 19999"), std::string::npos);
}

TEST_F(Logs, ToggleKeepsTheSwipeGuardInStep) {
    open_menu();
    auto* logs = panel();
    logs->toggle();
    EXPECT_TRUE(logs->is_visible());
    EXPECT_TRUE(g->IS_LOGS_PANEL_VISIBLE);
    logs->toggle();
    // The start scene drops swipes while this flag is set, so hiding the panel must clear it or
    // the menu would stop answering them.
    EXPECT_FALSE(g->IS_LOGS_PANEL_VISIBLE);
}

}  // namespace
}  // namespace menutest
