// The rewarded-advert panel: its states, the limit of two rewards and the wait after them, on a clock the
// test sets.

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "menu_panels_fixture.hpp"
#include "support/case_names.hpp"

namespace menutest {
namespace {

// The fixture replaces the panel's clock with `clock`, so time passes only when a test moves it,
// however many frames are run. The tests play the advert themselves: they call showing() with the
// state an advert would lead to, then check the labels, the payment and the start and stop
// signals. The limit tests rest on two saved values, the count of watched adverts and the time of
// the last one, which the panel checks when it opens and while it waits. The last two tests follow
// the signals sent to the menu or the shop as the panel comes and goes.
constexpr std::int64_t k_start = 1'800'000'000;

class Reward : public MenuPanels {
  protected:
    void SetUp() override {
        open_menu();
        panel = part<quorvel::RewardPanel>("Reward");
        // This comes after open_menu(), since the panel must exist, and before any test opens it,
        // since opening reads the time.
        panel->now = [this] { return clock; };
        panel->stop_ad_loading.connect([this] { ++stops; });
        panel->start_ad_loading.connect([this] { ++starts; });
    }
    std::string reward_label() { return below<engine::Label>(panel, "RewardLabel")->get_text(); }
    std::string exit_caption() { return below<engine::Button>(panel, "ExitButton")->get_text(); }
    void press_exit() { tap(below<engine::Control>(panel, "ExitButton")); }
    /// Opens the panel, watches an advert to its reward and closes the panel.
    void watch_one() {
        panel->open();
        step(25);
        // The same button does two things here: on the offer it asks for the advert, and after
        // "success" it closes the panel.
        press_exit();
        panel->showing("loading");
        panel->showing("success");
        press_exit();
        step(25);
    }

