// The run's leaderboard panel in a headless run scene, with the offline board and with the real board
// server behind faults: posting, the list, the place, the captions, the time-out and late answers.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/core/input_event.hpp"
#include "engine/services/http_board.hpp"
#include "engine/services/local_board.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "hud/gui_test_support.hpp"
#include "hud/quick_settings_panel.hpp"
#include "menus/leaderboard_panel.hpp"
#include "support/board_process.hpp"
#include "support/fault_proxy.hpp"

namespace {

using quorvel::LeaderboardPanel;
using Rows = std::vector<std::vector<std::string>>;

// The same key has to reach three places: the client through configure(), the server process
// through its environment, and the direct post in the TooManyPosts case. If one of them differs,
// the board is tested with a key the server was not started with.
const std::string k_key = "PanelKey0123456789abcdefghijklmnopqrstu";

// Seeding and the offline client meet in one SQLite file inside the scratch folder, so rows added
// with add_stored() before the scene opens are what the first round finds. The panel, its field
// and its button are looked up by name at each call instead of being kept.
class LeaderboardPanelTest : public guitest::GuiTree {
  protected:
    LeaderboardPanelTest() { dir = testsupport::make_scratch_dir("quorvel-leaderboard"); }
    ~LeaderboardPanelTest() override { testsupport::remove_scratch_dir(dir); }

    // The offline board in the scratch folder as the game's client, then the run scene.
    void open_with_local_board() {
        install(std::make_unique<engine::LocalBoard>(dir + "/leaderboard.sqlite"));
    }
    // The order matters: the client is configured while the test still owns it, then the tree
    // takes it over as an autoload, and the run scene opens last, so the client is in place by the
    // time the panel is built. After the move only the borrowed pointer in client is left for the
    // test.
    void install(std::unique_ptr<engine::LeaderboardClient> c) {
        c->configure({k_key, "Rzbftcu07", "1.0.4", 1, "scenes/MainPage"});
        client = static_cast<engine::LeaderboardClient*>(tree.add_autoload(std::move(c)));
        open_run();
    }
    LeaderboardPanel& board() { return *part<LeaderboardPanel>("LeaderBoard"); }
    engine::LineEdit& nickname() { return *part<engine::LineEdit>("NicknameField"); }
    engine::BaseButton& publish() { return *part<engine::BaseButton>("PublishButton"); }
    std::string publish_caption() {
        return board()
            .get_node<engine::Label>("Content/NicknameRow/PublishButton/PublishCaption")
            ->get_text();
    }
    std::string place() { return part<engine::Label>("PlaceLabel")->get_text(); }
    void type(const std::string& text) { nickname().insert_text_at_cursor(text); }
    void backspace() { nickname().on_gui_input(engine::InputEventKey("Backspace", true)); }
    // Frames until the round is over (answers from a server come in real time).
    void finish_round() {
        // The five seconds are real time and only stop a stuck round from hanging the test. When
        // they run out the helper returns without failing, and the expectations after it catch the
        // unfinished round.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // One frame runs before is_updating is first read, so a round that begins on the next
        // frame is not mistaken for one already finished.
        step();
        while (board().is_updating && std::chrono::steady_clock::now() < end) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        step(2);
    }
    // Seconds of the frame clock, one frame a second.
    void advance(int seconds) {
        // No real time is waited here: advance(12) is twelve frames of 1.0 second each, which lets
        // a time-out of many seconds be tested at once.
        for (int i = 0; i < seconds; ++i) tree.frame(1.0, 1);
    }
    // The store lives only for this call, so the file is released again before the game's client
    // uses it. A failed ASSERT leaves just this helper, not the calling test. The name is stored
    // as given, so callers add the number suffix themselves, as in "Bob37".
    void add_stored(const std::string& name, std::int64_t score) {
        std::string error;
        auto store = engine::SqliteScoreStore::open(dir + "/leaderboard.sqlite", error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->post("main", name, score));
    }
    // Each row is name with suffix, score as text, and score id. {"Bob37", "900", "b1"} becomes an
    // object whose score is the number 900; std::stoll throws if the text is not a number. Earlier
    // cached entries are dropped first.
    void cache(const Rows& rows) {
        g->CACHED_SCOREBOARD = quorvel::GlobalState::Json::array();
        for (const auto& r : rows)
            g->CACHED_SCOREBOARD.push_back(
                {{"player_name", r[0]}, {"score", std::stoll(r[1])}, {"score_id", r[2]}});
    }
    // Rows count from 1, like the node names. A row that does not exist gives false, the same as a
    // row in the ordinary colour.
    bool tinted(int row) {
        auto* name = board().get_node<engine::Label>("Content/TopsList/Row" + std::to_string(row) + "/Name");
        return name && name->get_color("font_color") == LeaderboardPanel::k_own_row;
    }
    void expect_no_missing_nodes() {
        for (const auto& line : log) EXPECT_EQ(line.find("Node not found"), std::string::npos) << line;
    }

