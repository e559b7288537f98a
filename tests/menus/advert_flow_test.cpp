// Rewarded adverts in the whole menu with the desktop's own simulated network and its house advert: a
// cancelled load, the wait ending on another screen, the watch buttons before and after the first game, and
// the house advert read, closed by keys and shown in the language in use.

#include <cmath>
#include <functional>

#include "engine/core/animation_player.hpp"
#include "engine/core/input_event.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_source.hpp"
#include "engine/ui/texture_rect.hpp"
#include "menus/main_menu_buttons.hpp"
#include "menus/panels.hpp"
#include "menus/reward_panel.hpp"
#include "menus/watch_ad_button.hpp"
#include "support/case_names.hpp"
#include "support/menu_test_support.hpp"

namespace menutest {
namespace {

using engine::Vec2;

// Drives the whole menu frame by frame, through presses, touches and keys, to check how rewarded
// adverts behave around the reward panel. The shared fixture opens the menu, puts that panel on a
// clock the test moves by hand, and walks from the shop to the offer and on to the house advert.
// Settings on g are made before open(), and the advert's own screen is examined after watch() has
// brought it up. Parameterised fixtures built on it vary the screen where a wait ends, the watch
// button and the closing keys.
constexpr std::int64_t k_now = 1'800'000'000;
constexpr int k_advert_frames = 5 * 60;  // a rewarded house advert pays after five seconds

class HouseAdverts : public MenuTree {
  protected:
    // The watch buttons stay hidden and disabled until a first game has been played, so the flag
    // is set up front; the test of the time before it puts the flag back to false ahead of open().
    HouseAdverts() : MenuTree(MenuAds::House) { g->FIRST_GAME_PLAYED = true; }

    // The clock is replaced after open_menu(), because reward() finds the panel through the open
    // menu. The lambda reads the clock member at each call, so a later change to it reaches the
    // panel.
    void open() {
        open_menu();
        reward().now = [this] { return clock; };
    }
    quorvel::RewardPanel& reward() {
        return *dynamic_cast<quorvel::RewardPanel*>(menu().panels()->get_panel("Reward"));
    }
    /// The path of a node from the scene's root, as a script's "press" line names it.
    std::string path_of(const engine::Node* node) {
        std::string path;
        // Climbs from the node and puts each parent's name in front, leaving out the current scene
        // itself: a CloseButton directly under Reward gives Reward/CloseButton. A null node gives
        // an empty path.
        for (; node && node != tree.current_scene(); node = node->get_parent())
            path = node->get_name() + (path.empty() ? "" : "/" + path);
        return path;
    }
    // ExitButton does different work by case: in "description" it asks for the advert, in
    // "loading" it stops the load, and in "try_later" it puts the panel away. Check current_case
    // before pressing it.
    void press_on_reward(const char* name) { press(path_of(reward().find_child(name))); }
    // Press and release go in with a step after each, so the menu handles them separately, as with
    // a real key stroke.
    void key(const std::string& name) {
        tree.push_input(std::make_unique<engine::InputEventKey>(name, true));
        step();
        tree.push_input(std::make_unique<engine::InputEventKey>(name, false));
        step();
    }
    /// From the main menu to the shop, then the top bar's watch button: the reward panel's offer.
    void open_offer_in_shop() {
        press("ShopButton");
        step(60);
        press("Shop/WatchAdButton");
        step(60);
    }
    /// Asks for the advert on the open offer and waits until it covers the screen.
    bool watch() {
        press_on_reward("ExitButton");
        // False when the advert is not up within 240 frames, four seconds at 60 frames a second.
        return step_until([this] { return house->is_showing(); }, 240);
    }
    // Null when the node found is not a label. It reads the advert's own screen, so call it after
    // watch().
    engine::Label* advert_label(const char* name) {
        return dynamic_cast<engine::Label*>(house->screen()->find_child(name));
    }

