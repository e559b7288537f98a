#pragma once
// A headless menu for the settings and small panels: a "MainMenu" whose panel layer "Panels" holds the
// panels as their builders make them, over a fresh G that saves into a scratch folder.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "engine/core/input.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/container.hpp"
#include "hud/quick_settings_menu.hpp"
#include "scenes/settings_builder.hpp"
#include "scenes/small_panels_builder.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"
#include "support/headless_test_support.hpp"

namespace menutest {

/// The tree, the menu and taps on its panels.
class MenuPanels : public ::testing::Test {
  protected:
    MenuPanels() {
        dir = testsupport::make_scratch_dir("quorvel-menu-panels");
        testsupport::quiet_engine(log, {.seed = 3});
        g = static_cast<quorvel::GlobalState*>(
            tree.add_autoload(std::make_unique<quorvel::GlobalState>(dir + "/quorvel_saves.json")));
        tree.add_autoload(std::make_unique<quorvel::Difficulty>());
        g->SCREEN_SIZE = {1920.0f, 1080.0f};
        g->WAS_LANGUAGE_SELECTED = true;
        g->WAS_GRAPHICS_SET = true;
        g->LANGUAGE = "en";
        auto& texts = engine::Translations::get();
        for (const char* area : {"settings", "panels"})
            texts.load_po_file("en", std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/" + area + ".en.po");
        texts.set_locale("en");
    }
    ~MenuPanels() override {
        testsupport::settle_engine();
        // The tables are process-wide: the next test finds none of this fixture's.
        engine::Translations::get().clear();
        engine::Translations::get().set_locale("en");
        testsupport::remove_scratch_dir(dir);
    }

    /// Builds the menu with its panels and opens it.
    void open_menu(const std::string& store_url = "https://store.example/quorvel") {
        tree.register_scene("Menu", [store_url] {
            auto root = std::make_unique<engine::Node>("Menu");
            auto* menu = root->make_child<engine::Control>("MainMenu");
            auto* panels = menu->make_child<quorvel::QuickSettingsMenu>("Panels");
            panels->add(build_settings_panel());
            panels->add(build_language_panel());
            panels->add(build_statistics());
            panels->add(build_reset_save_panel());
            panels->add(build_rate_us(store_url));
            panels->add(build_policy("file:///tmp"));
            panels->add(build_reward_panel());
            menu->add(build_logs_panel());
            return root;
        });
        tree.change_scene("Menu");
        tree.flush();
    }
    /// Loads the panels' texts in `language` and makes it the game's language.
    void use_language(const std::string& language) {
        auto& texts = engine::Translations::get();
        for (const char* area : {"settings", "panels"})
            texts.load_po_file(
                language, std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/" + area + "." + language + ".po");
        texts.set_locale(language);
        g->LANGUAGE = language;
    }
    /// A panel (or any node) of the menu by name.
    template <class T>
    T* part(const char* name) {
        auto* found = dynamic_cast<T*>(tree.current_scene()->find_child(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    /// A node by name below another.
    template <class T>
    static T* below(engine::Node* root, const char* name) {
        auto* found = root ? dynamic_cast<T*>(root->find_child(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    /// Lays the containers out as drawing a frame would, parents first.
    static void arrange(engine::Node* node) {
        if (auto* box = dynamic_cast<engine::Container*>(node)) box->arrange();
        for (const auto& child : node->get_children()) arrange(child.get());
    }
    /// Taps the middle of a control as a finger would.
    void tap(engine::Control* control) {
        ASSERT_NE(control, nullptr);
        arrange(tree.current_scene());
        const engine::Rect2 r = control->get_global_rect();
        const engine::Vec2 at = r.position + r.size * 0.5f;
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
        step();
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, false, at));
        step();
    }
    /// Runs headless frames.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.frame(1.0 / 60, 1);
    }
    /// True when some log line contains the text.
    bool logged(const std::string& text) const { return testsupport::has_line_containing(log, text); }
    /// A G read fresh from the save file, as the next start of the game would see it.
    std::unique_ptr<quorvel::GlobalState> reloaded() const {
        auto again = std::make_unique<quorvel::GlobalState>(dir + "/quorvel_saves.json");
        again->loading();
        return again;
    }

    engine::SceneTree tree;
    quorvel::GlobalState* g = nullptr;
    std::vector<std::string> log;
    std::string dir;
};

}  // namespace menutest