    std::string dir;
    // Null until install() has run. The tree owns the object, so this must not be deleted or used
    // after the tree is gone.
    engine::LeaderboardClient* client = nullptr;
};

TEST_F(LeaderboardPanelTest, ARecordOf1200IsPostedUnderTheNicknameAndItsSuffix) {
    g->HIGH_SCORE = 1200;
    g->UNIQ_ID = 37;
    open_with_local_board();
    EXPECT_EQ(publish_caption(), "stats_refresh") << "no nickname yet";
    EXPECT_EQ(place(), "???");
    type("Velantro");
    // Typing alone stores the nickname in the game state. With a name present and 1200 not yet
    // posted, the caption changes from refresh to publish.
    EXPECT_EQ(g->PLAYER_NAME, "Velantro");
    EXPECT_EQ(publish_caption(), "stats_publish");

    publish().press();
    // No frame has run since the press, so these three checks show that the press itself marks the
    // round as running, locks the button against a second post and sets the loading caption.
    EXPECT_TRUE(board().is_updating);
    EXPECT_TRUE(publish().disabled);
    EXPECT_EQ(board().action_caption(), "stats_loading_description");
    finish_round();

    ASSERT_EQ(client->received_scores().size(), 1u);
    // The board gets the nickname with UNIQ_ID appended, "Velantro" and 37 giving "Velantro37",
    // while the list shows the name with those digits cut off again.
    EXPECT_EQ(client->received_scores()[0].player_name, "Velantro37");
    EXPECT_EQ(board().shown_rows(), (Rows{{"1. ", "Velantro", "1200"}}));
    EXPECT_TRUE(tinted(1));
    EXPECT_EQ(publish_caption(), "stats_refresh");
    EXPECT_EQ(place(), "1");
    EXPECT_FALSE(publish().disabled);
    // These two fields record what was posted. With LAST_SCORE equal to HIGH_SCORE the button goes
    // back to refresh; raising HIGH_SCORE to 1500 below breaks that equality and brings publish
    // back.
    EXPECT_EQ(g->LAST_SCORE, 1200);
    EXPECT_EQ(g->LAST_SCORE_ID, client->received_scores()[0].score_id);
    EXPECT_EQ(g->CACHED_SCOREBOARD.size(), 1u);
    expect_no_missing_nodes();

    // A new record after the post offers publishing again and its place is not known yet.
    g->HIGH_SCORE = 1500;
    gui().refresh_leaderboard_panel();
    EXPECT_EQ(publish_caption(), "stats_publish");
    EXPECT_EQ(place(), "???");
    EXPECT_EQ(part<engine::Label>("RecordLabel")->get_text(), "1500");
}

TEST_F(LeaderboardPanelTest, FiveRecordsGiveFiveNumberedRowsWithoutTheirSuffixes) {
    // Posted out of order on purpose, with a tie: Cyd55 and Ёжик42 both have 300, and the one
    // posted first is listed first. Only the digits at the end are cut, so "gui_retry11" keeps its
    // underscore, and the Cyrillic name must come through whole.
    for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{
             {"Ann12", 50}, {"Bob37", 900}, {"Cyd55", 300}, {"gui_retry11", 70}, {"Ёжик42", 300}})
        add_stored(name, score);
    open_with_local_board();
    publish().press();
    finish_round();
    EXPECT_EQ(board().shown_rows(), (Rows{{"1. ", "Bob", "900"},
                                          {"2. ", "Cyd", "300"},
                                          {"3. ", "Ёжик", "300"},
                                          {"4. ", "gui_retry", "70"},
                                          {"5. ", "Ann", "50"}}));
    // A name that happens to be a translation key is shown as the player typed it.
    auto* name = board().get_node<engine::Label>("Content/TopsList/Row4/Name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->get_shown_text(), "gui_retry");
    // No nickname was entered, so no row counts as the player's own, not even the first.
    EXPECT_FALSE(tinted(1));
    EXPECT_EQ(board().action_caption(), "");
}

// Entries whose run the board replayed carry the mark, in the fresh list and in the one saved for later;
// Watch shows only where the session can play runs (not in this bare tree).
TEST_F(LeaderboardPanelTest, VerifiedEntriesCarryTheMarkAndKeepItInTheSavedList) {
    {
        std::string error;
        auto store = engine::SqliteScoreStore::open(dir + "/leaderboard.sqlite", error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->post_verified("main", "", "Bob37", 900, std::string("QRUN\x01", 5)));
        ASSERT_TRUE(store->post("main", "Ann12", 50));
    }
    open_with_local_board();
    publish().press();
    finish_round();
    ASSERT_EQ(board().shown_rows(), (Rows{{"1. ", "Bob", "900"}, {"2. ", "Ann", "50"}}));
    // A missing node counts as not shown, so the check for Watch holds whether the row has a
    // hidden button or none at all.
    const auto shown = [&](int row, const char* part) {
        auto* c = board().get_node<engine::Control>("Content/TopsList/Row" + std::to_string(row) + "/" + part);
        return c && c->is_visible();
    };
    EXPECT_TRUE(shown(1, "Verified"));
    EXPECT_FALSE(shown(2, "Verified"));
    EXPECT_FALSE(shown(1, "Watch"));
    ASSERT_EQ(g->CACHED_SCOREBOARD.size(), 2u);
    // Each default is the opposite of the expected value. If the "verified" key were missing from
    // the saved entry, value() would return that default and the check would fail, so both entries
    // must really store the flag.
    EXPECT_EQ(g->CACHED_SCOREBOARD[0].value("verified", false), true);
    EXPECT_EQ(g->CACHED_SCOREBOARD[1].value("verified", true), false);
    expect_no_missing_nodes();
}

TEST_F(LeaderboardPanelTest, ClearingTheNicknameOffersRefreshEvenWithAnUnpostedRecord) {
    g->HIGH_SCORE = 400;
    open_with_local_board();
    type("Al");
    EXPECT_EQ(publish_caption(), "stats_publish");
    // Two letters need two backspaces. After the first the name is "A", which can still be
    // published; only the empty name switches the caption to refresh.
    backspace();
    EXPECT_EQ(publish_caption(), "stats_publish");
    backspace();
    EXPECT_EQ(g->PLAYER_NAME, "");
    EXPECT_EQ(publish_caption(), "stats_refresh");
    publish().press();
    finish_round();
    EXPECT_TRUE(client->received_scores().empty()) << "nothing is posted without a nickname";
    // -1 is the value for nothing posted yet, and the finished refresh round must leave it alone.
    EXPECT_EQ(g->LAST_SCORE, -1);
}

TEST_F(LeaderboardPanelTest, ARecordTheBoardForgotIsPostedOnceMore) {
    // By the scores alone there is nothing to post, as both are 800. The saved score id is the
    // clue: the store holds only Bob37, so the id is not in the answer and the panel has to post
    // again.
    g->HIGH_SCORE = g->LAST_SCORE = 800;
    g->LAST_SCORE_ID = "feedfacefeedface";
    g->LAST_POS = 4;
    g->PLAYER_NAME = "Ann";
    g->UNIQ_ID = 12;
    add_stored("Bob37", 900);
    open_with_local_board();
    EXPECT_EQ(place(), "4");
    EXPECT_EQ(publish_caption(), "stats_refresh");
    publish().press();
    finish_round();
    // The two entries are Bob37 and the reposted Ann12. The new answer also moves the saved place
    // from 4 to 2 and replaces the old id, so the next round finds the record.
    ASSERT_EQ(client->received_scores().size(), 2u) << "one repost, not more";
    EXPECT_EQ(board().shown_rows(), (Rows{{"1. ", "Bob", "900"}, {"2. ", "Ann", "800"}}));
    EXPECT_TRUE(board().was_attempted_to_publish);
    EXPECT_EQ(g->LAST_POS, 2);
    EXPECT_EQ(place(), "2");
    EXPECT_TRUE(tinted(2));
    EXPECT_NE(g->LAST_SCORE_ID, "feedfacefeedface");
}

TEST_F(LeaderboardPanelTest, TheEndPanelsPublishingRowPostsThroughTheSameClient) {
    // -1 means the player has no suffix yet. The post has to create one first, and the check for
    // at least 10 means it has two digits or more.
    g->UNIQ_ID = -1;
    open_with_local_board();
    g->HIGH_SCORE = 650;
    g->IS_PLAYER_DEAD = true;
    // Both the record and the death are set after the scene opened, so the end panel is told to
    // read them again before its name field and button are used.
    gui().set_highscore_label();
    auto* field = part<engine::LineEdit>("NameField");
    ASSERT_TRUE(field);
    field->set_text("Vel");
    part<engine::BaseButton>("Publish")->press();
    finish_round();
    EXPECT_GE(g->UNIQ_ID, 10) << "the suffix is made before the first post";
    ASSERT_EQ(client->received_scores().size(), 1u);
    EXPECT_EQ(client->received_scores()[0].player_name, "Vel" + std::to_string(g->UNIQ_ID));
    EXPECT_EQ(g->LAST_SCORE, 650);
    EXPECT_EQ(board().shown_rows(), (Rows{{"1. ", "Vel", "650"}}));
}

// The panel was built with the save's empty nickname; the end panel's row then named the player.
TEST_F(LeaderboardPanelTest, ARefreshAfterPublishingFromTheEndPanelKeepsTheNickname) {
    g->PLAYER_NAME = "";
    open_with_local_board();
    g->HIGH_SCORE = 650;
    g->IS_PLAYER_DEAD = true;
    gui().set_highscore_label();
    part<engine::LineEdit>("NameField")->set_text("Vel");
    part<engine::BaseButton>("Publish")->press();
    finish_round();
    ASSERT_EQ(g->PLAYER_NAME, "Vel");

    // The nickname field was filled while the name was still empty. showing() must copy the
    // current name into it; otherwise the refresh below would start from an empty field and could
    // wipe "Vel".
    board().showing();
    EXPECT_EQ(nickname().get_text(), "Vel") << "the field shows the nickname the end panel posted under";
    EXPECT_EQ(publish_caption(), "stats_refresh");
    publish().press();
    finish_round();
    EXPECT_EQ(g->PLAYER_NAME, "Vel");
    g->save_all();
    // A second state object loads the same save file, which proves the name reached the disk and
    // not just memory.
    quorvel::GlobalState again(save_path());
    again.loading();
    EXPECT_EQ(again.PLAYER_NAME, "Vel");
    EXPECT_EQ(board().shown_rows(), (Rows{{"1. ", "Vel", "650"}}));
}

TEST_F(LeaderboardPanelTest, ThePausePanelOpensTheBoardAndItsCloseButtonGoesBack) {
    open_with_local_board();
    auto* pause = part<quorvel::QuickSettingsPanel>("Panel");
    pause->showing();
    auto* to_board = part<engine::BaseButton>("ToLeaderBoard");
    ASSERT_TRUE(to_board);
    EXPECT_TRUE(to_board->is_visible_in_tree());
    to_board->press();
    // No frame is stepped between the press and these checks, so the open and closed flags of both
    // panels must change within the press, whatever movement follows.
    EXPECT_TRUE(board().is_showed);
    EXPECT_FALSE(pause->is_showed);
    board().get_node<engine::BaseButton>("CloseButton")->press();
    EXPECT_FALSE(board().is_showed);
    EXPECT_TRUE(pause->is_showed);
}

TEST_F(LeaderboardPanelTest, TheKeyboardAreaShowsWhileTypingAndATouchOnItPutsItAway) {
    open_with_local_board();
    auto* area = part<engine::BaseButton>("KeyboardDismissArea");
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->is_visible());
    EXPECT_EQ(area->get_size(), (engine::Vec2{1920.0f, 1080.0f}));
    nickname().grab_focus();
    EXPECT_TRUE(area->is_visible());
    // The signal for the finger going down is sent alone, with no release, so the area must close
    // on first contact. It hides itself and takes the focus from the field.
    area->button_down.emit();
    EXPECT_FALSE(area->is_visible());
    EXPECT_FALSE(nickname().has_focus());
}

