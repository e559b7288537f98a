/*
 * Runs the main menu: it wires the buttons, panels, top row and black screen together, and holds
 * the player at a first-launch gate until language and graphics are settled. Button presses either
 * go out as signals or move panels and the menu buttons against each other, while the parent
 * StartScene, when there is one, is told what is on screen and when slides begin and end. Leaving
 * the menu goes through go_to(), which stores the destination, and the scene changes when the
 * black screen reports that it is enabled. Rewarded adverts run as a small exchange between the
 * reward panel and the ad provider, steered by two flags.
 */
#include "menus/main_menu.hpp"

#include <cmath>

#include "audio/sounds.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "engine/ui/base_button.hpp"
#include "hud/black_screen.hpp"
#include "hud/level_cash.hpp"
#include "menus/main_menu_buttons.hpp"
#include "menus/panels.hpp"
#include "menus/rate_us.hpp"
#include "menus/reward_panel_base.hpp"
#include "menus/sliding_panel.hpp"
#include "menus/start_scene.hpp"
#include "run/ad_slot.hpp"
#include "scenes/scene_registry.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"

namespace quorvel {

MainMenu::MainMenu(std::string name) : MenuScreen(std::move(name), Side::Centre) {}

void MainMenu::ready() {
    MenuScreen::ready();
    buttons_ = require_node<MainMenuButtons>("Buttons");
    panels_ = require_node<Panels>("Panels");
    black_screen_ = require_node<BlackScreen>("BlackScreen");
    level_cash_ = require_node<LevelCash>("Buttons/Level_Cash");
    top_row_ = require_node<engine::Control>("TopRow");
    top_row_move_ = require_node<engine::Tween>("TopRow/TopRowMove");
    start_button_ = require_node<engine::BaseButton>("Buttons/MainButtonsContainer/StartButton");
    set_process_input(true);

    GlobalState& g = G();
    // The gate comes before the wiring below and may move the buttons and top row off the screen.
    // It needs the nodes fetched above, and it may return early without stopping the rest of
    // ready(), so the signals are connected in either case.
    first_launch_gate();
    if (g.GAME_START) {
        g.GAME_START = false;
    } else if (black_screen_) {
        // Coming back from a run or a reload: the scene opens on black and fades in.
        black_screen_->disabling();
    }
    g.SCREEN_SIZE = engine::screen_size();
    g.IS_PLAYER_DEAD = false;
    g.FLEX_EFFECT_STARTED = false;
    if (panels_) panels_->set_position({0.0f, panels_->get_position().y});
    if (auto* scene = dynamic_cast<StartScene*>(get_parent())) connect_notifiers(*scene);
    if (black_screen_) black_screen_->enabled.connect(this, &MainMenu::_on_BlackScreen_enabled);
    hook_buttons();
    hook_ads();
    g.IS_LOGS_PANEL_VISIBLE = false;
}

// --- first launch ---

void MainMenu::hide_for_gate() {
    if (buttons_) {
        // Clearing this flag makes the menu count as away, so the cash timer and the panel-closed
        // handler leave it alone. The buttons then wait one screen height below their usual place:
        // on a screen 1080 high, 1080 units lower.
        buttons_->is_showed = false;
        buttons_->set_position(buttons_->std_pos + engine::Vec2{0.0f, engine::screen_size().y});
    }
    if (level_cash_) level_cash_->hide();
    if (top_row_) {
        // Nothing but the gate's panel may take a tap until the player is through it.
        top_row_->hide();
        top_row_->set_position({0.0f, -engine::screen_size().y});
    }
}

void MainMenu::slide_top_row_in() {
    if (!top_row_) return;
    top_row_->show();
    if (!top_row_move_) {
        top_row_->set_position({});
        return;
    }
    // An earlier slide of the same property is stopped first, so two of them never pull at the row
    // together. The new slide starts from wherever the row is now and ends at the origin; without
    // a tween the row jumps there.
    top_row_move_->stop(top_row_, "position");
    top_row_move_->interpolate<engine::Vec2>(
        top_row_, "position", [row = top_row_](engine::Vec2 p) { row->set_position(p); },
        top_row_->get_position(), {}, top_row_slide_time, engine::Trans::Quint, engine::Ease::InOut);
    top_row_move_->start();
}

// Settles language first, then graphics, with at most one of the two on screen. Picking a language
// ends in change_language(), which reloads the scene, so the gate runs again and moves on to
// graphics. Where a build lacks a step, its flag is set and saved at once, so the question isn't
// raised on the next launch.
void MainMenu::first_launch_gate() {
    GlobalState& g = G();
    if (!g.WAS_LANGUAGE_SELECTED) {
        // The language panel is optional in the layer: a build without it keeps the current language.
        if (panels_ && panels_->has_panel("Language")) {
            hide_for_gate();
            panels_->open_panel("Language");
            return;
        }
        engine::log_line("First launch: no language panel in this build, the language stays \"" + g.LANGUAGE +
                         "\"");
        g.WAS_LANGUAGE_SELECTED = true;
        g.save_all();
    }
    if (g.WAS_GRAPHICS_SET) return;
    // The factory is optional and may also return null; both cases count as having no graphics
    // settings. When it does give a node, the menu owns it as a child, and the flag isn't set
    // here. graphics_was_set() later brings the hidden parts back.
    std::unique_ptr<engine::Node> graphics = make_graphics_settings ? make_graphics_settings(*this) : nullptr;
    if (graphics) {
        hide_for_gate();
        add_child(std::move(graphics));
        return;
    }
    engine::log_line("First launch: no graphics settings in this build, the graphics level stays as saved");
    g.WAS_GRAPHICS_SET = true;
    g.save_all();
}

void MainMenu::graphics_was_set() {
    if (buttons_) buttons_->showing();
    if (level_cash_) level_cash_->show();
    slide_top_row_in();
}

// --- wiring ---

void MainMenu::connect_notifiers(StartScene& scene) {
    if (buttons_)
        if (auto* n = buttons_->require_node<engine::VisibilityNotifier2D>("VisibilityNotifier2D")) {
            // The notifier is placed half a screen into the buttons' own space, (960, 540) on a
            // 1920 by 1080 screen, so it travels with them. When the buttons slide back into view
            // it enters the screen and the scene learns that the main menu is in front again.
            n->position = engine::screen_size() * 0.5f;
            n->screen_entered.connect(&scene, [&scene] { scene._set_what_on_screen("MainMenu"); });
        }
    if (panels_) {
        // Whatever panel comes on is what the player looks at, so swipes stay off while any is open.
        panels_->panel_opened.connect(&scene,
                                      [&scene](const std::string& name) { scene._set_what_on_screen(name); });
        panels_->panel_closed.connect(this, &MainMenu::_on_Panels_panel_closed);
    }
    if (buttons_ && buttons_->move_tween())
        buttons_->move_tween()->tween_completed.connect(&scene, &StartScene::_on_slide_ended);
    main_menu_moving_started.connect(&scene, &StartScene::_on_slide_started);
    main_menu_moving_ended.connect(&scene, &StartScene::_on_slide_ended);
    // Both signals are emitted by their button handlers right after the panel is toggled, with a
    // null object and an empty key, so StartScene's slide-ended handler must accept those.
    settings_moving.connect(&scene, &StartScene::_on_slide_ended);
    stats_moving.connect(&scene, &StartScene::_on_slide_ended);
}

void MainMenu::hook_buttons() {
    auto hook = [this](const char* path, void (MainMenu::*handler)()) {
        if (auto* b = require_node<engine::BaseButton>(path)) b->pressed.connect(this, handler);
    };
    // The lambda keeps a reference to the signal long after this method returns, so pass only
    // signals that live as long as the menu, such as its own members.
    auto emitter = [this](const char* path, engine::Signal<>& signal) {
        if (auto* b = require_node<engine::BaseButton>(path))
            b->pressed.connect(this, [&signal] {
                SOUNDS().play_effect("Button_Click");
                signal.emit();
            });
    };
    if (start_button_) {
        start_button_->button_down.connect(this, &MainMenu::_on_StartButton_down);
        start_button_->pressed.connect(this, &MainMenu::_on_StartButton_up);
    }
    emitter("Buttons/MainButtonsContainer/ShopButton", move_to_shop);
    emitter("Buttons/MainButtonsContainer/MissionsButton", move_to_missions);
    emitter("Buttons/MainButtonsContainer/NotesButton", move_to_notes);
    hook("TopRow/SettingsButton", &MainMenu::_on_SettingsButton_pressed);
    hook("TopRow/StatisticsButton", &MainMenu::_on_StatisticsButton_pressed);
    hook("TopRow/PolicyButton", &MainMenu::_on_PolicyButton_pressed);
    hook("TopRow/CustomFlexButton", &MainMenu::_on_CustomFlexButton_pressed);
    hook("TopRow/ExitButton", &MainMenu::_on_ExitButton_pressed);
    hook("TopRow/CheckLogs", &MainMenu::_on_CheckLogs_pressed);
    if (panels_)
        for (const auto& child : panels_->get_children())
            if (auto* panel = dynamic_cast<SlidingPanel*>(child.get()); panel && buttons_)
                panel->show_main_menu.connect(buttons_, &MainMenuButtons::showing);
}

// Switches drawing only: positions and `is_showed` stay as they were, so the parts reappear where
// they stood.
void MainMenu::set_menu_parts_visible(bool on) {
    if (buttons_) buttons_->set_visible(on);
    if (top_row_) top_row_->set_visible(on);
}

void MainMenu::show_new_note_badge(bool on) {
    auto* badge = require_node<engine::CanvasItem>("Buttons/MainButtonsContainer/NotesButton/Badge");
    auto* blink =
        require_node<engine::AnimationPlayer>("Buttons/MainButtonsContainer/NotesButton/Badge/BadgePlayer");
    if (badge) badge->set_visible(on);
    if (!blink) return;
    if (on)
        blink->play("blinking");
    else
        blink->stop(true);
}

// --- buttons ---

void MainMenu::_on_StartButton_down() {
    start_touch_ = engine::Input::get().pointer_position();
    start_touch_down_ = true;
}

// Decides whether a press on the start button was a tap. The down flag is cleared before the early
// return, so a rejected swipe can't affect the next press, and a press that comes without a
// recorded touch skips the distance test.
void MainMenu::_on_StartButton_up() {
    const engine::Vec2 d = engine::Input::get().pointer_position() - start_touch_;
    const bool was_down = start_touch_down_;
    start_touch_down_ = false;
    // A finger that travelled far was swiping, not tapping.
    const float limit = max_touch_diff * engine::screen_size().y / 1080.0f;
    if (was_down && (std::abs(d.x) > limit || std::abs(d.y) > limit)) return;
    StartButton_pressed.emit();
    SOUNDS().play_effect("Button_Click");
}

namespace {
// A menu without a StartScene as its parent has no scene animation to wait for, so it counts as
// done.
bool animation_done(const MainMenu& menu) {
    auto* scene = dynamic_cast<StartScene*>(menu.get_parent());
    return !scene || scene->is_animation_done;
}
}  // namespace

void MainMenu::_on_SettingsButton_pressed() {
    if (!animation_done(*this) || !panels_) return;
    SOUNDS().play_effect("Button_Click");
    // While "ResetSave" is open, the button closes that panel and leaves "Settings" untoggled. The
    // buttons then follow the state of "Settings" as it is after the change, so this step has to
    // come first.
    if (!panels_->is_panel_showed("ResetSave"))
        panels_->toggle_panel("Settings");
    else
        panels_->close_panel("ResetSave");
    if (buttons_) {
        if (panels_->is_panel_showed("Settings"))
            buttons_->hiding();
        else
            buttons_->showing();
    }
    settings_moving.emit(nullptr, {});
}

void MainMenu::_on_StatisticsButton_pressed() {
    if (!animation_done(*this) || !panels_) return;
    SOUNDS().play_effect("Button_Click");
    panels_->toggle_panel("Statistics");
    if (buttons_) {
        if (panels_->is_panel_showed("Statistics"))
            buttons_->hiding();
        else
            buttons_->showing();
    }
    stats_moving.emit(nullptr, {});
}

void MainMenu::_on_PolicyButton_pressed() {
    // Unlike the settings and statistics buttons, this one only opens: a second press doesn't
    // close the panel, and it doesn't wait for the scene's animation.
    if (buttons_) buttons_->hiding();
    if (panels_) panels_->open_panel("Policy");
    SOUNDS().play_effect("Button_Click");
}

void MainMenu::_on_CustomFlexButton_pressed() {
    if (panels_) panels_->open_panel("CustomFlex");
    if (buttons_) buttons_->hiding();
    SOUNDS().play_effect("Button_Click");
}

void MainMenu::_on_ExitButton_pressed() {
    SOUNDS().play_effect("Button_Click");
    engine::log_line("Exit pressed: quitting");
    if (engine::SceneTree* tree = get_tree()) tree->quit();
}

void MainMenu::_on_CheckLogs_pressed() {
    if (!panels_) return;
    panels_->toggle_panel("Logs");
    // The flag is read back from the panel after the toggle, so it stays false when no "Logs"
    // panel came up.
    G().IS_LOGS_PANEL_VISIBLE = panels_->is_panel_showed("Logs");
}

void MainMenu::input(const engine::InputEvent& event) {
    if (event.kind != engine::InputKind::Key) return;
    const auto& key = static_cast<const engine::InputEventKey&>(event);
    // `echo` marks the repeats sent while a key is held down, so only the first press quits.
    if (key.key != "Q" || !key.pressed || key.echo) return;
    engine::log_line("Q pressed: quitting");
    if (engine::SceneTree* tree = get_tree()) tree->quit();
}

void MainMenu::_on_Panels_panel_closed(const std::string&) {
    // A panel that left the buttons in place (rate-us) gives the view back to the main menu when it goes.
    if (!panels_ || panels_->is_any_panel_showed() || !buttons_ || !buttons_->is_showed ||
        buttons_->is_sliding())
        return;
    if (auto* scene = dynamic_cast<StartScene*>(get_parent())) scene->_set_what_on_screen("MainMenu");
}

// --- slides ---

void MainMenu::slide_started(engine::Object* object, const std::string& key) {
    main_menu_moving_started.emit(object, key);
}

void MainMenu::slide_ended(engine::Object* object, const std::string& key) {
    main_menu_moving_ended.emit(object, key);
    // Only once the menu is back: a panel that slid in while the menu still moved would rest where the menu
    // was when the panel arrived, off the middle.
    check_rate_us();
}

void MainMenu::check_rate_us() {
    if (!came_from_notes || !panels_) return;
    // The rate-us panel is optional in the layer: without it, or without a store page to rate the game on,
    // there is nothing to offer.
    auto* rate = dynamic_cast<RateUs*>(panels_->get_panel("RateUs"));
    if (rate && rate->is_due(rate_show_frequency)) panels_->open_panel("RateUs");
}

// --- leaving the menu ---

void MainMenu::go_to(const std::string& destination) {
    // Must be set before the fade starts, because _on_BlackScreen_enabled() reads it to choose
    // what to load. Without a black screen that handler is called directly and the change happens
    // at once.
    scene_to_go = destination;
    if (black_screen_)
        black_screen_->enabling();
    else
        _on_BlackScreen_enabled();
}

void MainMenu::_on_BlackScreen_enabled() {
    engine::SceneTree* tree = get_tree();
    if (!tree) return;
    // Difficulty is set and the state saved before the scene is changed, so the run starts from
    // both. A destination other than the two named here does nothing.
    if (scene_to_go == "Main") {
        D().set_difficulty();
        G().save_all();
        tree->change_scene(k_run_scene);
        SOUNDS().reset_music_pitch();
    } else if (scene_to_go == "StartScene") {
        tree->reload_current_scene();
    }
}

void MainMenu::change_language() {
    GlobalState& g = G();
    // The flag has to be set before the reload at the end, since the reloaded menu runs the
    // first-launch gate again and would otherwise ask for the language once more.
    g.WAS_LANGUAGE_SELECTED = true;
    g.save_all();
    g.start_up();
    if (black_screen_) black_screen_->localization();
    go_to("StartScene");
}

void MainMenu::reset_save() {
    GlobalState& g = G();
    g.reset_all_save();
    g.TOTAL_SCORE = 0;
}

// --- rewarded adverts ---

RewardPanelBase* MainMenu::reward_panel() const {
    return panels_ ? dynamic_cast<RewardPanelBase*>(panels_->get_panel("Reward")) : nullptr;
}

void MainMenu::show_reward_panel() {
    RewardPanelBase* panel = reward_panel();
    if (!panel) {
        engine::log_line("MainMenu: there is no reward panel \"Reward\" in " + get_path() + "/Panels");
        return;
    }
    panel->open();
    SOUNDS().play_effect("Button_Click");
}

void MainMenu::hook_ads() {
    if (RewardPanelBase* panel = reward_panel()) {
        panel->start_ad_loading.connect(this, &MainMenu::_on_start_ad_loading);
        panel->stop_ad_loading.connect(this, &MainMenu::_on_stop_ad_loading);
    }
    ads_ = AdSlot::installed_provider();
    // A placeholder provider is treated like none at all. `ads_` then stays null, no ad signals
    // are connected, and a request from the reward panel shows "error" straight away instead of
    // waiting on "loading".
    if (dynamic_cast<engine::MissingAdProvider*>(ads_)) ads_ = nullptr;
    if (!ads_) return;
    ads_->loaded.connect(this, &MainMenu::_on_ad_loaded);
    ads_->rewarded.connect(this, &MainMenu::_on_ad_rewarded);
    ads_->left_application.connect(this, &MainMenu::_on_ad_left_application);
    ads_->failed_to_load.connect(this, &MainMenu::_on_ad_failed);
    ads_->closed.connect(this, &MainMenu::_on_ad_closed);
}

void MainMenu::_on_start_ad_loading() {
    // Both flags describe a single request, so they are cleared before each load. A leftover
    // `reward_given` would silence the "exited" state, and a leftover cancel would drop the new
    // advert.
    reward_given = false;
    ad_loading_cancelled = false;
    RewardPanelBase* panel = reward_panel();
    if (!panel) return;
    if (!ads_) {
        panel->showing("error");
        return;
    }
    ads_->load(engine::AdKind::Rewarded);
    panel->showing("loading");
}

void MainMenu::_on_stop_ad_loading() {
    // The load itself isn't stopped. The flag makes the loaded and failed handlers ignore the
    // result when it arrives, so no advert opens and no error shows after the player has backed
    // out.
    ad_loading_cancelled = true;
}

void MainMenu::_on_ad_loaded(engine::AdKind kind) {
    if (kind != engine::AdKind::Rewarded || ad_loading_cancelled || !ads_) return;
    ads_->show(engine::AdKind::Rewarded);
    // The milestone is reported only if the provider confirms that the advert is on screen, so a
    // show() that came to nothing isn't counted.
    if (ads_->is_showing()) engine::Report::get().milestone("ad_shown", "rewarded");
}

void MainMenu::_on_ad_rewarded() {
    GlobalState& g = G();
    // The old total is stored before the reward is added, so the cash display has both ends of the
    // change. With a total of 500 and a reward of 100, it keeps 500 while the total becomes 600.
    if (level_cash_) level_cash_->old_points = g.TOTAL_SCORE;
    g.TOTAL_SCORE = GlobalState::saturated_add(g.TOTAL_SCORE, GlobalState::XP_REWARD);
    reward_given = true;
    if (RewardPanelBase* panel = reward_panel()) panel->showing("success");
    g.set_levels_and_points();
    update_notes.emit();
}

void MainMenu::_on_ad_left_application(engine::AdKind kind) {
    if (kind != engine::AdKind::Rewarded) return;
    if (RewardPanelBase* panel = reward_panel()) panel->showing("success");
}

void MainMenu::_on_ad_failed(engine::AdKind kind, int code) {
    if (kind != engine::AdKind::Rewarded || ad_loading_cancelled) return;
    engine::log_line("Rewarded advert failed to load, error " + std::to_string(code));
    if (RewardPanelBase* panel = reward_panel()) panel->showing("error");
}

void MainMenu::_on_ad_closed(engine::AdKind kind) {
    // After a reward the panel already shows "success", and closing the advert must not replace
    // it. "exited" is meant for an advert closed before the reward was given.
    if (kind != engine::AdKind::Rewarded || reward_given) return;
    if (RewardPanelBase* panel = reward_panel()) panel->showing("exited");
}

void MainMenu::_on_CashChangeTimer_timeout() {
    // Progress is shown only while the buttons are in place, so nothing plays behind an open panel
    // or during the first-launch gate.
    if (buttons_ && buttons_->is_showed && level_cash_) level_cash_->show_progress();
}

}  // namespace quorvel
