// Every text of the settings and small panels fits inside its plate, in both languages.

#include <gtest/gtest.h>

#include "engine/ui/label.hpp"
#include "menu_panels_fixture.hpp"
#include "support/case_names.hpp"

namespace menutest {
namespace {

// Each sliding panel is shown in turn, laid out, and searched for visible controls that stick out
// of the panel's rectangle. The language is loaded before the menu is built, and the whole run
// repeats for every language in the suite. Offending paths are gathered first and reported one by
// one, so a single run names all of them.
class PanelFit : public MenuPanels, public ::testing::WithParamInterface<const char*> {
  protected:
    // Every visible control below `node` whose rectangle leaves the plate's.
    static void collect_outside(engine::Node* node, const engine::Rect2& plate,
                                std::vector<std::string>& out) {
        for (const auto& child : node->get_children()) {
            auto* c = dynamic_cast<engine::Control*>(child.get());
            // A hidden control is skipped together with everything below it.
            if (c && !c->is_visible()) continue;
            if (c) {
                const engine::Rect2 r = c->get_global_rect();
                // Two units of overhang are allowed on each side: a plate from x = 100 with width
                // 400 accepts right edges up to 502.
                const float slack = 2.0f;
                if (r.position.x < plate.position.x - slack || r.position.y < plate.position.y - slack ||
                    r.position.x + r.size.x > plate.position.x + plate.size.x + slack ||
                    r.position.y + r.size.y > plate.position.y + plate.size.y + slack)
                    out.push_back(c->get_path());
            }
            // Descendants are measured against the same plate, not against their parent, and plain
            // nodes are passed through.
            collect_outside(child.get(), plate, out);
        }
    }
};

TEST_P(PanelFit, NoControlLeavesItsPlate) {
    const std::string language = GetParam();
    use_language(language);
    open_menu();
    auto* panels = part<engine::Node>("Panels");
    // open_menu() does not add this panel, so it joins the others here.
    panels->add(build_joystick_settings());
    for (const auto& child : panels->get_children()) {
        auto* panel = dynamic_cast<quorvel::SlidingPanel*>(child.get());
        if (!panel) continue;
        panel->showing();
        // Every state of the advert panel has its own texts.
        for (const char* state : {"description", "loading", "success", "error", "exited", "try_later"}) {
            if (auto* reward = dynamic_cast<quorvel::RewardPanel*>(panel)) reward->showing(state);
            step(25);
            // Positions inside containers are only right after this pass, as step() draws nothing.
            arrange(panel);
            std::vector<std::string> outside;
            collect_outside(panel, panel->get_global_rect(), outside);
            for (const auto& path : outside) ADD_FAILURE() << language << ": " << path << " leaves its plate";
            // Other panels have no such states, so one round is enough for them.
            if (!dynamic_cast<quorvel::RewardPanel*>(panel)) break;
        }
        panel->hiding();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelFit, ::testing::Values("en", "ru"), testsupport::CaseName{});

}  // namespace
}  // namespace menutest