// --- a board that fails ---

enum class Failure { Down, LateAnswer, Garbage, Status500, TooManyPosts };

class LeaderboardPanelFaults : public LeaderboardPanelTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(LeaderboardPanelFaults, TheSavedListAndTheFailureCaptionAtTwelveSecondsAndNothingLater) {
    testsupport::BoardProcess server;
    // The server accepts one post at once and one a minute. In the TooManyPosts case the direct
    // post below uses that up, so the panel's own post is answered 429.
    ASSERT_TRUE(server.start(dir,
                             {"--db", dir + "/scores.sqlite", "--post-burst", "1", "--posts-per-minute", "1"},
                             {"QUORVEL_BOARD_API_KEY=" + k_key}));
    testsupport::FaultProxy proxy(server.url());
    std::string url = proxy.url();
    switch (GetParam()) {
        case Failure::Down:
            url = "http://127.0.0.1:" + std::to_string(testsupport::free_port());
            break;
        case Failure::LateAnswer:
            proxy.set_fault(testsupport::Fault::Hold);
            break;
        case Failure::Garbage:
            proxy.set_fault(testsupport::Fault::Garbage);
            break;
        case Failure::Status500:
            proxy.set_fault(testsupport::Fault::Status500);
            break;
        case Failure::TooManyPosts: {
            httplib::Client c(server.url());
            auto r = c.Post("/v1/boards/main/scores", {{"X-Api-Key", k_key}},
                            R"({"player_name": "Spent10", "score": 1})", "application/json");
            ASSERT_TRUE(r && r->status == 201);
            break;
        }
    }
    const Rows saved = {{"Bob37", "900", "b1"}, {"Ann12", "300", "a1"}, {"Cyd55", "100", "c1"}};
    cache(saved);
    const auto saved_json = g->CACHED_SCOREBOARD;
    g->HIGH_SCORE = 1200;
    g->UNIQ_ID = 37;
    std::string error;
    auto http = engine::HttpBoard::create(url, error);
    ASSERT_TRUE(http) << error;
    install(std::move(http));
    type("Velantro");
    publish().press();

