// The run's HUD and its pause and end panels laid out at 4:3, 16:9, 20:9 and 21:9 in both languages: every
// drawn text (measured with the real font) inside its box and its panel, no control or text over another, and
// the focus ring, at its widest, clear of the caption under the button it outlines.

#include <gtest/gtest.h>

#include "engine/draw/viewport.hpp"
#include "engine/ui/focus_ring.hpp"
#include "engine/ui/label.hpp"
#include "gui_test_support.hpp"
#include "hud/quick_settings_panel.hpp"
#include "support/case_names.hpp"
#include "support/layout_audit.hpp"

namespace guitest {
namespace {

struct FrameCase {
    const char* name;
    float width;
    const char* language;
};

class RunFrame : public GuiTree, public ::testing::WithParamInterface<FrameCase> {
  protected:
    void SetUp() override {
        frame = {{0.0f, 0.0f}, {GetParam().width, engine::k_frame_height}};
        engine::Viewport::get().set_size(frame.size);
        g->SCREEN_SIZE = frame.size;
        const std::string language = GetParam().language;
        auto& texts = engine::Translations::get();
        for (const char* area : {"gui", "leaderboard"})
            texts.load_po_file(
                language, std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/" + area + "." + language + ".po");
        texts.set_locale(language);
        g->LANGUAGE = language;
    }
    void TearDown() override { engine::Viewport::get().set_size({1920.0f, 1080.0f}); }

    /// Fails once per fault the audit finds below `root` with everything inside `plate`.
    void expect_tidy(const char* what, engine::Node* root, const engine::Rect2& plate) {
        ASSERT_NE(root, nullptr) << what;
        arrange(root);
        const testsupport::LayoutAudit audit;
        for (const auto& fault : audit.faults({root}, plate, frame))
            ADD_FAILURE() << GetParam().name << " " << what << ": " << fault;
    }
    /// The panel's plate, where its pieces stay.
    engine::Rect2 panel_rect() {
        auto* panel = dynamic_cast<engine::Control*>(gui().get_panel());
        return panel ? panel->get_global_rect() : engine::Rect2{};
    }
    /// The captioned buttons stand far enough above their captions for the ring at its widest.
    void expect_rings_clear_captions(const char* what) {
        const engine::FocusRing ring;
        const float reach = ring.margin + ring.pulse_reach + ring.width;
        for (const char* name : {"Retry", "Menu", "Settings", "ToLeaderBoard"}) {
            auto* button = part<engine::Control>(name);
            auto* caption = part<engine::Label>((std::string(name) + "Caption").c_str());
            if (!button || !caption || !button->is_visible_in_tree()) continue;
            const engine::Rect2 r = button->get_global_rect();
            const engine::Rect2 around{r.position - engine::Vec2{reach, reach},
                                       r.size + engine::Vec2{2 * reach, 2 * reach}};
            engine::Rect2 text = caption->get_text_rect();
            text.position = text.position + caption->get_global_rect().position;
            EXPECT_FALSE(around.intersects(text))
                << GetParam().name << " " << what << ": the ring round " << name << " covers its caption";
        }
    }

    engine::Rect2 frame;
};

TEST_P(RunFrame, TheHudInPlayKeepsItsTextsInPlace) {
    open_run();
    start_play();
    step(30);
    expect_tidy("HUD", &gui(), frame);
}

TEST_P(RunFrame, ThePausePanelKeepsItsTextsInPlaceAndItsRingsOffTheCaptions) {
    open_run();
    start_play();
    gui().pause_control();
    step(60);
    ASSERT_TRUE(gui().get_panel()->is_showed);
    expect_tidy("pause panel", dynamic_cast<engine::Node*>(gui().get_panel()), panel_rect());
    expect_rings_clear_captions("pause panel");
}

TEST_P(RunFrame, TheEndPanelKeepsItsTextsInPlaceAndItsRingsOffTheCaptions) {
    g->HIGH_SCORE = 80;
    open_run();
    gui().post_score = [](const std::string&, const std::string&, int) {};
    start_play();
    g->CURRENT_SCORE = 1234567890;
    g->IS_PLAYER_DEAD = true;
    gui().set_highscore_label();
    step(60);
    ASSERT_TRUE(gui().get_panel()->is_showed);
    expect_tidy("end panel", dynamic_cast<engine::Node*>(gui().get_panel()), panel_rect());
    expect_rings_clear_captions("end panel");
}

INSTANTIATE_TEST_SUITE_P(Shapes, RunFrame,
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
}  // namespace guitest
