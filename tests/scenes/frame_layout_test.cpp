// The run's interface as its builders lay it out, at the narrowest, the reference and a phone's wide frame:
// every part of the HUD and of the first-run training lies inside the frame, the training's lines fit their
// box in both languages, and the box clears the get-ready label and bar it is shown with.

#include <string>
#include <vector>

#include "engine/core/translations.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "hud/instructions.hpp"
#include "hud/training.hpp"
#include "run/run_fixture.hpp"
#include "support/case_names.hpp"

namespace {

using engine::Rect2;
using engine::Vec2;

struct FrameCase {
    const char* what;
    Vec2 frame;
    const char* lang;
};

// Where an interface part is drawn on the frame.
Rect2 frame_rect(const engine::Node* node) {
    Rect2 local;
    if (auto* c = dynamic_cast<const engine::Control*>(node))
        local = {{}, c->get_size()};
    else if (auto* s = dynamic_cast<const engine::Sprite*>(node))
        local = s->get_rect();
    else if (auto* b = dynamic_cast<const engine::TouchScreenButton*>(node); b && b->normal)
        local = {{}, b->normal->get_size()};
    auto* item = dynamic_cast<const engine::CanvasItem*>(node);
    if (!item) return {};
    const engine::Transform2D t = item->get_global_transform_with_canvas();
    const Vec2 a = t.xform(local.position), b = t.xform(local.end());
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

bool inside(const Rect2& r, Vec2 frame) {
    constexpr float slack = 0.5f;
    return r.position.x >= -slack && r.position.y >= -slack && r.end().x <= frame.x + slack &&
           r.end().y <= frame.y + slack;
}

std::string text(const Rect2& r) {
    return "(" + std::to_string(r.position.x) + ", " + std::to_string(r.position.y) + ") to (" +
           std::to_string(r.end().x) + ", " + std::to_string(r.end().y) + ")";
}

class RunInterfaceInFrame : public runtest::RunTree, public ::testing::WithParamInterface<FrameCase> {
  protected:
    void SetUp() override {
        const FrameCase& c = GetParam();
        engine::Viewport::get().set_size(c.frame);
        g->SCREEN_SIZE = c.frame;
        auto& texts = engine::Translations::get();
        for (const char* area : {"remarks", "gui"})
            texts.load_po_file(
                c.lang, std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/" + area + "." + c.lang + ".po");
        texts.set_locale(c.lang);
        g->WAS_TRAINING_SHOWED = false;
        open_run();
    }
    void TearDown() override { engine::Viewport::get().set_size({1920.0f, 1080.0f}); }

    // The training, once the run has added it (looked up quietly: it comes a few frames in).
    quorvel::Training* training() {
        return dynamic_cast<quorvel::Training*>(main().get_node_or_null("TrainingLayer/Training"));
    }
    // Checks that each named part, wherever it is below `root`, is drawn inside the frame.
    void expect_inside(engine::Node* root, const std::vector<std::string>& names) {
        const Vec2 frame = GetParam().frame;
        for (const auto& name : names) {
            engine::Node* node = root->find_child(name);
            ASSERT_NE(node, nullptr) << name;
            const Rect2 r = frame_rect(node);
            EXPECT_GT(r.size.x, 0.0f) << name;
            EXPECT_TRUE(inside(r, frame))
                << name << " lies at " << text(r) << " on a frame of " << frame.x << " x " << frame.y;
        }
    }
};

TEST_P(RunInterfaceInFrame, HudAndTrainingStayInsideTheFrameAndClearTheGetReadyLabel) {
    // The whole training, line by line, with every mock-up shown.
    for (int i = 0; i < 60 * 60 && !training(); ++i) step();
    ASSERT_NE(training(), nullptr);
    auto* line = training()->get_node<quorvel::Instructions>("Instructions");
    const Rect2 ready =
        frame_rect(gui().find_child("GetReady")).merge(frame_rect(gui().find_child("StartBar")));
    int widest_lines = 0;
    for (int i = 0; i < 60 * 60 && training()->instruction_num < 8; ++i) {
        step();
        if (!line->is_visible_in_tree()) continue;
        const Rect2 box = frame_rect(line);
        ASSERT_TRUE(inside(box, GetParam().frame))
            << "line " << training()->instruction_num << " at " << text(box);
        EXPECT_FALSE(box.intersects(ready)) << "line " << training()->instruction_num << " at " << text(box)
                                            << " over the get-ready label at " << text(ready);
        const float text_height = static_cast<float>(line->get_line_count()) * line->get_line_height();
        EXPECT_LE(text_height, box.size.y + 1.0f) << "line " << training()->instruction_num;
        widest_lines = std::max(widest_lines, line->get_line_count());
    }
    ASSERT_EQ(training()->instruction_num, 8);
    EXPECT_GE(widest_lines, 2) << "the lines were not the translated texts";
    expect_inside(&gui(), {"PauseButton", "HealthBar", "PointsLabel", "X2Ring", "BonusBox", "ShieldButton",
                           "MagnetButton", "JoystickRing", "GetReady", "StartBar"});
    expect_inside(training(), {"HP", "JoystickRing", "TapHand", "Instructions"});
    // The bonus and pause mock-ups frame the real parts they talk about; only their soft glow, the halo
    // margin around the part, may reach past the frame's edge.
    for (const char* name : {"Bonuses", "PauseButton"}) {
        auto* mock = training()->get_node<engine::Control>(name);
        const Rect2 drawn = frame_rect(mock);
        const float halo = training()->mockup_margin * mock->rect_scale.x;
        const Rect2 framed{drawn.position + Vec2{halo, halo}, drawn.size - Vec2{halo, halo} * 2.0f};
        EXPECT_TRUE(inside(framed, GetParam().frame)) << name << " frames " << text(framed);
    }
    const Rect2 box = frame_rect(gui().find_child("BonusBox"));
    const Rect2 mock = frame_rect(training()->find_child("Bonuses"));
    EXPECT_NEAR(mock.center().x, box.center().x, 2.0f);
    EXPECT_NEAR(mock.center().y, box.center().y, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, RunInterfaceInFrame,
                         ::testing::Values(FrameCase{"4:3 in Russian", {1440, 1080}, "ru"},
                                           FrameCase{"4:3 in English", {1440, 1080}, "en"},
                                           FrameCase{"16:9 in Russian", {1920, 1080}, "ru"},
                                           FrameCase{"20:9 in Russian", {2400, 1080}, "ru"},
                                           FrameCase{"20:9 in English", {2400, 1080}, "en"}),
                         testsupport::CaseName{});

}  // namespace
