// The menu scene laid out in the logical frame at 4:3, 16:9, 20:9 and 21:9: every panel of the main menu's
// layer (and the run's leaderboard) comes to rest inside the frame, clear of the top row, and leaves it whole
// when hidden; on every screen and panel each drawn text (measured with the real font) lies inside its own
// box and its plate, and no two visible controls or texts cover one another, in both languages.

#include <functional>

#include "engine/services/local_board.hpp"
#include "engine/services/sqlite_score_store.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/label.hpp"
#include "hud/quick_settings_panel_base.hpp"
#include "menus/bonuses_shop.hpp"
#include "menus/cosmetic_shop.hpp"
#include "menus/leaderboard_panel.hpp"
#include "menus/main_menu_buttons.hpp"
#include "menus/mode_chooser.hpp"
#include "menus/panels.hpp"
#include "menus/rate_us.hpp"
#include "menus/sliding_panel.hpp"
#include "scenes/leaderboard_panel_builder.hpp"
#include "support/case_names.hpp"
#include "support/layout_audit.hpp"
#include "support/menu_test_support.hpp"

namespace menutest {
namespace {

struct FrameCase {
    const char* name;
    float width;
    const char* language;
};

class MenuFrame : public MenuTree, public ::testing::WithParamInterface<FrameCase> {
  protected:
    void SetUp() override {
        frame = {{0.0f, 0.0f}, {GetParam().width, engine::k_frame_height}};
        engine::Viewport::get().set_size(frame.size);
        g->SCREEN_SIZE = frame.size;
        // The real texts: a key shown instead of its text would make a button as wide as the key.
        const std::string language = GetParam().language;
        auto& texts = engine::Translations::get();
        for (const char* area :
             {"shop", "settings", "panels", "menus", "gui", "leaderboard", "missions", "notes", "ads"})
            texts.load_po_file(
                language, std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/" + area + "." + language + ".po");
        texts.set_locale(language);
        g->LANGUAGE = language;
    }
    void TearDown() override { engine::Viewport::get().set_size({1920.0f, 1080.0f}); }

    /// Lays the containers out as drawing a frame would, parents first.
    static void arrange(engine::Node* node) {
        if (auto* box = dynamic_cast<engine::Container*>(node)) box->arrange();
        for (const auto& child : node->get_children()) arrange(child.get());
    }
    bool inside(const engine::Rect2& r) const {
        const float slack = 1.0f;
        return r.position.x >= -slack && r.position.y >= -slack && r.end().x <= frame.end().x + slack &&
               r.end().y <= frame.end().y + slack;
    }
    /// Paths of the visible controls at or below `node` that leave the frame.
    void collect_outside(engine::Node* node, std::vector<std::string>& out) const {
        auto* c = dynamic_cast<engine::Control*>(node);
        if (c && !c->is_visible()) return;
        if (c && !inside(c->get_global_rect())) out.push_back(c->get_path());
        for (const auto& child : node->get_children()) collect_outside(child.get(), out);
    }

    using Pieces = std::vector<std::pair<std::string, engine::Rect2>>;
    /// Every piece lies inside the frame and no two cover each other.
    void expect_apart_inside(const Pieces& pieces) const {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(inside(pieces[i].second)) << GetParam().name << ": " << pieces[i].first;
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(pieces[i].second.intersects(pieces[j].second))
                    << GetParam().name << ": " << pieces[i].first << " covers " << pieces[j].first;
        }
    }

