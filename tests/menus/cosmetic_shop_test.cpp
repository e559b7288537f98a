// The shop frame and its cosmetic page: sorting, previewing, buying and equipping through real taps.

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/item_list.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "menus/cosmetic_shop.hpp"
#include "menus/shop.hpp"
#include "menus/shop_test_support.hpp"
#include "player/character.hpp"
#include "scenes/shop_builder.hpp"
#include "state/catalogues.hpp"

namespace {

using quorvel::CosmeticShop;
using Json = nlohmann::ordered_json;

// Taps through the shop's cosmetic page and checks the outcome in the page's widgets, in the
// shared game state `g` and, where saving matters, in a state reloaded from disk. open_shop fills
// the pointers that the tap helpers use, so it has to run before them. Tests that need other
// catalogue entries or equipped items write them to `g` first, because the page is built from that
// state. The sorting tests open no scene, since they call a static function on a catalogue. Two
// parameterised suites reuse the fixture for tables of cash cases.
class CosmeticShopTest : public shoptest::MenuTree {
  protected:
    void open_shop() {
        shop = open<quorvel::Shop>([] { return build_shop(); });
        ASSERT_NE(shop, nullptr);
        // The shop waits below the view; the tests look at it where the player sees it.
        shop->set_position({});
        // The list and the buy button are looked up beneath the page, so the page is checked
        // before either lookup.
        page = shop->get_node<CosmeticShop>("CosmeticShop");
        ASSERT_NE(page, nullptr);
        list = page->get_node<engine::ItemList>("ItemsScroll/ItemsList");
        buy = page->get_node<engine::Button>("BuyPanel/BuyButton");
        step();
    }
    /// Taps the list's row of an entry of the category shown.
    void tap_row(const std::string& key) {
        // The order of these keys is the order of the rows, so a key's index is its row number. It
        // holds for the category on screen, and a key of another category fails the assert below.
        const auto& keys = page->choosen_dict_keys;
        const auto it = std::find(keys.begin(), keys.end(), key);
        ASSERT_NE(it, keys.end()) << key;
        const int row = static_cast<int>(it - keys.begin());
        // Rows are the icon's height plus padding on both sides; the list scrolls the row into view first.
        const float h = list->fixed_icon_size.y + 2.0f * list->row_padding;
        // The scroll may come to rest short of the row's own offset, so the tap point is worked
        // out from the list's rectangle as it stands after the frame, not from the scroll value
        // asked for here.
        page->get_node<engine::ScrollContainer>("ItemsScroll")->set_v_scroll(h * static_cast<float>(row));
        step();
        const engine::Rect2 r = list->get_global_rect();
        // The added half aims at the middle of the row: with rows 100 high, row 2 is tapped 250
        // below the list's top.
        const engine::Vec2 at{r.position.x + r.size.x * 0.5f,
                              r.position.y + h * (static_cast<float>(row) + 0.5f)};
        touch(at, at);
    }
    void tap_category(const char* name) {
        tap(page->get_node<engine::Control>(std::string("Categories/") + name));
    }
    std::string price_text() const {
        return page->get_node<engine::Label>("BuyPanel/PriceLabel")->get_text();
    }

