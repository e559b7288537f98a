#include "scenes/focus_builder.hpp"

#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/services/simulated_ad_provider.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "hud/dialog_system.hpp"
#include "hud/quick_settings_panel_base.hpp"
#include "menus/graphics_settings.hpp"
#include "menus/main_menu.hpp"
#include "menus/mode_chooser.hpp"
#include "menus/notes.hpp"
#include "menus/start_scene.hpp"
#include "run/ad_slot.hpp"

namespace {

// The names the back keys look for; the scenes name these buttons.
struct FocusNames {
    /// The buttons a panel closes with, in the order they are tried: the back keys press the first one shown.
    /// ("Mount" is the joystick band's way back to the settings.)
    std::vector<std::string> panel_back{"CloseButton", "Back", "No",         "Later",
                                        "Close",       "Exit", "ExitButton", "Mount"};
    /// The buttons a side screen of the menu returns to the main menu with.
    std::vector<std::string> screen_back{"BackButton", "MenuButton"};
    /// The mode chooser's way back to the main menu.
    std::vector<std::string> chooser_back{"ExitButton"};
};

// The back keys press a close button of the region on top; where there is none they are the back request.
engine::FocusNavigator::ScopeBack press_or_back(engine::FocusNavigator* nav, std::vector<std::string> names) {
    return [nav, names = std::move(names)](engine::Node&) {
        if (nav->press_named(names) || !nav->get_tree()) return;
        nav->get_tree()->notify_all(engine::Notification::GoBackRequest);
    };
}

void add_panel_scopes(engine::FocusNavigator* nav, engine::Node* holder, const FocusNames& names) {
    if (!holder) return;
    for (const auto& child : holder->get_children())
        if (dynamic_cast<quorvel::QuickSettingsPanelBase*>(child.get()))
            nav->add_scope(
                child.get(),
                [](engine::Node& n) {
                    return dynamic_cast<quorvel::QuickSettingsPanelBase&>(n).panel_is_showed();
                },
                press_or_back(nav, names.panel_back));
}

// The screen node the start scene's `what_on_screen` names (its panels and the chooser are scopes).
std::string screen_in_view(const std::string& on_screen) {
    if (on_screen == "Notes" || on_screen == "Missions") return on_screen;
    if (on_screen == "CosmeticShop" || on_screen == "BonusesShop") return "Shop";
    return "MainMenu";
}

engine::SimulatedAdProvider* house_adverts() {
    return dynamic_cast<engine::SimulatedAdProvider*>(quorvel::AdSlot::installed_provider());
}

// The house advert covers whatever scene is up: while it shows, the focus lives on its close button and the
// back keys close it once it may be closed. Looked up each frame: only the simulated network draws one.
void add_advert_scope(engine::FocusNavigator* nav) {
    nav->add_scope(
        []() -> engine::Node* {
            engine::SimulatedAdProvider* ads = house_adverts();
            return ads ? ads->screen() : nullptr;
        },
        [](engine::Node&) {
            engine::SimulatedAdProvider* ads = house_adverts();
            return ads && ads->is_showing();
        },
        [](engine::Node&) {
            if (engine::SimulatedAdProvider* ads = house_adverts()) ads->close_if_allowed();
        });
}

}  // namespace

void build_menu_focus(quorvel::StartScene& scene) {
    const FocusNames names;
    auto* nav = scene.make_child<engine::FocusNavigator>();
    quorvel::StartScene* root = &scene;
    nav->base = [root] { return root->get_node_or_null(screen_in_view(root->what_on_screen)); };
    nav->base_back = [nav, root, back = names.screen_back] {
        if (screen_in_view(root->what_on_screen) != "MainMenu" && nav->press_named(back)) return;
        if (nav->get_tree()) nav->get_tree()->notify_all(engine::Notification::GoBackRequest);
    };
    // The scene's own pointers are filled when it enters the tree; the builder finds its parts by name.
    if (auto* chooser = scene.get_node<quorvel::ModeChooser>("FlexModes")) {
        nav->add_scope(
            chooser, [root](engine::Node&) { return root->what_on_screen == "FlexModes"; },
            press_or_back(nav, names.chooser_back));
        if (auto* story = chooser->get_node("STORY"))
            story->add_to_group(engine::FocusNavigator::k_first_group);
        // Keys cannot hold a button down: a key of their own opens the focused mode's card.
        chooser->focused_control = [nav] { return nav->focused_control(); };
        if (auto* card = chooser->get_node("InfoCard"))
            nav->add_scope(
                card, [chooser](engine::Node&) { return chooser->info_showed; },
                press_or_back(nav, {"CloseButton"}));
    }
    // The bonus rows are chosen by a tap on the row itself, so keys may rest on them too.
    if (auto* rows = scene.get_node("Shop/BonusesShop/Rows"))
        for (const auto& row : rows->get_children())
            if (auto* control = dynamic_cast<engine::Control*>(row.get()))
                control->focus_mode = engine::Control::FocusMode::All;
    if (auto* notes = scene.get_node<quorvel::Notes>("Notes")) {
        // The full-screen picture closes with the back keys; its screen-wide tap area is no place for a ring.
        if (auto* close = notes->get_node("FullScreen/CloseArea"))
            close->add_to_group(engine::FocusNavigator::k_skip_group);
        if (auto* picture = notes->get_node("FullScreen"))
            nav->add_scope(
                picture, [notes](engine::Node&) { return notes->full_screen_enabled; },
                [notes](engine::Node&) { notes->close_full_screen(); });
    }
    if (auto* menu = scene.get_node<quorvel::MainMenu>("MainMenu")) {
        add_panel_scopes(nav, menu->get_node("Panels"), names);
        if (auto* play = menu->get_node("Buttons/MainButtonsContainer/StartButton"))
            play->add_to_group(engine::FocusNavigator::k_first_group);
        // The first launch's chooser is built on demand and removes itself when done: looked up each frame,
        // absent by design the rest of the time.
        nav->add_scope([menu] { return menu->get_node_or_null("GraphicsSettings"); },
                       [](engine::Node& n) {
                           auto* chooser = dynamic_cast<quorvel::GraphicsSettings*>(&n);
                           return chooser && chooser->is_showed;
                       });
    }
    add_advert_scope(nav);
}

void build_credits_focus(engine::Node& credits) {
    auto* nav = credits.make_child<engine::FocusNavigator>();
    engine::Node* root = &credits;
    nav->base = [root] { return root; };
}

void build_run_focus(engine::Node& main) {
    const FocusNames names;
    auto* nav = main.make_child<engine::FocusNavigator>();
    // Escape keeps its meaning in a run (back to the menu); the gamepad's B is the back key on a panel.
    nav->keys.back = {"Pad B"};
    add_panel_scopes(nav, main.get_node("GUI/SettingsWindows/QuickSettingsMenu"), names);
    if (auto* dialog = main.get_node<quorvel::DialogSystem>("GUI/DialogSystemLayer/DialogSystem")) {
        if (auto* next = dialog->get_node("DialogLinePanel/Next"))
            next->add_to_group(engine::FocusNavigator::k_first_group);
        nav->add_scope(dialog, [dialog](engine::Node&) { return dialog->line_panel_state == "showed"; });
    }
    add_advert_scope(nav);
}