    quorvel::RewardPanel* panel = nullptr;
    std::int64_t clock = k_start;
    int stops = 0;
    int starts = 0;
};

TEST_F(Reward, FreshSaveOffersTheRewardAndTheWatchButtonAsksForTheAdvert) {
    panel->open();
    step(25);
    EXPECT_TRUE(panel->is_showed);
    EXPECT_EQ(panel->current_case, "description");
    EXPECT_EQ(reward_label(), "$450 + 200 XP!");
    EXPECT_EQ(exit_caption(), "ad_panel_ok");
    EXPECT_EQ(below<engine::Label>(panel, "Joke")->get_text(), "ad_panel_joke");
    press_exit();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(panel->is_showed) << "watching keeps the panel up for the advert's progress";
}

TEST_F(Reward, SuccessPaysCashCountsTheAdvertAndSaves) {
    // A balance other than zero shows that the reward is added: 10 + 450 = 460.
    g->CASH = 10;
    panel->open();
    panel->showing("loading");
    EXPECT_TRUE(below<engine::Control>(panel, "Loading")->is_visible());
    EXPECT_EQ(reward_label(), "");
    panel->showing("success");
    EXPECT_FALSE(below<engine::Control>(panel, "Loading")->is_visible());
    EXPECT_EQ(reward_label(), "$450 + 200 XP");
    EXPECT_EQ(g->CASH, 460);
    EXPECT_EQ(g->WATCHED_ADS_Q, 1);
    EXPECT_EQ(g->LAST_AD_TIME, k_start);
    // The test saves nothing itself, so these values prove that success writes the save.
    auto again = reloaded();
    EXPECT_EQ(again->CASH, 460);
    EXPECT_EQ(again->WATCHED_ADS_Q, 1);
}

// One way of leaving: the state shown when the exit button is pressed, and how many stop signals
// that must send.
struct LeaveCase {
    const char* what;
    const char* state;
    int stops;
};

class Leaving : public Reward, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, ExitButtonCancelsOnlyWhatIsPending) {
    panel->open();
    step(25);
    panel->showing(GetParam().state);
    press_exit();
    // Loading and a failed advert still send the stop signal; after success or an early exit there
    // is nothing left to cancel.
    EXPECT_EQ(stops, GetParam().stops);
    EXPECT_FALSE(panel->is_showed);
}

INSTANTIATE_TEST_SUITE_P(States, Leaving,
                         ::testing::Values(LeaveCase{"loading", "loading", 1}, LeaveCase{"error", "error", 1},
                                           LeaveCase{"success", "success", 0}, LeaveCase{"exited", "exited", 0}),
                         testsupport::CaseName{});

TEST_F(Reward, CloseButtonAlwaysCancels) {
    panel->open();
    step(25);
    panel->showing("success");
    tap(below<engine::Control>(panel, "CloseButton"));
    // The exit button sends no stop signal after success, but the close button does so even then.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(panel->is_showed);
}

TEST_F(Reward, TwoRewardsThenTheThirdOpeningShowsAWaitJustUnderTwentyFiveMinutes) {
    watch_one();
    clock += 60;
    watch_one();
    clock += 60;
    panel->open();
    step(2);
    EXPECT_EQ(panel->current_case, "try_later");
    EXPECT_TRUE(panel->are_reward_blocked);
    // The wait counts from the second advert, 60 seconds ago: 1499 - 60 = 1439 seconds, or 23m
    // 59s. Ten minutes later 839 are left, or 13m 59s.
    EXPECT_EQ(panel->remaining_wait(), 1499 - 60);
    EXPECT_EQ(reward_label(), "23m 59s");
    clock += 600;
    step();
    EXPECT_EQ(reward_label(), "13m 59s") << "the countdown follows the clock every frame";
    press_exit();
    // The two earlier visits ended on success and sent no stop signal, so this one comes from
    // leaving the wait.
    EXPECT_EQ(stops, 1);
}

TEST_F(Reward, TheWaitEndingOnTheOpenPanelTurnsItIntoTheOffer) {
    g->WATCHED_ADS_Q = 2;
    // 1490 seconds have passed, so the wait still has a few to run. Ten more make 1500, just past
    // the limit, and the next frame must clear the count and show the offer without reopening.
    g->LAST_AD_TIME = k_start - 1490;
    panel->open();
    step(2);
    ASSERT_EQ(panel->current_case, "try_later");
    clock += 10;
    step();
    EXPECT_EQ(panel->current_case, "description");
    EXPECT_EQ(g->WATCHED_ADS_Q, 0);
    EXPECT_TRUE(panel->is_showed);
}

TEST_F(Reward, ThirtyMinutesAfterOneAdvertTheCountIsBackToZero) {
    watch_one();
    // The limit was not reached, yet 1800 seconds is longer than the wait, so opening the panel
    // clears the count and saves it.
    clock += 30 * 60;
    panel->open();
    EXPECT_EQ(panel->current_case, "description");
    EXPECT_EQ(g->WATCHED_ADS_Q, 0);
    EXPECT_EQ(reloaded()->WATCHED_ADS_Q, 0);
}

TEST_F(Reward, AClockThatWentBackNeitherLiftsTheLimitNorLocksItForAges) {
    g->WATCHED_ADS_Q = 2;
    // The last advert seems to lie ten days ahead. Opening moves that time back to now, which
    // keeps the wait within its normal length.
    g->LAST_AD_TIME = k_start + 10 * 24 * 3600;
    panel->open();
    EXPECT_EQ(panel->current_case, "try_later");
    EXPECT_EQ(g->LAST_AD_TIME, k_start) << "the wait counts from now";
    EXPECT_LE(panel->remaining_wait(), quorvel::RewardPanel::TIME_FOR_NEW_AD);
    for (int i = 0; i < 5; ++i) {
        // Each turn puts the clock an hour behind the time just stored, so the correction has to
        // work repeatedly without lifting the limit.
        clock -= 3600;
        panel->open();
        EXPECT_EQ(panel->current_case, "try_later") << "going back again and again grants nothing";
    }
}

TEST_F(Reward, ClosingGivesTheMenuItsButtonsBackAndThenAnimatesTheCash) {
    std::vector<bool> buttons;
    int cash_animations = 0;
    panel->main_menu_buttons_showing.connect([&](bool on) { buttons.push_back(on); });
    panel->cash_change_due.connect([&] { ++cash_animations; });
    panel->open();
    step(25);
    EXPECT_NEAR(panel->get_global_position().y, panel->centre_position().y, 0.5f);
    panel->hiding();
    // The cash signal must wait for the slide to end; hiding() alone does not send it.
    EXPECT_EQ(cash_animations, 0);
    step(40);
    EXPECT_EQ(buttons, (std::vector<bool>{false, true}));
    EXPECT_EQ(cash_animations, 1);
    EXPECT_NEAR(panel->get_global_position().y, panel->orig_pos.y, 0.5f);
}

TEST_F(Reward, FromAShopPageTheShopMovesInsteadOfTheButtons) {
    std::vector<bool> shop;
    int buttons = 0;
    panel->shop_moving.connect([&](bool on) { shop.push_back(on); });
    panel->main_menu_buttons_showing.connect([&](bool) { ++buttons; });
    // The panel asks this function where it was opened from, so it has to be set before open().
    panel->what_on_screen = [] { return std::string("CosmeticShop"); };
    panel->open();
    step(25);
    panel->hiding();
    step(25);
    EXPECT_EQ(shop, (std::vector<bool>{false, true}));
    EXPECT_EQ(buttons, 0);
    // From a shop page the panel rests at its own position, not at orig_pos.
    EXPECT_NEAR(panel->get_global_position().y, panel->pos_for_shop.y, 0.5f);
}

}  // namespace
}  // namespace menutest