    // The frame clock stands still until the board has failed (or holds the request), then runs.
    const std::map<Failure, std::string> why = {{Failure::Down, "cannot reach the board"},
                                                {Failure::Garbage, "not JSON"},
                                                {Failure::Status500, "answered 500"},
                                                {Failure::TooManyPosts, "answered 429"}};
    // rfind with position 0 matches only at the start of a line. why.at() throws for LateAnswer,
    // which has no entry, so calls are guarded by why.count().
    const auto failure_lines = [&] {
        size_t lines = 0;
        for (const auto& line : log)
            lines += line.rfind("Leaderboard request failed: ", 0) == 0 &&
                     line.find(why.at(GetParam())) != std::string::npos;
        return lines;
    };
    if (why.count(GetParam())) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (failure_lines() == 0 && std::chrono::steady_clock::now() < until) {
            // A frame of zero seconds lets the client hand over its failure while the panel's
            // time-out stays at zero.
            tree.frame(0.0, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(failure_lines(), 1u) << "the client says why, once, in the game's log";
    }
    if (GetParam() == Failure::LateAnswer) {
        for (int i = 0; i < 500 && proxy.received() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(proxy.received(), 1);
    }
    advance(11);
    // In most cases the failure is already in the log by now, yet the round goes on: the panel
    // falls back to the saved list at twelve seconds, not when the error arrives.
    EXPECT_TRUE(board().is_updating);
    EXPECT_TRUE(board().shown_rows().empty());
    EXPECT_EQ(board().action_caption(), "stats_loading_description");
    advance(1);
    EXPECT_FALSE(board().is_updating);
    EXPECT_EQ(board().shown_rows(),
              (Rows{{"1. ", "Bob", "900"}, {"2. ", "Ann", "300"}, {"3. ", "Cyd", "100"}}));
    EXPECT_EQ(board().action_caption(), "stats_update_failed");
    EXPECT_FALSE(publish().disabled);

    // Whatever the board says afterwards changes nothing.
    proxy.release();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (GetParam() == Failure::LateAnswer && proxy.answered() == 0 &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The answer has left the proxy, but the client still needs a moment of real time to read it.
    // The frames after this give it the chance to reach the panel, which must ignore it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    step(10);
    EXPECT_EQ(board().shown_rows().size(), 3u);
    EXPECT_EQ(board().action_caption(), "stats_update_failed");
    EXPECT_EQ(g->LAST_SCORE, -1);
    EXPECT_EQ(g->LAST_SCORE_ID, "");
    EXPECT_EQ(g->CACHED_SCOREBOARD, saved_json);
    EXPECT_EQ(publish_caption(), "stats_publish") << "the record still waits to be posted";
    if (why.count(GetParam())) {
        EXPECT_EQ(failure_lines(), 1u);
    }
}

std::string failure_name(const ::testing::TestParamInfo<Failure>& info) {
    // Indexed by the enum's value, so the names must stay in the order of Failure. They become
    // part of the test names and may hold only letters, digits and underscores.
    static const char* const k_names[] = {"Down", "LateAnswer", "Garbage", "Status500", "TooManyPosts"};
    return k_names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachFailure, LeaderboardPanelFaults,
                         ::testing::Values(Failure::Down, Failure::LateAnswer, Failure::Garbage,
                                           Failure::Status500, Failure::TooManyPosts),
                         failure_name);

TEST_F(LeaderboardPanelTest, WithNothingSavedAndNoAnswerTheListStaysEmptyWithTheFailureCaption) {
    std::string error;
    auto http =
        engine::HttpBoard::create("http://127.0.0.1:" + std::to_string(testsupport::free_port()), error);
    install(std::move(http));
    publish().press();
    advance(12);
    EXPECT_TRUE(board().shown_rows().empty());
    EXPECT_EQ(board().action_caption(), "stats_update_failed");
    // The auto update only fills an empty list from the saved one; with none saved it stays empty.
    advance(5);
    EXPECT_TRUE(board().shown_rows().empty());
}

}  // namespace