    /// Fails once per fault the audit finds below `roots` with everything inside `plate`.
    void expect_tidy(const char* screen, const std::vector<engine::Node*>& roots, const engine::Rect2& plate,
                     const testsupport::LayoutAudit& audit) {
        for (engine::Node* root : roots) {
            ASSERT_NE(root, nullptr) << screen;
            arrange(root);
        }
        for (const auto& fault : audit.faults(roots, plate, frame))
            ADD_FAILURE() << GetParam().name << " " << screen << ": " << fault;
    }
    /// A node of the menu scene by path.
    engine::Node* at(const std::string& path) {
        engine::Node* node = scene().get_node_or_null(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    engine::Rect2 rect_of(const std::string& path) {
        auto* c = dynamic_cast<engine::Control*>(at(path));
        return c ? c->get_global_rect() : engine::Rect2{};
    }

    engine::Rect2 frame;
};

TEST_P(MenuFrame, EveryPanelRestsInsideTheFrameAndLeavesItWhenHidden) {
    open_menu();
    quorvel::Panels* panels = menu().panels();
    ASSERT_NE(panels, nullptr);
    panels->add(build_leaderboard_panel());
    step();
    int checked = 0;
    for (const auto& child : panels->get_children()) {
        auto* panel = dynamic_cast<quorvel::QuickSettingsPanelBase*>(child.get());
        auto* control = dynamic_cast<engine::Control*>(child.get());
        if (!panel || !control) continue;
        ++checked;
        panel->showing();
        step(40);
        arrange(control);
        std::vector<std::string> outside;
        collect_outside(control, outside);
        for (const auto& path : outside)
            ADD_FAILURE() << GetParam().name << ": " << path << " leaves the frame";
        const engine::Rect2 r = control->get_global_rect();
        // A panel that comes to the centre comes to the frame's centre, not a 1920-wide one's.
        EXPECT_NEAR(r.position.x + r.size.x * 0.5f, frame.size.x * 0.5f, 1.0f) << child->get_name();
        // The settings and statistics buttons toggle their panels: no menu panel covers the top row.
        if (dynamic_cast<quorvel::SlidingPanel*>(child.get()) || child->get_name() == "Logs") {
            for (const char* name :
                 {"SettingsButton", "StatisticsButton", "PolicyButton", "CustomFlexButton", "ExitButton"}) {
                auto* button = menu().get_node<engine::Control>(std::string("TopRow/") + name);
                ASSERT_NE(button, nullptr) << name;
                EXPECT_FALSE(r.intersects(button->get_global_rect()))
                    << GetParam().name << ": " << child->get_name() << " covers " << name;
            }
        }
        panel->hiding();
        step(40);
        const engine::Rect2 gone = control->get_global_rect();
        EXPECT_TRUE(!control->is_visible() || gone.end().y <= 0.5f || gone.position.y >= frame.end().y - 0.5f)
            << GetParam().name << ": " << child->get_name() << " still shows when hidden";
    }
    EXPECT_GE(checked, 10);
}

TEST_P(MenuFrame, TheMainMenusPiecesStayInsideTheFrameAndClearOfEachOther) {
    open_menu();
    step(30);
    arrange(&menu());
    Pieces pieces;
    auto add = [&](const char* path) {
        auto* c = menu().get_node<engine::Control>(path);
        ASSERT_NE(c, nullptr) << path;
        if (c->is_visible()) pieces.emplace_back(path, c->get_global_rect());
    };
    // The title keeps its text inside its box, shrinking it when the box is narrow.
    auto* title = menu().get_node<engine::Label>("Buttons/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->shrink_to_fit);
    add("Buttons/Title");
    for (const char* name : {"StartButton", "NotesButton", "ShopButton", "MissionsButton"})
        add((std::string("Buttons/MainButtonsContainer/") + name).c_str());
    add("Buttons/Level_Cash");
    for (const char* name :
         {"SettingsButton", "StatisticsButton", "PolicyButton", "CustomFlexButton", "ExitButton", "Version"})
        add((std::string("TopRow/") + name).c_str());
    ASSERT_GE(pieces.size(), 11u);
    expect_apart_inside(pieces);
}

TEST_P(MenuFrame, TheShopsPiecesStayInsideItsScreenAndClearOfEachOther) {
    open_menu();
    auto* shop = dynamic_cast<engine::Control*>(scene().find_child("Shop", false));
    ASSERT_NE(shop, nullptr);
    arrange(shop);
    // The shop waits below the view: its pieces are measured from its own corner.
    const engine::Vec2 origin = shop->get_global_position();
    auto rect_of = [&](const char* path) {
        auto* c = shop->get_node<engine::Control>(path);
        EXPECT_NE(c, nullptr) << path;
        engine::Rect2 r = c ? c->get_global_rect() : engine::Rect2{};
        r.position = r.position - origin;
        return std::pair<std::string, engine::Rect2>{path, r};
    };
    expect_apart_inside(
        {rect_of("BackButton"), rect_of("CosmeticsTab"), rect_of("BonusesTab"), rect_of("CashPlate")});
    expect_apart_inside({rect_of("CosmeticShop/ListPlate"), rect_of("CosmeticShop/Categories/Skins"),
                         rect_of("CosmeticShop/Categories/Mods"), rect_of("CosmeticShop/Categories/Hats"),
                         rect_of("CosmeticShop/BuyPanel")});
    // The bonus page waits beside the cosmetic one: measured from its own corner too.
    auto* bonuses = shop->get_node<engine::Control>("BonusesShop");
    ASSERT_NE(bonuses, nullptr);
    const engine::Vec2 page_shift = bonuses->get_global_position() - origin;
    Pieces page;
    for (const char* path : {"BonusesShop/Rows/X2", "BonusesShop/Rows/Shield", "BonusesShop/Rows/Magnet",
                             "BonusesShop/Description"}) {
        auto piece = rect_of(path);
        piece.second.position = piece.second.position - page_shift;
        page.push_back(piece);
    }
    expect_apart_inside(page);
}

// The shop pages' advert buttons sit on their side panels' corners, partly outside them.
const std::vector<testsupport::MeantOutside> k_corner_buttons = {
    {"BuyPanel/WatchAdButton", "a badge on the buy panel's corner"},
    {"Description/WatchAdButton", "a badge on the bonus panel's corner"}};

// A screen of the menu as the player reaches it, the nodes it is made of and the plate they stay on.
struct MenuScreen {
    const char* name;
    std::function<void()> open;
    std::vector<std::string> roots;
    std::string plate;  // empty: the frame
};

TEST_P(MenuFrame, OnEveryScreenTextsStayInTheirBoxesAndNothingCoversAnything) {
    // Presses `name` and waits until the screen `shown` has come to rest.
    auto reach = [this](const char* name, const char* shown) {
        press(name);
        ASSERT_TRUE(step_until([&] { return on_screen() == shown; })) << shown;
        step(40);
    };
    auto tap = [reach](const char* name, const char* shown) {
        return [reach, name, shown] { reach(name, shown); };
    };
    auto panel = [this](const char* name) {
        return [this, name] {
            auto* p =
                dynamic_cast<quorvel::QuickSettingsPanelBase*>(at(std::string("MainMenu/Panels/") + name));
            ASSERT_NE(p, nullptr) << name;
            p->showing();
            step(40);
        };
    };
    auto card = [this, reach](const char* mode, bool every_mode_open) {
        return [this, reach, mode, every_mode_open] {
            g->OPENED_GAMEMODES = quorvel::GlobalState::Json::array();
            if (every_mode_open) g->OPENED_GAMEMODES = {"CHILL", "GOLDEN", "EVENTS"};
            reach("StartButton", "FlexModes");
            scene().mode_chooser()->open_card(mode);
            step(40);
        };
    };
    const std::vector<MenuScreen> screens = {
        {"main menu", [] {}, {"MainMenu/Buttons", "MainMenu/TopRow"}, ""},
        {"mode chooser", tap("StartButton", "FlexModes"), {"FlexModes"}, ""},
        // The cards' bodies are rich texts: a locked mode's notice, then each open mode's rules.
        {"locked mode's card", card("EVENTS", false), {"FlexModes/InfoCard"}, "FlexModes/InfoCard"},
        {"STORY card", card("STORY", true), {"FlexModes/InfoCard"}, "FlexModes/InfoCard"},
        {"CHILL card", card("CHILL", true), {"FlexModes/InfoCard"}, "FlexModes/InfoCard"},
        {"GOLDEN card", card("GOLDEN", true), {"FlexModes/InfoCard"}, "FlexModes/InfoCard"},
        {"EVENTS card", card("EVENTS", true), {"FlexModes/InfoCard"}, "FlexModes/InfoCard"},
        {"cosmetic shop", tap("ShopButton", "CosmeticShop"), {"Shop"}, ""},
        {"buy panel",
         tap("ShopButton", "CosmeticShop"),
         {"Shop/CosmeticShop/BuyPanel"},
         "Shop/CosmeticShop/BuyPanel"},
        {"bonus shop",
         [reach] {
             reach("ShopButton", "CosmeticShop");
             reach("BonusesTab", "BonusesShop");
         },
         {"Shop"},
         ""},
        {"notes", tap("NotesButton", "Notes"), {"Notes"}, ""},
        {"missions", tap("MissionsButton", "Missions"), {"Missions"}, ""},
        {"settings", panel("Settings"), {"MainMenu/Panels/Settings"}, "MainMenu/Panels/Settings"},
        {"statistics", panel("Statistics"), {"MainMenu/Panels/Statistics"}, "MainMenu/Panels/Statistics"},
        {"policy", panel("Policy"), {"MainMenu/Panels/Policy"}, "MainMenu/Panels/Policy"},
        {"rate us", panel("RateUs"), {"MainMenu/Panels/RateUs"}, "MainMenu/Panels/RateUs"},
        {"custom game", panel("CustomFlex"), {"MainMenu/Panels/CustomFlex"}, "MainMenu/Panels/CustomFlex"},
        {"language", panel("Language"), {"MainMenu/Panels/Language"}, "MainMenu/Panels/Language"},
        {"reset save", panel("ResetSave"), {"MainMenu/Panels/ResetSave"}, "MainMenu/Panels/ResetSave"},
        {"logs", panel("Logs"), {"MainMenu/Panels/Logs"}, "MainMenu/Panels/Logs"},
        {"exit notice",
         [this] {
             scene().notification(engine::Notification::GoBackRequest);
             step(20);
         },
         {"MainMenu/Buttons", "MainMenu/TopRow", "ExitNotify"},
         ""},
        {"exit notice's plate",
         [this] {
             scene().notification(engine::Notification::GoBackRequest);
             step(20);
         },
         {"ExitNotify"},
         "ExitNotify/Frame/Plate"},
    };
    const testsupport::LayoutAudit audit({}, k_corner_buttons);
    for (const MenuScreen& screen : screens) {
        SCOPED_TRACE(screen.name);
        open_menu();
        step(60);  // the black screen fades out before anything takes a tap
        screen.open();
        std::vector<engine::Node*> roots;
        for (const auto& path : screen.roots) roots.push_back(at(path));
        expect_tidy(screen.name, roots, screen.plate.empty() ? frame : rect_of(screen.plate), audit);
    }
}

TEST_P(MenuFrame, EveryCosmeticEntryFitsTheBuyPanelAndTheShop) {
    open_menu();
    step(60);
    press("ShopButton");
    ASSERT_TRUE(step_until([&] { return on_screen() == "CosmeticShop"; }));
    auto* page = scene().get_node<quorvel::CosmeticShop>("Shop/CosmeticShop");
    ASSERT_NE(page, nullptr);
    const testsupport::LayoutAudit audit({}, k_corner_buttons);
    for (const char* type : {"Skins", "Mods", "Hats"}) {
        page->choose_item_type(type);
        const int count = static_cast<int>(page->choosen_dict_keys.size());
        ASSERT_GT(count, 1) << type;
        for (int row = 0; row < count; ++row) {
            page->show_item(row);
            step(60);  // the name is revealed letter by letter
            const std::string what = std::string(type) + " " + page->choosen_item_name;
            expect_tidy(what.c_str(), {at("Shop/CosmeticShop/BuyPanel")},
                        rect_of("Shop/CosmeticShop/BuyPanel"), audit);
            expect_tidy(what.c_str(), {at("Shop")}, frame, audit);
        }
    }
}

TEST_P(MenuFrame, EveryBonusDescriptionFitsItsPanel) {
    open_menu();
    step(60);
    press("ShopButton");
    ASSERT_TRUE(step_until([&] { return on_screen() == "CosmeticShop"; }));
    step(40);
    press("BonusesTab");
    ASSERT_TRUE(step_until([&] { return on_screen() == "BonusesShop"; }));
    auto* page = scene().get_node<quorvel::BonusesShop>("Shop/BonusesShop");
    ASSERT_NE(page, nullptr);
    const testsupport::LayoutAudit audit({}, k_corner_buttons);
    for (const char* bonus : {"X2", "Shield", "Magnet"}) {
        page->show_description(bonus);
        step(120);  // the description is revealed letter by letter
        expect_tidy(bonus, {at("Shop")}, frame, audit);
        expect_tidy(bonus, {at("Shop/BonusesShop/Description")}, rect_of("Shop/BonusesShop/Description"),
                    audit);
    }
}

// Back from the notes with enough games played the offer to rate the game slides in: it comes to rest in the
// middle of the frame, not where the menu still was while it slid back.
TEST_P(MenuFrame, TheRateUsOfferRestsInTheMiddleAfterTheWayBackFromTheNotes) {
    g->TOTAL_GAMES = 10;
    open_menu();
    step(60);
    auto* rate = dynamic_cast<quorvel::RateUs*>(at("MainMenu/Panels/RateUs"));
    ASSERT_NE(rate, nullptr);
    rate->store_url = "https://store.example/quorvel";
    press("NotesButton");
    ASSERT_TRUE(step_until([&] { return on_screen() == "Notes"; }));
    step(40);
    press("Notes/MenuButton");
    ASSERT_TRUE(step_until([&] { return rate->panel_is_showed(); }));
    step(120);
    const engine::Rect2 plate = rect_of("MainMenu/Panels/RateUs");
    EXPECT_NEAR(plate.position.x + plate.size.x * 0.5f, frame.size.x * 0.5f, 1.0f) << GetParam().name;
    EXPECT_NEAR(plate.position.y + plate.size.y * 0.5f, frame.size.y * 0.5f, 1.0f) << GetParam().name;
}

TEST_P(MenuFrame, TheLeaderboardKeepsTheWidestNameClearOfTheLongestScore) {
    {
        std::string error;
        auto store = engine::SqliteScoreStore::open(dir + "/leaderboard.sqlite", error);
        ASSERT_TRUE(store) << error;
        store->post("main", std::string(20, 'W') + "37", 1000000000);
        std::string wide;
        for (int i = 0; i < 20; ++i) wide += "Ж";
        store->post("main", wide + "12", 999999999);
    }
    tree.add_autoload(std::make_unique<engine::LocalBoard>(dir + "/leaderboard.sqlite"));
    open_menu();
    auto* board = dynamic_cast<quorvel::LeaderboardPanel*>(menu().panels()->add(build_leaderboard_panel()));
    ASSERT_NE(board, nullptr);
    step();
    g->HIGH_SCORE = 5;
    g->UNIQ_ID = 37;
    g->PLAYER_NAME = "Velantro";
    board->showing();
    step(40);
    // Publishing fetches the board, as the player's press does.
    board->get_node<engine::BaseButton>("Content/NicknameRow/PublishButton")->press();
    ASSERT_TRUE(step_until([&] { return board->shown_rows().size() == 3u; }));
    step(40);
    expect_tidy("leaderboard", {board}, board->get_global_rect(), testsupport::LayoutAudit{});
}

TEST_P(MenuFrame, OnTheFirstStartTheExitNoticeStaysClearOfTheGraphicsChooser) {
    g->WAS_GRAPHICS_SET = false;
    open_menu();
    step(90);  // the chooser slides in
    ASSERT_NE(menu().get_node_or_null("GraphicsSettings"), nullptr);
    scene().notification(engine::Notification::GoBackRequest);
    step(20);
    expect_tidy("graphics chooser", {at("MainMenu/GraphicsSettings/Content"), at("ExitNotify")}, frame,
                testsupport::LayoutAudit{});
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuFrame,
                         ::testing::Values(FrameCase{"FourByThreeEn", 1440.0f, "en"},
                                           FrameCase{"FourByThreeRu", 1440.0f, "ru"},
                                           FrameCase{"SixteenByNineEn", 1920.0f, "en"},
                                           FrameCase{"SixteenByNineRu", 1920.0f, "ru"},
                                           FrameCase{"TwentyByNineEn", 2400.0f, "en"},
                                           FrameCase{"TwentyByNineRu", 2400.0f, "ru"},
                                           FrameCase{"TwentyOneByNineEn", 2520.0f, "en"},
                                           FrameCase{"TwentyOneByNineRu", 2520.0f, "ru"}),
                         testsupport::CaseName{});

}  // namespace
}  // namespace menutest