    // Moves only when a test adds to it. Stepping frames leaves it alone, so a wait of many
    // minutes can end within a short test.
    std::int64_t clock = k_now;
};

TEST_F(HouseAdverts, ACancelledLoadLeavesTheNextWatchWorking) {
    open();
    open_offer_in_shop();
    ASSERT_EQ(reward().current_case, "description");
    press_on_reward("ExitButton");
    // A quarter of a second: enough for the panel to reach "loading", too short for the simulated
    // advert to arrive.
    step(15);
    ASSERT_EQ(reward().current_case, "loading");
    press_on_reward("ExitButton");  // stop loading: the panel closes
    step(90);                       // the advert asked for arrives meanwhile and is not shown
    EXPECT_FALSE(house->is_showing());
    EXPECT_FALSE(reward().is_showed);

    // The late advert must not be reported either. After the second watch the list holds exactly
    // one entry, which shows again that the cancelled load added none.
    EXPECT_TRUE(milestones("ad_shown").empty());

    press("Shop/WatchAdButton");
    step(60);
    EXPECT_TRUE(watch()) << "the second watch gets its advert";
    EXPECT_EQ(milestones("ad_shown"), std::vector<std::string>{"rewarded"});
    // Ten frames beyond the 300 that earn the reward, so closing is allowed by then.
    step(k_advert_frames + 10);
    EXPECT_TRUE(house->close_if_allowed());
    step(5);
    EXPECT_EQ(reward().current_case, "success");
}

// The player waits out the limit after opening and closing the offer from the shop, then is somewhere else
// when the wait ends.
struct WaitEndCase {
    const char* name;
    std::vector<const char*> go;  // presses that take the player there from the shop
    // The name on_screen() gives, which for the shop is CosmeticShop although its node is called
    // Shop.
    const char* on_screen;
    // True when the offer shows itself again as the wait ends; it also decides whether the test
    // has a panel to close afterwards.
    bool slides_in;
};

class WaitEnds : public HouseAdverts, public ::testing::WithParamInterface<WaitEndCase> {};

TEST_P(WaitEnds, TheOfferComesBackOnlyOverAScreenItBelongsTo) {
    const WaitEndCase& c = GetParam();
    g->WATCHED_ADS_Q = 2;
    // With two adverts counted and the last one 1491 seconds ago, the limit still holds. The 20
    // seconds added later make 1511, and the wait is over.
    g->LAST_AD_TIME = k_now - 1491;
    open();
    open_offer_in_shop();
    ASSERT_EQ(reward().current_case, "try_later");
    press_on_reward("ExitButton");
    step(60);
    for (const char* name : c.go) {
        press(name);
        step(60);
    }
    ASSERT_EQ(on_screen(), c.on_screen);
    // Taken before the wait ends, so that a shop shifted by the returning offer shows up in the
    // comparison below.
    const float shop_y = scene().screen("Shop")->get_global_position().y;

    clock += 20;
    step(60);
    EXPECT_EQ(reward().is_showed, c.slides_in);
    // The offer is ready again even where it does not slide in: over the notes the panel stays
    // hidden but has left "try_later".
    EXPECT_EQ(reward().current_case, "description");
    EXPECT_FALSE(reward().are_reward_blocked);
    EXPECT_EQ(g->WATCHED_ADS_Q, 0) << "the count starts again";
    if (c.slides_in) {
        EXPECT_NEAR(reward().get_global_position().y, reward().centre_position().y, 1.0f);
        press_on_reward("CloseButton");
        step(60);
    }
    EXPECT_EQ(on_screen(), c.on_screen) << "the player is back where the offer found them";
    EXPECT_NEAR(scene().screen("Shop")->get_global_position().y, shop_y, 1.0f)
        << "the shop stays where it was";
    if (std::string(c.on_screen) == "MainMenu") {
        EXPECT_TRUE(menu().buttons()->is_showed);
    }
    // Panels open as before, from the main menu.
    if (std::string(c.on_screen) == "Notes") {
        // SettingsButton is pressed from the main menu, so the notes have to be left first. The
        // case that ends in the shop skips this check.
        press("Notes/MenuButton");
        step(60);
    }
    if (std::string(c.on_screen) != "CosmeticShop") {
        press("SettingsButton");
        step(30);
        EXPECT_TRUE(menu().panels()->is_panel_showed("Settings"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Where, WaitEnds,
    ::testing::Values(WaitEndCase{"OnTheMainMenu", {"Shop/BackButton"}, "MainMenu", true},
                      WaitEndCase{"OnTheNotes", {"Shop/BackButton", "NotesButton"}, "Notes", false},
                      WaitEndCase{"InTheShop", {}, "CosmeticShop", true}),
    testsupport::CaseName{});

// The three watch buttons: the shop's top bar, the cosmetic buy panel and the bonus page.
struct WatchButtonCase {
    const char* name;
    const char* path;
    // Set when the button sits on the page behind BonusesTab, which go_to_page() must then open.
    bool bonus_page;
};

class WatchButtons : public HouseAdverts, public ::testing::WithParamInterface<WatchButtonCase> {
  protected:
    quorvel::WatchAdButton& button() {
        return *tree.current_scene()->get_node<quorvel::WatchAdButton>(GetParam().path);
    }
    void go_to_page() {
        press("ShopButton");
        step(60);
        if (GetParam().bonus_page) {
            press("BonusesTab");
            step(60);
        }
    }
};

TEST_P(WatchButtons, BeforeTheFirstGameTheyCanBeNeitherSeenNorPressed) {
    g->FIRST_GAME_PLAYED = false;
    open();
    go_to_page();
    EXPECT_FLOAT_EQ(button().modulate.a, 0.0f);
    EXPECT_TRUE(button().disabled);
    // A raw touch in the middle of the button's rectangle, because find_press_point() is expected
    // to give no point for it. Zero alpha hides the button without taking away its rectangle.
    const Vec2 at = button().get_global_rect().center();
    touch(true, at);
    step();
    touch(false, at);
    step(30);
    EXPECT_FALSE(reward().is_showed);
    EXPECT_FALSE(engine::find_press_point(tree, GetParam().path).has_value());
}

TEST_P(WatchButtons, AfterItAPressShrinksTheButtonAndTheReleaseOpensTheOffer) {
    open();
    go_to_page();
    auto* attention = button().get_node<engine::AnimationPlayer>("AnimationPlayer");
    ASSERT_TRUE(attention);
    EXPECT_FLOAT_EQ(button().modulate.a, 1.0f);
    EXPECT_TRUE(attention->is_playing());
    EXPECT_EQ(attention->current_animation(), quorvel::WatchAdButton::k_attention);
    // Found once, before the button shrinks, and used for both the touch and the release.
    const std::optional<Vec2> at = engine::find_press_point(tree, GetParam().path);
    ASSERT_TRUE(at);
    touch(true, *at);
    step();
    EXPECT_FLOAT_EQ(button().rect_scale.x, 0.9f);
    EXPECT_FALSE(attention->is_playing()) << "the attention animation waits while the button is held";
    touch(false, *at);
    step();
    // One frame after the release the scale must lie between 0.95 and 1.05, so the held value of
    // 0.9 would fail.
    EXPECT_NEAR(button().rect_scale.x, 1.0f, 0.05f);
    EXPECT_TRUE(attention->is_playing());
    step(30);
    EXPECT_TRUE(reward().is_showed);
}

INSTANTIATE_TEST_SUITE_P(
    Each, WatchButtons,
    ::testing::Values(WatchButtonCase{"TopBar", "Shop/WatchAdButton", false},
                      WatchButtonCase{"BuyPanel", "Shop/CosmeticShop/BuyPanel/WatchAdButton", false},
                      WatchButtonCase{"BonusPage", "Shop/BonusesShop/Description/WatchAdButton", true}),
    testsupport::CaseName{});

// WCAG's contrast ratio of two colours (their relative luminances), 1 to 21.
double contrast(engine::Color a, engine::Color b) {
    // Turns an sRGB channel into linear light: a straight line near black, a power curve above it.
    auto channel = [](float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    auto luminance = [&](engine::Color c) {
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // The larger luminance goes on top, so the order of the colours does not matter. White on
    // black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(HouseAdverts, ItsTextsStandOutOnTheCard) {
    open();
    open_offer_in_shop();
    ASSERT_TRUE(watch());
    step(30);
    const auto* card = dynamic_cast<engine::ColorRect*>(house->screen()->find_child("Card"));
    ASSERT_TRUE(card);
    for (const char* name : {"Title", "Body", "Countdown"}) {
        engine::Label* label = advert_label(name);
        ASSERT_TRUE(label) << name;
        // 4.5 is WCAG's AA minimum for text of normal size.
        EXPECT_GE(contrast(label->get_color("font_color"), card->color), 4.5) << name;
    }
    EXPECT_FALSE(advert_label("Countdown")->get_text().empty()) << "the countdown runs";
}

// A keyboard or pad player closes the house advert once it may be closed; until then the same keys leave it
// playing.
struct AdvertKeysCase {
    const char* name;
    // Pressed in this order, each as a full stroke; Tab followed by Return moves the focus first
    // and then activates.
    std::vector<const char*> keys;
};

class AdvertKeys : public HouseAdverts, public ::testing::WithParamInterface<AdvertKeysCase> {};

TEST_P(AdvertKeys, CloseTheAdvertOnceItsTimeIsUp) {
    open();
    open_offer_in_shop();
    ASSERT_TRUE(watch());
    // The advert has only just appeared, so these strokes come well before the five seconds are up
    // and must change nothing.
    for (const char* k : GetParam().keys) key(k);
    EXPECT_TRUE(house->is_showing()) << "the advert plays its five seconds";
    // The strokes above already used some frames, so 300 more pass the five seconds.
    step(k_advert_frames);
    for (const char* k : GetParam().keys) key(k);
    EXPECT_FALSE(house->is_showing());
    step(5);
    EXPECT_EQ(reward().current_case, "success") << "watched to the end, it pays";
    EXPECT_TRUE(reward().is_showed);
}

INSTANTIATE_TEST_SUITE_P(Keys, AdvertKeys,
                         ::testing::Values(AdvertKeysCase{"Escape", {"Escape"}},
                                           AdvertKeysCase{"PadB", {"Pad B"}},
                                           AdvertKeysCase{"Enter", {"Return"}},
                                           AdvertKeysCase{"TabThenEnter", {"Tab", "Return"}},
                                           AdvertKeysCase{"PadA", {"Pad A"}}),
                         testsupport::CaseName{});

TEST_F(HouseAdverts, TheFocusRestsOnTheCloseButtonAndNothingUnderTheAdvert) {
    open();
    open_offer_in_shop();
    ASSERT_TRUE(watch());
    step(k_advert_frames);
    key("Tab");
    auto* nav = scene().get_node<engine::FocusNavigator>("FocusNavigator");
    ASSERT_TRUE(nav && nav->focused_control());
    EXPECT_EQ(nav->focused_control()->get_name(), "CloseButton");
    // The reward panel underneath has a CloseButton too, so the name alone would not prove that
    // the focus is inside the advert.
    EXPECT_TRUE(house->screen()->is_ancestor_of(nav->focused_control()));
}

TEST_F(HouseAdverts, ItsTextsFollowALanguageChosenAfterTheStart) {
    open();
    auto& texts = engine::Translations::get();
    // The Russian texts are loaded after the menu is open, so the advert cannot rely on a language
    // fixed at the start.
    for (const char* area : {"menus", "gui", "ads"})
        texts.load_po_file("ru", std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/" + area + ".ru.po");
    texts.set_locale("ru");
    open_offer_in_shop();
    ASSERT_TRUE(watch());
    step(30);
    EXPECT_EQ(advert_label("Title")->get_shown_text(), engine::tr("ad_house_title"));
    // Comparing with tr() alone would also pass if the title had stayed in English; this line
    // rules that out.
    EXPECT_NE(advert_label("Title")->get_shown_text(), "Velantro's Gym of the Cosmos");
    EXPECT_EQ(advert_label("Body")->get_shown_text(), engine::tr("ad_house_body"));
    const std::string countdown = advert_label("Countdown")->get_shown_text();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // What follows the prefix is left unchecked.
    EXPECT_EQ(countdown.rfind(engine::tr("ad_house_reward"), 0), 0u) << countdown;
    auto* close = dynamic_cast<engine::Button*>(house->screen()->find_child("CloseButton"));
    ASSERT_TRUE(close);
    EXPECT_EQ(engine::shown_text(close->get_text()), engine::tr("ad_house_close"));
}

}  // namespace
}  // namespace menutest