    quorvel::Shop* shop = nullptr;
    CosmeticShop* page = nullptr;
    engine::ItemList* list = nullptr;
    engine::Button* buy = nullptr;
};

// These lists come from the real catalogues, so a new item or a changed price there has to be
// matched here. Standard_Velantro leads the skins, and None leads the mods and the hats.
TEST(CosmeticShopSort, ShippedCataloguesListLeadersThenRisingPrices) {
    EXPECT_EQ(CosmeticShop::sort_items_by_prices("Skins", quorvel::Catalogues::player_skins()),
              (std::vector<std::string>{"Standard_Velantro", "Velantra", "Joker", "Shrik", "Bizantro"}));
    EXPECT_EQ(
        CosmeticShop::sort_items_by_prices("Mods", quorvel::Catalogues::player_mods()),
        (std::vector<std::string>{"None", "The_3D", "Deus_Ex", "Pixel_Glasses", "Visor_Semi", "Visor_Full"}));
    EXPECT_EQ(CosmeticShop::sort_items_by_prices("Hats", quorvel::Catalogues::player_hats()),
              (std::vector<std::string>{"None", "Bandanna", "Baseball", "Gopnik", "Ushanka", "Headphones"}));
}

// The sort has to be stable. Amy and Cy at 100 come first, then Zed, Bob and Ann at 500 as they
// were inserted; breaking ties by name would put Ann before Bob and Zed. The ordered JSON type
// matters too, because the plain one would sort the keys on insertion.
TEST(CosmeticShopSort, EqualPricesKeepCatalogueOrder) {
    Json dict = Json::object();
    for (const auto& [key, price] : std::vector<std::pair<std::string, int>>{
             {"Zed", 500}, {"Amy", 100}, {"Bob", 500}, {"Ann", 500}, {"Cy", 100}})
        dict[key] = {{"Price", price}};
    EXPECT_EQ(CosmeticShop::sort_items_by_prices("Mods", dict),
              (std::vector<std::string>{"Amy", "Cy", "Zed", "Bob", "Ann"}));
}

struct BuyCase {
    const char* what;
    // Cash before the tap; a refused purchase must leave it as it was, so cash_after then repeats
    // it.
    int cash;
    bool bought;
    int cash_after;
    const char* sound;
};

class CosmeticShopBuy : public CosmeticShopTest, public ::testing::WithParamInterface<BuyCase> {};

// The two cases lie on either side of the price check: 1499 is refused and stays 1499, while 1500
// is enough and leaves 0.
TEST_P(CosmeticShopBuy, JokerAtItsPriceOrOneShort) {
    const BuyCase& c = GetParam();
    add_sounds();
    g->CASH = c.cash;
    // Puts the starting cash on disk, so the reload at the end finds it even if a refused purchase
    // writes nothing.
    g->save_all();
    open_shop();
    tap_row("Joker");
    // The buy button acts on the chosen item, so a row tap that missed has to end the test here.
    ASSERT_EQ(page->choosen_item_name, "Joker");
    EXPECT_EQ(price_text(), "Price: $1500");
    EXPECT_EQ(buy->get_text(), "shop_buy_button");
    // Silences what the row tap started, so the sound found below belongs to the buy button.
    hush();
    tap(buy);

    EXPECT_EQ(g->CASH, c.cash_after);
    EXPECT_TRUE(playing(c.sound)) << c.sound;
    const auto& joker = g->PLAYER_SKINS_DICT["Joker"];
    EXPECT_EQ(joker["Is_Bought"], c.bought);
    EXPECT_EQ(joker["Is_Active"], false) << "a purchase never equips";
    EXPECT_EQ(g->CHOOSEN_SKIN, "Standard_Velantro");
    // One button serves both steps: once the item is owned, it offers to equip instead of to buy.
    EXPECT_EQ(buy->get_text(), c.bought ? "shop_equip_button" : "shop_buy_button");
    EXPECT_EQ(price_text(), c.bought ? "" : "Price: $1500");
    EXPECT_EQ(page->get_node<engine::TextureRect>("BuyPanel/Lock")->visible, !c.bought);
    EXPECT_EQ(page->get_node<engine::Label>("BuyPanel/DescriptionLabel")->get_text(),
              c.bought ? "player_skin_Joker_description" : "");
    // The helper answers "-" when no such milestone was recorded, so a refused purchase must leave
    // no trace.
    EXPECT_EQ(milestone("purchase"), c.bought ? "Skins Joker 1500" : "-");

    // Reads the state anew from the save: the cash taken and the item gained must both have been
    // written.
    auto next_start = reload();
    EXPECT_EQ(next_start->CASH, c.cash_after);
    EXPECT_EQ(next_start->PLAYER_SKINS_DICT["Joker"]["Is_Bought"], c.bought);
}

INSTANTIATE_TEST_SUITE_P(Cases, CosmeticShopBuy,
                         ::testing::Values(BuyCase{"one short", 1499, false, 1499, "button_click_error"},
                                           BuyCase{"exactly enough", 1500, true, 0, "button_click_success"}),
                         testsupport::CaseName{});

// The planted entry is free and already bought, so neither price nor ownership could keep it off
// the page. Its absence must come from the key being unknown.
TEST_F(CosmeticShopTest, EntriesThisBuildDoesNotKnowAreKeptButNeverShownSoldOrWorn) {
    for (const char* dict : {"PLAYER_SKINS_DICT", "PLAYER_HATS_DICT"}) {
        // A copy is edited and handed back through set, which lets one loop serve both
        // dictionaries by name.
        Json catalogue = g->get(dict);
        catalogue["Evil"] = {
            {"Price", 0}, {"Is_Bought", true}, {"Is_Active", false}, {"Icon_Path", "evil.png"}};
        g->set(dict, catalogue);
    }
    g->save_all();
    open_shop();
    for (const char* category : {"Skins", "Hats"}) {
        // The page opens on Skins, so Hats is the one that needs a tap.
        if (std::string(category) != "Skins") tap_category(category);
        const auto& keys = page->choosen_dict_keys;
        EXPECT_EQ(std::find(keys.begin(), keys.end(), "Evil"), keys.end()) << category;
        // Without this, an empty list would satisfy the check above.
        EXPECT_FALSE(keys.empty()) << category;
    }
    // Building a row for the entry would mean asking for its icon, evil.png, which would be logged
    // as missing.
    EXPECT_FALSE(logged_part("Missing resource"));
    auto next_start = reload();
    EXPECT_TRUE(next_start->PLAYER_SKINS_DICT.contains("Evil")) << "the file keeps what it does not know";
    EXPECT_EQ(next_start->CHOOSEN_SKIN, "Standard_Velantro");
}

TEST_F(CosmeticShopTest, EquippingMovesTheOneActiveEntryAndTheFigureWearsIt) {
    g->CASH = 2000;
    open_shop();
    tap_row("Joker");
    // The first tap buys, taking 1500 of the 2000, and the second equips, because the button has
    // changed its role in between.
    tap(buy);
    tap(buy);
    EXPECT_EQ(g->CHOOSEN_SKIN, "Joker");
    int active = 0;
    // Each comparison adds 0 or 1, so a total of 1 shows that the skin worn before lost its flag
    // when Joker gained it.
    for (const auto& item : g->PLAYER_SKINS_DICT.items()) active += item.value()["Is_Active"] == true;
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(buy->disabled);
    EXPECT_EQ(buy->get_text(), "shop_equiped_button");
    EXPECT_EQ(page->character()->showing_skin, "Joker");
    EXPECT_EQ(milestone("equip"), "Skins Joker");
    // The test does not save by itself, so equipping has to do it.
    EXPECT_EQ(reload()->CHOOSEN_SKIN, "Joker");
}

TEST_F(CosmeticShopTest, PreviewingASpecialSkinGreysTheModsButNone) {
    // The flags and CHOOSEN_MOD describe the same choice and have to agree: The_3D is made active,
    // None is cleared, and the name follows.
    g->PLAYER_MODS_DICT["The_3D"]["Is_Bought"] = true;
    g->PLAYER_MODS_DICT["The_3D"]["Is_Active"] = true;
    g->PLAYER_MODS_DICT["None"]["Is_Active"] = false;
    g->CHOOSEN_MOD = "The_3D";
    open_shop();
    // Shrik is neither bought nor equipped here; the preview alone is enough to restrict the mods.
    tap_row("Shrik");
    EXPECT_EQ(page->character()->showing_skin, "Shrik");
    EXPECT_EQ(page->get_node<engine::Label>("BuyPanel/DescriptionLabel")->get_text(), "shop_skins_warning");
    tap_category("Mods");

    ASSERT_EQ(list->get_item_count(), 6);
    // Row 0 is None, which leads the sorted list, and rows 1 to 5 are the real mods. None is shown
    // as selected although the details still describe The_3D.
    EXPECT_TRUE(list->is_item_selectable(0));
    EXPECT_EQ(list->get_selected(), 0);
    EXPECT_FLOAT_EQ(list->get_item_icon_modulate(0).r, 1.0f);
    for (int row = 1; row < 6; ++row) {
        EXPECT_FALSE(list->is_item_selectable(row)) << row;
        EXPECT_FLOAT_EQ(list->get_item_icon_modulate(row).g, 0.5f) << row;
    }
    EXPECT_EQ(page->choosen_item_name, "The_3D") << "the details stay those of the previewed mod";
    tap_row("Pixel_Glasses");
    EXPECT_EQ(page->choosen_item_name, "The_3D") << "a grey row cannot be chosen";
    tap_row("None");
    EXPECT_EQ(page->choosen_item_name, "None");
}

TEST_F(CosmeticShopTest, UnderASpecialSkinTheOtherCategoriesLoseTheirPlatesButKeepTheirCaptions) {
    open_shop();
    tap_row("Shrik");
    for (const char* name : {"Mods", "Hats"}) {
        auto* button = page->get_node<engine::Button>(std::string("Categories/") + name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->flat) << name << ": its plate goes";
        // Hiding the plate by fading the whole button would take the caption with it, so the alpha
        // has to stay near 1.
        EXPECT_GT(button->self_modulate.a, 0.99f) << name << ": its caption stays readable";
        EXPECT_GT(button->get_text_rect().size.x, 0.0f) << name;
    }
    // An ordinary skin must bring the plates back, so the change cannot be one-way.
    tap_row("Joker");
    for (const char* name : {"Mods", "Hats"})
        EXPECT_FALSE(page->get_node<engine::Button>(std::string("Categories/") + name)->flat) << name;
}

// The selection frame (Shop/row_selected.svg) is a ring 10 units wide with inner corners of radius 36: an
// icon whose corner reaches past that rounded edge covers the ring.
bool inside_ring(engine::Rect2 frame, engine::Vec2 p) {
    constexpr float k_ring = 10.0f, k_inner_radius = 36.0f;
    // The area inside the ring is the frame shrunk by 10 on each side; a point outside this box is
    // rejected before the corners are considered.
    const engine::Vec2 lo = frame.position + engine::Vec2{k_ring, k_ring};
    const engine::Vec2 hi = frame.position + frame.size - engine::Vec2{k_ring, k_ring};
    if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) return false;
    // Clamping gives the nearest point of the box spanned by the corner circles' centres. With a
    // frame at the origin, (12, 12) clamps to (46, 46), about 48 away and so outside, while (21,
    // 21) is about 35 away and inside. The frame must measure at least 92 each way, or the clamp's
    // bounds would cross.
    const float cx = std::clamp(p.x, lo.x + k_inner_radius, hi.x - k_inner_radius);
    const float cy = std::clamp(p.y, lo.y + k_inner_radius, hi.y - k_inner_radius);
    return std::hypot(p.x - cx, p.y - cy) <= k_inner_radius;
}

