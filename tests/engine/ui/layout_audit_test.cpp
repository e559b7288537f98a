// The layout audit the frame tests rest on sees rich texts and touch buttons too: a rich text that runs out
// of its box, or a touch button over a control, is a fault; a touch button that waits for a touch screen the
// device lacks is not there to judge.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/draw/texture.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/rich_text_label.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "support/headless_test_support.hpp"
#include "support/layout_audit.hpp"

namespace {

// One audit case: what it lays on a fresh plate and the fault the audit should report. The `build`
// callback gets the bare plate and adds the controls to be judged.
struct AuditCase {
    const char* what;
    std::function<void(engine::Control& plate)> build;
    const char* fault;  // a part of the one fault expected, or "" for none
};

// Matches by substring, so a case can pin the control's name and the kind of fault without
// repeating the whole message.
bool holds(const std::vector<std::string>& faults, const std::string& part) {
    for (const auto& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

TEST(LayoutAuditSees, RichTextsAndTouchButtons) {
    engine::Viewport::get().set_size({1920.0f, 1080.0f});
    const engine::Rect2 screen{{}, {1920.0f, 1080.0f}};
    // Makes a 100 by 100 touch button whose box comes from its texture, so cases give only a
    // position. `touchscreen_only` decides whether it depends on a touch screen being present.
    auto touch_button = [](engine::Control& plate, const char* name, engine::Vec2 at, bool touchscreen_only) {
        auto* b = plate.make_child<engine::TouchScreenButton>(name);
        b->normal = engine::Texture::create_filled(100, 100, {1, 1, 1, 1});
        b->position = at;
        b->touchscreen_only = touchscreen_only;
        return b;
    };
    // Places the text in a box 200 high at (50, 50). With a width of 400 it spans x 50 to 450 and
    // y 50 to 250, well inside the 1000 by 800 plate, so a fault comes from the text or from a
    // neighbour and not from the box itself.
    auto rich = [](engine::Control& plate, const std::string& text, float width) {
        auto* t = plate.make_child<engine::RichTextLabel>("Body");
        t->set_rect({{50.0f, 50.0f}, {width, 200.0f}});
        t->set_bbcode(text);
        return t;
    };
    const AuditCase cases[] = {
        {"a rich text that wraps in its box",
         [&](engine::Control& p) { rich(p, "[center]a few short words[/center]", 400.0f); }, ""},
        {"a rich text that runs past its plate",
         [&](engine::Control& p) {
             // Eighty repeats of a 42-character phrase give 3360 characters, far more than a 400
             // by 200 box can show.
             std::string long_text;
             for (int i = 0; i < 80; ++i) long_text += "many words that wrap onto line after line ";
             rich(p, long_text, 400.0f);
         },
         "Body: its text"},
        {"a rich text over a button",
         [&](engine::Control& p) {
             rich(p, "[center]a caption laid over the button[/center]", 400.0f);
             // The button spans x 100 to 300 and y 50 to 150, wholly within the text's box and
             // under its first lines, where the centred caption is drawn.
             p.make_child<engine::Button>("Play")->set_rect({{100.0f, 50.0f}, {200.0f, 100.0f}});
         },
         "covers"},
        {"a touch button over a button",
         [&](engine::Control& p) {
             auto* b = p.make_child<engine::Button>("Play");
             b->set_rect({{500.0f, 500.0f}, {200.0f, 100.0f}});
             // Starting at (550, 520), the touch button shares x 550 to 650 and y 520 to 600 with
             // the button beneath it.
             touch_button(p, "Pause", {550.0f, 520.0f}, false);
         },
         "Pause"},
        {"a touch button waiting for a touch screen",
         [&](engine::Control& p) {
             auto* b = p.make_child<engine::Button>("Play");
             b->set_rect({{500.0f, 500.0f}, {200.0f, 100.0f}});
             // The same overlap as in the case before, but with no touch screen the touch button
             // must be ignored. The flag is static and outlives this case; the last case does not
             // depend on it, since its button is not `touchscreen_only`.
             engine::TouchScreenButton::touchscreen_present = false;
             touch_button(p, "Pause", {550.0f, 520.0f}, true);
         },
         ""},
        {"a touch button past its plate",
         [&](engine::Control& p) {
             // The button ends at (1300, 1000): outside the 1000 by 800 plate yet still on the
             // 1920 by 1080 screen, so only the plate's edge can be the reason for the fault.
             touch_button(p, "Pause", {1200.0f, 900.0f}, false);
         },
         "Pause: its box"},
    };
    for (const AuditCase& c : cases) {
        // A new tree for each case keeps the controls of one case from overlapping those of the
        // next. It also dies before `c` does, which makes the reference captured by the scene
        // factory valid for as long as it can be called.
        engine::SceneTree tree;
        tree.register_scene("Audit", [&c] {
            auto plate = std::make_unique<engine::Panel>("Plate");
            plate->set_rect({{0.0f, 0.0f}, {1000.0f, 800.0f}});
            c.build(*plate);
            return plate;
        });
        tree.change_scene("Audit");
        tree.flush();
        auto* plate = static_cast<engine::Control*>(tree.current_scene());
        const auto faults = testsupport::LayoutAudit{}.faults({plate}, plate->get_global_rect(), screen);
        // A case that expects a fault passes even if the audit reports others beside it, while a
        // case that expects none fails on the first fault of whatever kind.
        if (*c.fault) {
            EXPECT_TRUE(holds(faults, c.fault)) << c.what << ": no fault names '" << c.fault << "'";
        } else {
            EXPECT_TRUE(faults.empty()) << c.what << ": " << (faults.empty() ? "" : faults.front());
        }
    }
}

}  // namespace
