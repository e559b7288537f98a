// The bonus upgrade page: prices, levels, the tap filter on the rows and what an upgrade changes.

#include "menus/bonuses_shop.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_progress.hpp"
#include "menus/shop.hpp"
#include "menus/shop_test_support.hpp"
#include "scenes/shop_builder.hpp"

namespace {

using quorvel::BonusesShop;

// Opens the shop on its bonus page, taps rows and the upgrade button as a player would, and checks
// cash, levels, labels and the saved state. Tests first set levels and cash on the shared state g,
// then call open_page(), which fills the page and upgrade pointers the other helpers rely on. A
// row has to be chosen before the upgrade button can buy anything. Tests that call reload()
// compare against what was written to the save, not just the values in memory.
class BonusesShopTest : public shoptest::MenuTree {
  protected:
    void open_page() {
        // Set before the shop is built, so that it opens on the bonuses.
        g->CURRENT_SHOP = "Bonuses";
        auto* shop = open<quorvel::Shop>([] { return build_shop(); });
        // A failed ASSERT leaves only this helper, not the test that called it; page and upgrade
        // then stay null.
        ASSERT_NE(shop, nullptr);
        shop->set_position({});
        page = shop->get_node<BonusesShop>("BonusesShop");
        ASSERT_NE(page, nullptr);
        upgrade = page->get_node<engine::Button>("Description/UpgradeButton");
    }
    engine::Control* row(const std::string& bonus) {
        return page->get_node<engine::Control>("Rows/" + bonus);
    }
    engine::Label* price(const std::string& bonus) {
        return row(bonus)->get_node<engine::Label>("PriceLabel");
    }
    void choose(const std::string& bonus) { tap(row(bonus)); }