TEST_F(CosmeticShopTest, EveryIconLiesInsideItsSelectionFrame) {
    open_shop();
    for (const char* category : {"Skins", "Mods", "Hats"}) {
        tap_category(category);
        step();
        for (int row = 0; row < list->get_item_count(); ++row) {
            const engine::Rect2 frame = list->get_item_frame_rect(row);
            const engine::Rect2 icon = list->get_item_icon_rect(row);
            // An icon of no size would shrink to a single point and could pass the corner checks.
            ASSERT_GT(icon.size.x, 0.0f) << category << " row " << row;
            // The area inside the ring is convex, so four corners within it mean that the whole
            // icon is.
            for (const engine::Vec2 corner :
                 {icon.position, icon.position + engine::Vec2{icon.size.x, 0.0f},
                  icon.position + engine::Vec2{0.0f, icon.size.y}, icon.position + icon.size})
                EXPECT_TRUE(inside_ring(frame, corner))
                    << category << " row " << row << ": the icon's corner (" << corner.x << ", " << corner.y
                    << ") lies on the frame's ring";
            // Centred across, so the ring shows as much on both sides.
            EXPECT_NEAR(icon.position.x - frame.position.x,
                        frame.position.x + frame.size.x - (icon.position.x + icon.size.x), 1.0f)
                << category << " row " << row;
        }
    }
}

