// The end-of-run panel, its tips and publishing row, and the side of the screen the interface takes.

#include <set>

#include <gtest/gtest.h>

#include "engine/core/animation_player.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "gui_test_support.hpp"
#include "hud/joystick_ring.hpp"
#include "hud/level_cash.hpp"
#include "hud/quick_settings_panel.hpp"
#include "support/case_names.hpp"

namespace guitest {
namespace {

// Checks the panel that closes a run and the side of the screen the interface takes, by filling G,
// opening the run and reading the HUD's nodes by name. The tip tests draw tips one after another
// and compare the numbers with G's SHOWN_TIPS list, which is what prevents repeats. The end panel
// tests bring on a death and replace the publishing call with a callback that records or counts
// posts. The side tests set the interface and joystick settings before open_run(), then compare
// positions and alignments.
std::set<int> shown_tips(const quorvel::GlobalState& g) {
    std::set<int> out;
    for (const auto& v : g.SHOWN_TIPS) out.insert(v.get<int>());
    return out;
}

// The level is an index into LEVELS_BY_POINTS, and count is how many tips that level can draw
// from, numbered from 0.
struct TipsCase {
    int level;
    int count;
};

class Tips : public GuiTree, public ::testing::WithParamInterface<TipsCase> {};

TEST_P(Tips, EveryTipOnceBeforeAnyRepeats) {
    // The level is reached through the total score: the score is put at the level's threshold,
    // then set_levels_and_points() works the level out.
    g->TOTAL_SCORE = quorvel::GlobalState::LEVELS_BY_POINTS[static_cast<size_t>(GetParam().level)];
    g->set_levels_and_points();
    g->SHOWN_TIPS = quorvel::GlobalState::Json::array();
    open_run();
    quorvel::QuickSettingsPanel* panel = gui().get_panel();
    auto* label = part<engine::Label>("Tips");
    std::set<int> seen;
    // Later rounds prove that the list starts over properly: at level 0 each run of eight draws
    // must give 0 to 7 once, in whatever order.
    for (int round = 0; round < 3; ++round) {
        seen.clear();
        for (int i = 0; i < GetParam().count; ++i) {
            panel->show_tip();
            // Drops the four characters of the "tip_" prefix, so "tip_7" gives 7.
            const int tip = std::stoi(label->get_text().substr(4));
            EXPECT_LT(tip, GetParam().count) << "a tip beyond this level's count";
            EXPECT_TRUE(seen.insert(tip).second) << "tip " << tip << " came again before all were shown";
        }
        EXPECT_EQ(static_cast<int>(seen.size()), GetParam().count);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Tips, ::testing::Values(TipsCase{0, 8}, TipsCase{1, 10}, TipsCase{7, 10}),
                         testsupport::CaseName{});

// Level 0 has eight tips and seven of them were shown. Level 1 has ten, so three draws must be
// exactly 7, 8 and 9 to complete the set; a repeat would leave a gap. The list is read before a
// fourth draw, which would find it full.
TEST_F(GuiTree, TipsAfterALevelUpStartWithTheNewOnes) {
    g->CURRENT_LEVEL = 0;
    g->SHOWN_TIPS = quorvel::GlobalState::Json::array({0, 1, 2, 3, 4, 5, 6});
    open_run();
    g->CURRENT_LEVEL = 1;
    quorvel::QuickSettingsPanel* panel = gui().get_panel();
    panel->show_tip();
    panel->show_tip();
    panel->show_tip();
    EXPECT_EQ(shown_tips(*g), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(GuiTree, ShownListWithOnlyStrangersIsEmptiedAndEveryTipIsACandidate) {
    g->CURRENT_LEVEL = 0;
    // Tips 8 and 9 do not exist at level 0, yet their entries count towards the list's length,
    // repeats included. With seven entries the first draw is still appended, making eight; the
    // second finds the list full.
    g->SHOWN_TIPS = quorvel::GlobalState::Json::array({8, 9, 8, 9, 8, 9, 8});
    open_run();
    gui().get_panel()->show_tip();
    ASSERT_EQ(g->SHOWN_TIPS.size(), 8u);
    gui().get_panel()->show_tip();
    // Eight entries for eight tips: the list starts over and holds just the new draw.
    EXPECT_EQ(g->SHOWN_TIPS.size(), 1u);
    EXPECT_LT(g->SHOWN_TIPS[0].get<int>(), 8);
}

class EndPanel : public GuiTree {
  protected:
    // Score and death flag are set before set_highscore_label(), the call that brings up the end
    // panel. It leaves HIGH_SCORE alone, so a test for a new record must raise that first.
    void die(int current_score) {
        g->CURRENT_SCORE = current_score;
        g->IS_PLAYER_DEAD = true;
        gui().set_highscore_label();
    }
};

TEST_F(EndPanel, DeathWithoutANewHighScoreHidesThePublishingRowAndTheMarker) {
    g->HIGH_SCORE = 80;
    open_run();
    // A publishing callback is present, so the row can only be hidden because 35 does not beat 80.
    gui().post_score = [](const std::string&, const std::string&, int) {};
    start_play();
    die(35);
    EXPECT_TRUE(gui().get_panel()->is_showed);
    EXPECT_FALSE(part<engine::Control>("NewLabel")->is_visible());
    EXPECT_FALSE(part<engine::Control>("PublishingPanel")->is_visible());
    EXPECT_EQ(part<engine::Label>("HighScoreLabel")->get_text(), "High score: 80");
    EXPECT_EQ(part<engine::Label>("CurrScoreLabel")->get_text(), "Score: 35");
    EXPECT_TRUE(part<engine::Control>("HighScoreLabel")->is_visible());
    EXPECT_TRUE(part<quorvel::LevelCash>("Level_Cash")->is_visible());
    EXPECT_FALSE(part<engine::Control>("PointsLabel")->is_visible());
    EXPECT_FALSE(part<engine::Control>("CloseButton")->is_visible());
    EXPECT_TRUE(part<engine::Control>("TipsRow")->is_visible());
    // Finding the prefix at position 0 means the text starts with it; the number after it is
    // random.
    EXPECT_EQ(part<engine::Label>("Tips")->get_text().rfind("tip_", 0), 0u);
    auto* press_me =
        part<engine::Node>("ToLeaderBoard")->get_node<engine::AnimationPlayer>("AnimationPlayer");
    EXPECT_FALSE(press_me->is_playing());
}

TEST_F(EndPanel, NewHighScoreShowsTheMarkerAndPublishesUnderTheNameWithItsSuffix) {
    g->HIGH_SCORE = 20;
    g->PLAYER_NAME = "Flexer";
    g->UNIQ_ID = 42;
    // Differs from the 64 scored below, so the score counts as not yet posted and publishing goes
    // through.
    g->LAST_SCORE = 20;
    open_run();
    std::vector<std::tuple<std::string, std::string, int>> posts;
    gui().post_score = [&](const std::string& board, const std::string& name, int score) {
        posts.emplace_back(board, name, score);
    };
    start_play();
    // The run opened with a best score of 20; the test raises it to 64 itself, as nothing else
    // here does.
    g->HIGH_SCORE = 64;
    die(64);
    EXPECT_TRUE(part<engine::Control>("NewLabel")->is_visible());
    EXPECT_TRUE(part<engine::Control>("PublishingPanel")->is_visible());
    auto* board_button = part<engine::Node>("ToLeaderBoard");
    EXPECT_EQ(board_button->get_node<engine::AnimationPlayer>("AnimationPlayer")->current_animation(),
              "press_me");
    auto* field = part<engine::LineEdit>("NameField");
    EXPECT_EQ(field->get_text(), "Flexer");
    field->set_text("Biceps");
    auto* publish = part<engine::BaseButton>("Publish");
    publish->press();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(std::get<0>(posts[0]), "main");
    // The posted name is the typed one followed by UNIQ_ID, "Biceps" and 42, while G keeps the
    // plain "Biceps".
    EXPECT_EQ(std::get<1>(posts[0]), "Biceps42");
    EXPECT_EQ(std::get<2>(posts[0]), 64);
    EXPECT_EQ(g->PLAYER_NAME, "Biceps");
    EXPECT_TRUE(publish->disabled);
    EXPECT_EQ(part<engine::Label>("PublishCaption")->get_text(), "stats_published");
}

TEST_F(EndPanel, PublishingAnEmptyNameKeepsTheOldOneAndSkipsAScoreAlreadyPosted) {
    g->HIGH_SCORE = 20;
    g->PLAYER_NAME = "Flexer";
    open_run();
    int posts = 0;
    gui().post_score = [&](const std::string&, const std::string&, int) { ++posts; };
    start_play();
    g->HIGH_SCORE = 30;
    // Equal to the score of this run, which marks it as already posted: pressing Publish sends
    // nothing but still disables the button.
    g->LAST_SCORE = 30;
    die(30);
    part<engine::LineEdit>("NameField")->set_text("");
    part<engine::BaseButton>("Publish")->press();
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(g->PLAYER_NAME, "Flexer");
    EXPECT_TRUE(part<engine::BaseButton>("Publish")->disabled);
}

// Here post_score is left unset. The new record still gets its marker, but the row needs the
// callback as well.
TEST_F(EndPanel, WithoutALeaderboardClientThePublishingRowStaysHidden) {
    g->HIGH_SCORE = 1;
    open_run();
    start_play();
    g->HIGH_SCORE = 9;
    die(9);
    EXPECT_TRUE(part<engine::Control>("NewLabel")->is_visible());
    EXPECT_FALSE(part<engine::Control>("PublishingPanel")->is_visible());
}

TEST_F(EndPanel, SettingsAndLeaderboardButtonsShowWithTheirPanels) {
    open_run();
    EXPECT_TRUE(part<engine::Control>("SettingsBox")->is_visible());
    // The leaderboard panel is part of the run, so its button shows.
    ASSERT_TRUE(part<engine::Control>("LeaderBoard"));
    EXPECT_TRUE(part<engine::Control>("ToLeaderBoardBox")->is_visible());
    EXPECT_TRUE(part<engine::TouchScreenButton>("SettingsButton")->is_visible());
    EXPECT_TRUE(part<engine::Control>("RetryBox")->is_visible());
    EXPECT_TRUE(part<engine::Control>("MenuBox")->is_visible());
}

// One combination of settings with the side expected for the interface; left is that side, not the
// joystick's. A joystick_x of -100 stands for a joystick not placed yet.
struct SideCase {
    int ui_offset;
    double joystick_x;
    bool left;
};

class InterfaceSide : public GuiTree, public ::testing::WithParamInterface<SideCase> {};

TEST_P(InterfaceSide, GoesAwayFromTheJoystick) {
    const SideCase c = GetParam();
    g->UI_OFFSET = c.ui_offset;
    g->JOYSTICK_ALIGN_X = c.joystick_x;
    // An unplaced joystick has -100 in both coordinates, so y follows x; a placed one gets an
    // ordinary height.
    g->JOYSTICK_ALIGN_Y = c.joystick_x == -100.0 ? -100.0 : 700.0;
    open_run();
    auto* pause = part<engine::TouchScreenButton>("PauseButton");
    auto* box = part<engine::Control>("BonusBox");
    auto* shield_row = part<engine::BoxContainer>("ShieldRow");
    auto* magnet_row = part<engine::BoxContainer>("MagnetRow");
    // get_size() does not include the box's scale, so it is multiplied in to get the size on the
    // screen.
    const float box_w = box->get_size().x * box->rect_scale.x;
    const float box_h = box->get_size().y * box->rect_scale.y;
    using Align = engine::BoxContainer::Alignment;
    if (c.left) {
        EXPECT_NEAR(pause->position.x, 25.0f, 1e-3);
        EXPECT_NEAR(box->get_position().x, 1920.0f * 0.03f, 1e-3);
        // The two rows are mirrored: whichever side the interface takes, they have opposite
        // alignments, and both swap with the side.
        EXPECT_EQ(shield_row->alignment, Align::Begin);
        EXPECT_EQ(magnet_row->alignment, Align::End);
    } else {
        EXPECT_NEAR(pause->position.x, 1920.0f - 137.0f, 1e-3);
        // On the right the box is placed by its far edge, at 1920 * 0.97 = 1862.4, so its scaled
        // width is subtracted to get the left edge.
        EXPECT_NEAR(box->get_position().x, 1920.0f * 0.97f - box_w, 1e-3);
        EXPECT_EQ(shield_row->alignment, Align::End);
        EXPECT_EQ(magnet_row->alignment, Align::Begin);
    }
    EXPECT_NEAR(pause->position.y, 25.0f, 1e-3);
    // The bottom edge sits at 1080 * 0.98 = 1058.4 on either side.
    EXPECT_NEAR(box->get_position().y, 1080.0f * 0.98f - box_h, 1e-3);
}

// With offset 0 the joystick decides: at 300 it is in the left half and the interface goes right,
// at 1500 it goes left, and unplaced also means left. The last two cases show offsets 1 and 2
// overruling that, giving right and left where the joystick alone would give the opposite.
INSTANTIATE_TEST_SUITE_P(Settings, InterfaceSide,
                         ::testing::Values(SideCase{0, -100.0, true}, SideCase{0, 300.0, false},
                                           SideCase{0, 1500.0, true}, SideCase{1, -100.0, false},
                                           SideCase{2, 300.0, true}),
                         testsupport::CaseName{});

TEST_F(GuiTree, UnplacedJoystickGoesToItsCornerAndTheInterfaceLeft) {
    g->UI_OFFSET = 0;
    g->JOYSTICK_ALIGN_X = -100.0;
    g->JOYSTICK_ALIGN_Y = -100.0;
    open_run();
    auto* ring = part<quorvel::JoystickRing>("JoystickRing");
    const engine::Vec2 corner = quorvel::JoystickRing::default_position({1920.0f, 1080.0f});
    EXPECT_NEAR(ring->position.x, corner.x, 1e-3);
    EXPECT_NEAR(ring->position.y, corner.y, 1e-3);
    // The expected corner comes from the ring's own function, so this separately checks that it
    // lies in the right half, away from the interface on the left.
    EXPECT_GT(ring->position.x, 960.0f);
    EXPECT_NEAR(part<engine::TouchScreenButton>("PauseButton")->position.x, 25.0f, 1e-3);
}

}  // namespace
}  // namespace guitest
