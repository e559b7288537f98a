// The menu scene laid out in the logical frame at 4:3, 16:9 and 20:9: every panel of the main menu's layer
// (and the run's leaderboard) comes to rest inside the frame, clear of the top row, and leaves it whole when
// hidden; the main menu's own pieces and the shop's stay inside it without covering one another, in both
// languages.

#include "engine/ui/container.hpp"
#include "engine/ui/label.hpp"
#include "hud/quick_settings_panel_base.hpp"
#include "menus/main_menu_buttons.hpp"
#include "menus/panels.hpp"
#include "menus/sliding_panel.hpp"
#include "scenes/leaderboard_panel_builder.hpp"
#include "support/case_names.hpp"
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
        for (const char* area : {"shop", "settings", "panels", "menus", "gui"})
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
        if (child->get_name() != "RateUs") {
            EXPECT_NEAR(r.position.x + r.size.x * 0.5f, frame.size.x * 0.5f, 1.0f) << child->get_name();
        }
        // The settings and statistics buttons toggle their panels: no menu panel covers the top row.
        if (dynamic_cast<quorvel::SlidingPanel*>(child.get())) {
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

INSTANTIATE_TEST_SUITE_P(Shapes, MenuFrame,
                         ::testing::Values(FrameCase{"FourByThreeEn", 1440.0f, "en"},
                                           FrameCase{"FourByThreeRu", 1440.0f, "ru"},
                                           FrameCase{"SixteenByNineEn", 1920.0f, "en"},
                                           FrameCase{"SixteenByNineRu", 1920.0f, "ru"},
                                           FrameCase{"TwentyByNineEn", 2400.0f, "en"},
                                           FrameCase{"TwentyByNineRu", 2400.0f, "ru"}),
                         testsupport::CaseName{});

}  // namespace
}  // namespace menutest