TEST_F(CosmeticShopTest, AnUnboughtSpecialSkinLowersTheLock) {
    open_shop();
    auto* lock = page->get_node<engine::TextureRect>("BuyPanel/Lock");
    tap_row("Joker");
    // The lock's height under an ordinary skin is the baseline. Returning to it at the end shows
    // that the 50 is not added up from one preview to the next.
    const float start = lock->get_position().y;
    tap_row("Bizantro");
    EXPECT_FLOAT_EQ(lock->get_position().y, start + 50.0f);
    tap_row("Joker");
    EXPECT_FLOAT_EQ(lock->get_position().y, start);
}

TEST_F(CosmeticShopTest, NoneIsShownAgainWhenTheOtherCategoryAlsoPreviewsNone) {
    // Makes None the worn hat, so that both categories preview an item with the same key.
    g->PLAYER_HATS_DICT["Bandanna"]["Is_Active"] = false;
    g->PLAYER_HATS_DICT["None"]["Is_Active"] = true;
    g->CHOOSEN_HAT = "None";
    open_shop();
    tap_category("Mods");
    EXPECT_EQ(page->get_node<engine::Label>("BuyPanel/NameLabel")->get_text(), "player_mod_none_name");
    // The item's key stays "None" across this switch and just the category differs. A page that
    // compared keys alone would see no change and keep the mods' details.
    tap_category("Hats");
    EXPECT_EQ(page->choosen_dict_type, "Hats");
    EXPECT_EQ(page->get_node<engine::Button>("Categories/Hats")->disabled, true);
    EXPECT_EQ(buy->get_text(), "shop_equiped_button");
}