    BonusesShop* page = nullptr;
    engine::Button* upgrade = nullptr;
};

TEST_F(BonusesShopTest, FirstMagnetLevelCostsTwoHundredFiftyAndMovesItsPrice) {
    g->CASH = 1000;
    open_page();
    EXPECT_FLOAT_EQ(price("Magnet")->get_position().x, 266.0f);
    EXPECT_EQ(price("Magnet")->get_text(), "$250");
    // Cash is sufficient here; the button is disabled because no row has been chosen yet.
    EXPECT_TRUE(upgrade->disabled);
    choose("Magnet");
    EXPECT_EQ(page->choosen_bonus, "Magnet");
    auto* level0 = page->get_node<engine::Label>("Description/DescriptionScroll/Levels/Level0Title");
    EXPECT_EQ(level0->get_text(), "Level 0 (now)");
    EXPECT_FLOAT_EQ(row("X2")->modulate.a, 0.23f);
    EXPECT_FLOAT_EQ(row("Magnet")->modulate.a, 1.0f);
    tap(upgrade);

    EXPECT_EQ(g->CASH, 750);
    EXPECT_EQ(g->MAGNET_LEVEL, 1);
    EXPECT_DOUBLE_EQ(g->MAGNET_TIMER, 4.0);
    EXPECT_EQ(g->START_MAGNET_QUANTITY, 1);
    // The label moves along with the level, from 266 to 463, and now shows the price of the next
    // one.
    EXPECT_FLOAT_EQ(price("Magnet")->get_position().x, 463.0f);
    EXPECT_EQ(price("Magnet")->get_text(), "$350");
    EXPECT_EQ(row("Magnet")->get_node<engine::TextureProgress>("Gauge")->get_value(), 1.0);
    EXPECT_EQ(page->get_node<engine::Label>("Description/DescriptionScroll/Levels/Level1Title")->get_text(),
              "Level 1 (now)");
    EXPECT_EQ(milestone("bonus_upgrade"), "Magnet 1");
    // The test never calls save_all() itself, so finding the level and 750 cash here proves that
    // the upgrade saved them.
    auto next_start = reload();
    EXPECT_EQ(next_start->MAGNET_LEVEL, 1);
    EXPECT_EQ(next_start->CASH, 750);
}

struct X2Case {
    const char* what;
    int from_level;
    int price;
    bool on_start;
};

class BonusesShopX2 : public BonusesShopTest, public ::testing::WithParamInterface<X2Case> {};

// From level 3 the upgrade costs 450 and leaves 550 of the 1000; from level 4 it costs 800 and
// leaves 200. Only reaching level 5 turns X2_ON_START on, both in memory and after a reload.
TEST_P(BonusesShopX2, OnlyTheLastLevelStartsRunsDoubled) {
    const X2Case& c = GetParam();
    g->X2_LEVEL = c.from_level;
    g->CASH = 1000;
    open_page();
    choose("X2");
    tap(upgrade);
    EXPECT_EQ(g->X2_LEVEL, c.from_level + 1);
    EXPECT_EQ(g->CASH, 1000 - c.price);
    EXPECT_EQ(g->X2_ON_START, c.on_start);
    EXPECT_EQ(reload()->X2_ON_START, c.on_start);
}

INSTANTIATE_TEST_SUITE_P(Cases, BonusesShopX2,
                         ::testing::Values(X2Case{"three to four", 3, 450, false},
                                           X2Case{"four to five", 4, 800, true}),
                         testsupport::CaseName{});

TEST_F(BonusesShopTest, OneCashShortChangesAndSavesNothing) {
    add_sounds();
    g->X2_LEVEL = 3;
    g->X2_TIMER = 8.0;
    g->CASH = 449;
    // Puts 449 into the save beforehand, so the reload at the end has a known amount to compare
    // with.
    g->save_all();
    open_page();
    choose("X2");
    // Comes after the row is chosen, so that the sound checked below belongs to the upgrade tap.
    hush();
    tap(upgrade);
    EXPECT_TRUE(playing("button_click_error"));
    EXPECT_EQ(g->X2_LEVEL, 3);
    EXPECT_EQ(g->CASH, 449);
    EXPECT_DOUBLE_EQ(g->X2_TIMER, 8.0);
    EXPECT_EQ(milestone("bonus_upgrade"), "-");
    EXPECT_EQ(reload()->CASH, 449);
}

TEST_F(BonusesShopTest, ExactlyThePriceBuysTheLevelAndLeavesNoCash) {
    add_sounds();
    g->X2_LEVEL = 3;
    // Exactly the price of the fourth level: the comparison must accept equality, and 450 - 450
    // leaves 0.
    g->CASH = 450;
    g->save_all();
    open_page();
    choose("X2");
    hush();
    tap(upgrade);
    EXPECT_TRUE(playing("button_click_success"));
    EXPECT_EQ(g->X2_LEVEL, 4);
    EXPECT_EQ(g->CASH, 0);
    EXPECT_EQ(reload()->CASH, 0);
}

struct DragCase {
    const char* what;
    // From where the finger goes down to where it lifts. The small slip covers about 126 units and
    // still counts as a tap, while 200 along either axis does not.
    engine::Vec2 move;
    bool chosen;
};

class BonusesShopDrag : public BonusesShopTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(BonusesShopDrag, OnlyAShortTouchChoosesARow) {
    const DragCase& c = GetParam();
    open_page();
    // Starts 100 left of the centre, so the 200 drag across ends 100 right of it, the same
    // distance from the middle as it began.
    const engine::Vec2 at = row("Shield")->get_global_rect().center() - engine::Vec2{100.0f, 0.0f};
    touch(at, at + c.move);
    EXPECT_EQ(page->choosen_bonus, c.chosen ? "Shield" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, BonusesShopDrag,
                         ::testing::Values(DragCase{"tap", {0.0f, 0.0f}, true},
                                           DragCase{"small slip", {120.0f, 40.0f}, true},
                                           DragCase{"drag of 200 across", {200.0f, 0.0f}, false},
                                           DragCase{"drag of 200 down", {0.0f, 200.0f}, false}),
                         testsupport::CaseName{});

TEST_F(BonusesShopTest, TopLevelHasNoPriceAndNoUpgrade) {
    g->SHIELD_LEVEL = 5;
    g->CASH = 5000;
    open_page();
    EXPECT_FALSE(price("Shield")->visible);
    EXPECT_TRUE(price("Magnet")->visible);
    choose("Shield");
    EXPECT_TRUE(upgrade->disabled);
    // Passes when set_new_stats() returns true. It is called directly because the disabled button
    // would not get there; the level and the cash must still stay as they were.
    EXPECT_FALSE(page->set_new_stats("Shield") == false);
    EXPECT_EQ(g->SHIELD_LEVEL, 5);
    EXPECT_EQ(g->CASH, 5000);
}

}  // namespace