TEST_F(CosmeticShopTest, TheFigureBobsTwentyPixelsOverTwoAndAHalfSeconds) {
    open_shop();
    // The figure's lower point is half the 1080 screen height, 540, and its upper point is 520.
    const float rest = 0.5f * 1080.0f;
    EXPECT_NEAR(page->character()->position.y, rest - 20.0f, 0.5f);
    // At 60 frames a second, 150 frames make 2.5 seconds, one leg of the bob; the next 150 bring
    // the figure back up.
    step(150);
    EXPECT_NEAR(page->character()->position.y, rest, 1.0f);
    step(150);
    EXPECT_NEAR(page->character()->position.y, rest - 20.0f, 1.0f);
}

TEST_F(CosmeticShopTest, PageSwitchesOnlyTowardsThePageNotShown) {
    open_shop();
    auto* bonuses = shop->get_node<engine::Control>("BonusesShop");
    EXPECT_FLOAT_EQ(bonuses->get_position().x, 1920.0f);
    // Asking for the page already shown must move nothing; the 40 frames give a mistaken slide
    // time to show. The argument is "Cosmetics", while the stored value is "Cosmetic".
    shop->change_shop("Cosmetics");
    step(40);
    EXPECT_FLOAT_EQ(bonuses->get_position().x, 1920.0f);
    EXPECT_EQ(g->CURRENT_SHOP, "Cosmetic");
    tap(shop->get_node<engine::Control>("BonusesTab"));
    step(40);
    // Both pages move one screen width to the left: the bonuses from 1920 to 0, the cosmetics from
    // 0 to -1920.
    EXPECT_FLOAT_EQ(bonuses->get_position().x, 0.0f);
    EXPECT_FLOAT_EQ(page->get_position().x, -1920.0f);
    EXPECT_EQ(g->CURRENT_SHOP, "Bonuses");
    EXPECT_TRUE(shop->get_node<engine::Button>("BonusesTab")->disabled);
    EXPECT_FALSE(shop->get_node<engine::Button>("CosmeticsTab")->disabled);
}

TEST_F(CosmeticShopTest, TheWayBackSavesEvenWithNothingBought) {
    open_shop();
    int left = 0;
    shop->move_to_menu.connect(shop, [&left] { ++left; });
    // Changed in memory without saving, so the reload can find it just because the back button
    // wrote the state.
    g->CURRENT_SHOP = "Bonuses";
    tap(shop->get_node<engine::Control>("BackButton"));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(reload()->CURRENT_SHOP, "Bonuses");
}

struct CashCase {
    const char* what;
    int cash;
    // Wider than the cash itself, so a sum beyond INT_MAX can be held before it is limited.
    long long change;
    int expected;
};

class ShopCash : public CosmeticShopTest, public ::testing::WithParamInterface<CashCase> {};

// INT_MAX - 10 plus 450 would pass the top by 440 and stops at INT_MAX; 10 minus 450 would be -440
// and stops at 0.
TEST_P(ShopCash, StaysWithinZeroAndTheCashTypesRange) {
    const CashCase& c = GetParam();
    open_shop();
    int updates = 0;
    shop->cash_updated.connect(shop, [&updates] { ++updates; });
    // Set behind the shop's back after opening, so the label can show the right sum just through
    // update_cash.
    g->CASH = c.cash;
    shop->update_cash(c.change);
    EXPECT_EQ(g->CASH, c.expected);
    // One change gives one signal, also when the amount was cut to fit the range.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(shop->get_node<engine::Label>("CashLabel")->get_text(), "$" + std::to_string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopCash,
                         ::testing::Values(CashCase{"reward", 100, 450, 550},
                                           CashCase{"payment", 1500, -1500, 0},
                                           CashCase{"reward near the top", INT_MAX - 10, 450, INT_MAX},
                                           CashCase{"payment past zero", 10, -450, 0}),
                         testsupport::CaseName{});

}  // namespace
